// Text and binary I/O on numbered units, in the manner the design describes:
// formatted records written from a format text with edit descriptors,
// list-directed ("free-format") records, formatted reads under a format line,
// whole-line reads, unformatted records framed by their byte length, the
// terminal, the clock and the processor's floating-point control.
//
// Every subsystem does its text and binary I/O through this header only.
//
// Units: 5 is the keyboard (standard input) and 6 the terminal (standard
// output); both are connected from the start and never opened. A unit written
// without being opened is connected to the file "fort.<unit>" in the working
// directory. Status codes ("iostat") are 0 for success, negative for the end
// of a file, positive for any other failure.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/array.h"

namespace vk::fio {

constexpr int ikeybd = 5;
constexpr int iscreen = 6;

// ---------------------------------------------------------------- output items

// One item of an output list: a scalar or a whole array of integers, reals
// (8-byte, or 4-byte for binary plot records), texts or logicals.
class Out {
public:
    enum class Kind { Int, Real, Real4, Text, Logical, IntArray, RealArray, Real4Array, LogicalArray };

    Out(int v) : kind_(Kind::Int), i_(v) {}
    Out(long v) : kind_(Kind::Int), i_(v) {}
    Out(long long v) : kind_(Kind::Int), i_(v) {}
    Out(unsigned v) : kind_(Kind::Int), i_(v) {}
    Out(unsigned long v) : kind_(Kind::Int), i_(static_cast<long long>(v)) {}
    Out(double v) : kind_(Kind::Real), d_(v) {}
    Out(bool v) : kind_(Kind::Logical), i_(v ? 1 : 0) {}
    Out(const char* s) : kind_(Kind::Text), s_(s) {}
    Out(std::string_view s) : kind_(Kind::Text), s_(s) {}
    Out(const std::string& s) : kind_(Kind::Text), s_(s) {}
    Out(std::span<const int> a) : kind_(Kind::IntArray), ia_(a) {}
    Out(std::span<const double> a) : kind_(Kind::RealArray), da_(a) {}
    Out(std::span<const float> a) : kind_(Kind::Real4Array), fa_(a) {}
    Out(std::span<const bool> a) : kind_(Kind::LogicalArray), ba_(a) {}
    Out(const std::vector<int>& a) : Out(std::span<const int>(a)) {}
    Out(const std::vector<double>& a) : Out(std::span<const double>(a)) {}
    Out(const std::vector<float>& a) : Out(std::span<const float>(a)) {}
    Out(const Array1<int>& a) : Out(a.span()) {}
    Out(const Array1<double>& a) : Out(a.span()) {}

    // A 4-byte real (binary plot records write real*4 values).
    static Out real4(float v)
    {
        Out o(0.0);
        o.kind_ = Kind::Real4;
        o.d_ = v;
        return o;
    }

    Kind kind() const { return kind_; }
    long long int_value() const { return i_; }
    double real_value() const { return d_; }
    std::string_view text() const { return s_; }
    std::span<const int> ints() const { return ia_; }
    std::span<const double> reals() const { return da_; }
    std::span<const float> reals4() const { return fa_; }
    std::span<const bool> logicals() const { return ba_; }

private:
    Kind kind_;
    long long i_ = 0;
    double d_ = 0.0;
    std::string_view s_;
    std::span<const int> ia_;
    std::span<const double> da_;
    std::span<const float> fa_;
    std::span<const bool> ba_;
};

using OutList = std::initializer_list<Out>;

// ----------------------------------------------------------------- input items

// One item of an input list: a reference to a scalar or to the elements of an
// array. A text item receives the characters of its field (list-directed: the
// next value; formatted A or Aw: the field).
class In {
public:
    enum class Kind { Int, Real, Text, Logical, IntArray, RealArray };

    In(int& v) : kind_(Kind::Int), i_(&v) {}
    In(double& v) : kind_(Kind::Real), d_(&v) {}
    In(std::string& s) : kind_(Kind::Text), s_(&s) {}
    In(bool& v) : kind_(Kind::Logical), b_(&v) {}
    In(std::span<int> a) : kind_(Kind::IntArray), ia_(a) {}
    In(std::span<double> a) : kind_(Kind::RealArray), da_(a) {}
    In(std::vector<int>& a) : In(std::span<int>(a)) {}
    In(std::vector<double>& a) : In(std::span<double>(a)) {}
    In(Array1<int>& a) : In(a.span()) {}
    In(Array1<double>& a) : In(a.span()) {}

    Kind kind() const { return kind_; }
    int* int_ref() const { return i_; }
    double* real_ref() const { return d_; }
    std::string* text_ref() const { return s_; }
    bool* logical_ref() const { return b_; }
    std::span<int> ints() const { return ia_; }
    std::span<double> reals() const { return da_; }

private:
    Kind kind_;
    int* i_ = nullptr;
    double* d_ = nullptr;
    std::string* s_ = nullptr;
    bool* b_ = nullptr;
    std::span<int> ia_;
    std::span<double> da_;
};

using InList = std::initializer_list<In>;

// --------------------------------------------------------- formatted output

// Writes the items under a format text such as "(1P,G12.4,I3)" or
// "(' Step',I5)" as one or more records (a slash or format reversion starts a
// new record). Each distinct format text is parsed once and cached.
void write(int unit, std::string_view fmt, OutList items = {});
void write(int unit, std::string_view fmt, std::span<const Out> items);

// List-directed output: one record in the convention of the gfortran
// runtime: a blank before every value but a text that follows a text,
// integers in width 11, 8-byte reals with 17 significant digits (fixed form
// from 0.1 to 10^17, else exponent form), logicals T/F, texts as they stand.
// Like the gfortran runtime, long lists are not broken into several lines.
void write_list(int unit, OutList items);
void write_list(int unit, std::span<const Out> items);

// Internal writes: the records that write() or write_list() would produce,
// joined by '\n' (no final '\n').
std::string format(std::string_view fmt, OutList items = {});
std::string format(std::string_view fmt, std::span<const Out> items);
std::string format_list(OutList items);

// ---------------------------------------------------------------- input

// List-directed read: starts on a new line and takes as many lines as needed;
// values separated by blanks, commas or line ends; r*v repeats, r* nulls, a
// slash ends the read leaving the remaining items unchanged; the rest of the
// last line is not used. Returns the status.
int read_list_stat(int unit, InList items);
// The same for a read without its own error test: a failure stops the program
// with a message naming the file, the line and the item.
void read_list(int unit, InList items);

// Formatted read under a format line such as "(10F8.2)": F, E, D, G, I, A, L,
// nX, T, TL, TR, slash, groups and repeat counts, kP, BN and BZ; a field of
// blanks reads as zero (and a line shorter than the format as blanks); Fw.d
// without a point has d implied decimals; reversion continues on the next
// line. A without a width takes the rest of the line. Values too large for
// a real, and formats beyond the bounds of check_format, fail.
int read_fmt_stat(int unit, std::string_view fmt, InList items);
void read_fmt(int unit, std::string_view fmt, InList items);

// Reads the next line whole (without its line end). Returns the status.
int read_line_stat(int unit, std::string& line);
void read_line(int unit, std::string& line);

// Non-advancing read of at most `width` characters of the current line into
// `text`; `count` receives the number read. Returns 0, a negative value at
// the end of the file, or the end-of-record code kEor when the line ended
// before `width` characters (the rest of the line is then consumed).
constexpr int kEor = -2;
int read_advance_no(int unit, int width, std::string& text, int& count);

// Internal reads from a text.
int read_list_text(std::string_view text, InList items);
int read_fmt_text(std::string_view text, std::string_view fmt, InList items);

// Description of the last failed read (file, line, item and reason), for
// the messages of callers that test the status themselves.
std::string read_error_text();

// The text with every control or non-ASCII byte shown as \xNN (a tab as
// \t), for messages that quote input.
std::string printable(std::string_view text);

// What is being read ("the dimension record"), named in the description of
// every failed read until it is changed; empty names nothing.
void set_record(std::string_view what);

// Checks a format text without using it: empty when it is valid, else the
// reason (unknown descriptor, unbalanced parentheses, repeat count or nesting
// beyond the limits).
std::string check_format(std::string_view fmt);

// ---------------------------------------------------------------- units

enum class Status { Old, New, Replace, Unknown };
enum class Action { Read, Write, ReadWrite };
enum class Form { Formatted, Unformatted };

// Connects a unit to a file. Old: the file must exist; New: it must not;
// Replace: created anew; Unknown: opened if it exists, else created.
int open(int unit, std::string_view file, Status status, Action action = Action::ReadWrite,
         Form form = Form::Formatted);
// Disconnects a unit; keep = false deletes its file. Closing an unconnected
// unit does nothing.
int close(int unit, bool keep = true);
// Closes every connected unit, keeping its file (the end of the program).
void close_all();
bool exists(std::string_view file);
bool is_open(int unit);
std::string file_name(int unit);
// Line number of the last line read on the unit (1-based; 0 before any read).
long line_number(int unit);
// "file X, line N" of the last line read, in the file its records come from
// (set_line_origin), for messages.
std::string position(int unit);
int rewind(int unit);
// Names, in the descriptions of failed reads on the unit, the file its
// records were copied from: record r is line lines[r-1] of `origin`.
void set_line_origin(int unit, std::string_view origin, std::vector<long> lines);
// Has stop() delete the unit's file (a scratch copy) rather than keep it.
void delete_at_stop(int unit);
int backspace(int unit);
// Writes buffered output of the unit (or of every unit with unit < 0).
void flush(int unit = -1);

// Unformatted sequential record: the items' bytes, little-endian, framed by
// the record's byte length as a 4-byte integer before and after. Integers are
// written as 4 bytes, reals as 8 (Out::real4 and float arrays as 4), texts
// as their characters, logicals as 4-byte integers (true -1).
int write_unformatted(int unit, OutList items);
int write_unformatted(int unit, std::span<const Out> items);

// ---------------------------------------------------------------- program

// Ends the program: writes the message (when not empty) to the terminal,
// closes every unit keeping its file (but those of delete_at_stop), and
// exits with the given code. A build with VK_CATCHABLE_STOP (the fuzz
// targets) throws Stopped after the same steps instead of exiting, so that
// one process can read many inputs.
[[noreturn]] void stop(std::string_view message, int code = 0);

struct Stopped {
    int code;
};

// ---------------------------------------------------------------- clock, FP

struct ClockReading {
    bool valid = false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
ClockReading clock_now();

// Flush-to-zero and denormals-are-zero on x86-64; nothing elsewhere.
void set_fp_control();

}  // namespace vk::fio
