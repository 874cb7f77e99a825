// Numbered units: connection, positioning, whole-line and non-advancing
// reads, unformatted records, and the end of the program.
#include "platform/fio_units.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/signals.h"

namespace vk::fio::detail {
namespace {

// Keeps a table of numbered units and moves records between their files and the program. Output
// gathers in a unit's text buffer and goes to the file when the buffer is large, on a flush, or
// when writing ends. Input comes one line at a time, and reads that do not advance keep the unread
// rest of the line. The `last` field ties the two directions together: a read after a write
// reports the end of the file, and rewinding, backspacing or closing first writes the buffer out
// and cuts the file there. Stopping flushes the units, deletes marked files, closes the rest and
// then exits or throws.
constexpr std::size_t kFlushAt = 1 << 16;
// Unit numbers run from 0 to 1048575. The bound matters because open() grows the table up to the
// number asked for.
constexpr int kMaxUnit = 1 << 20;
constexpr int kNotConnected = 101;
constexpr int kWrongForm = 102;
constexpr int kWrongAction = 103;
constexpr int kIoFailure = 104;
std::size_t max_record = std::size_t{1} << 28;

// Built on first use, so it is ready whichever function is called first. The slots hold pointers,
// so a Unit stays at its address when open() enlarges the vector; only closing its unit ends its
// life.
std::vector<std::unique_ptr<Unit>>& table()
{
    static std::vector<std::unique_ptr<Unit>> t = [] {
        std::vector<std::unique_ptr<Unit>> v(100);
        auto in = std::make_unique<Unit>();
        in->number = ikeybd;
        in->name = "standard input";
        in->file = stdin;
        in->standard = true;
        in->action = Action::Read;
        v[ikeybd] = std::move(in);
        auto out = std::make_unique<Unit>();
        out->number = iscreen;
        out->name = "standard output";
        out->file = stdout;
        out->standard = true;
        out->action = Action::Write;
        v[iscreen] = std::move(out);
        return v;
    }();
    return t;
}

// Gives nullptr both for a number outside the table and for an empty slot, so callers need no
// range check of their own before using the result.
Unit* find(int unit)
{
    auto& t = table();
    if (unit < 0 || unit >= static_cast<int>(t.size())) {
        return nullptr;
    }
    return t[static_cast<std::size_t>(unit)].get();
}

std::string& read_error()
{
    static std::string e;
    return e;
}

bool stopping = false;

// Removes the blanks and NULs that pad a fixed-length name: "data.txt   " becomes "data.txt".
// Leading blanks stay, and a name of blanks alone becomes empty.
std::string trim_name(std::string_view file)
{
    std::size_t n = file.size();
    while (n > 0 && (file[n - 1] == ' ' || file[n - 1] == '\0')) {
        --n;
    }
    return std::string(file.substr(0, n));
}

// Goes through stop(), which flushes once more. The `stopping` flag keeps a second failure in that
// flush from coming back here.
[[noreturn]] void write_failure(const Unit& u, int err)
{
    std::string m = "Error writing file " + u.name + " (unit " + std::to_string(u.number) + "): " +
                    std::strerror(err);
    stop(m, 2);
}

// Hands the buffered output to the file; returns 0 or errno.
int drain(Unit& u)
{
    // The buffer is emptied whether or not the write succeeds, so a failed block is not sent again
    // by the flush or close that follows.
    if (!u.out.empty()) {
        const std::size_t n = std::fwrite(u.out.data(), 1, u.out.size(), u.file);
        u.out.clear();
        if (n == 0 || std::ferror(u.file)) {
            return errno != 0 ? errno : EIO;
        }
    }
    return 0;
}

// Ends writing: a sequential file ends after its last record written.
int end_writing(Unit& u)
{
    if (u.last != Unit::Last::Write || u.standard) {
        int e = drain(u);
        if (u.standard) {
            std::fflush(u.file);
        }
        return e;
    }
    // The buffer and then the stream must be emptied before ftell, since the position found is
    // where the file gets cut. The first error is kept while the later steps still run.
    int e = drain(u);
    if (std::fflush(u.file) != 0 && e == 0) {
        e = errno;
    }
    const long pos = std::ftell(u.file);
    // A file without a position, such as a pipe, gives a negative value here and is not cut.
    if (pos >= 0 && ::ftruncate(::fileno(u.file), pos) != 0 && e == 0) {
        e = errno;
    }
    u.last = Unit::Last::None;
    return e;
}

// The line buffer comes from realloc and Unit has no destructor for it, so this must run before a
// Unit is dropped. Clearing both fields lets a later read start again from an empty buffer.
void release(Unit& u)
{
    std::free(u.buf);
    u.buf = nullptr;
    u.cap = 0;
}

}  // namespace

std::string& record_label()
{
    static std::string r;
    return r;
}

void set_max_record(std::size_t n)
{
    max_record = n;
}

// The label is added when the error is stored, so a later set_record does not change a message
// already recorded.
void set_read_error(std::string text)
{
    if (!record_label().empty()) {
        text += " (reading " + record_label() + ")";
    }
    read_error() = std::move(text);
}

std::string source_name(const Unit& u)
{
    return "file " + (u.origin.empty() ? u.name : u.origin);
}

// Maps a record number to its line in the original file. With origin_lines {3, 7, 12}, record 2
// gives 7, and record 5, past the end of the list, gives 12. Without an origin, or before the
// first read, the unit's own count is returned.
long source_line(const Unit& u)
{
    if (u.origin.empty() || u.line <= 0) {
        return u.line;
    }
    const auto r = static_cast<std::size_t>(u.line);
    if (r <= u.origin_lines.size()) {
        return u.origin_lines[r - 1];
    }
    return u.origin_lines.empty() ? u.line : u.origin_lines.back();
}

Unit* unit_for_write(int unit, Form form, std::string& error)
{
    Unit* u = find(unit);
    if (u == nullptr) {
        if (unit < 0 || unit >= kMaxUnit) {
            error = "unit " + std::to_string(unit) + " is not a valid unit number";
            return nullptr;
        }
        // Unopened unit: connect it to "fort.<unit>".
        const std::string name = "fort." + std::to_string(unit);
        // Status::Replace empties a "fort.<unit>" left from before. The caller's form is passed
        // on, so the form check below holds for the new unit.
        if (fio::open(unit, name, Status::Replace, Action::ReadWrite, form) != 0) {
            error = "cannot create " + name + ": " + std::strerror(errno);
            return nullptr;
        }
        u = find(unit);
    }
    if (u->action == Action::Read) {
        error = "unit " + std::to_string(unit) + " (" + u->name + ") is open for reading only";
        return nullptr;
    }
    if (u->form != form) {
        error = "unit " + std::to_string(unit) + " (" + u->name + ") is open as " +
                (u->form == Form::Formatted ? "formatted" : "unformatted");
        return nullptr;
    }
    if (u->last == Unit::Last::Read) {
        // The C library requires a positioning call between reading and writing on one stream,
        // even one that does not move. The rest of a partly read record is given up as well.
        std::fseek(u->file, 0, SEEK_CUR);  // switching from reading to writing
        u->in_record = false;
    }
    u->last = Unit::Last::Write;
    return u;
}

void commit_output(Unit& u)
{
    if (u.standard) {
        if (drain(u) != 0) {
            write_failure(u, errno);
        }
        return;
    }
    // Small records stay in memory until 65536 bytes have gathered, so a write error may surface
    // at a later record than the one that caused it.
    if (u.out.size() >= kFlushAt) {
        const int e = drain(u);
        if (e != 0) {
            write_failure(u, e);
        }
    }
}

// Unlike unit_for_write, an unconnected unit is an error here and no file is created. The unit's
// state is left alone: read_record needs to see whether the last action was a write.
Unit* unit_for_read(int unit, std::string& error)
{
    Unit* u = find(unit);
    if (u == nullptr) {
        error = "unit " + std::to_string(unit) + " is not connected to a file";
        return nullptr;
    }
    if (u->action == Action::Write) {
        error = "unit " + std::to_string(unit) + " (" + u->name + ") is open for writing only";
        return nullptr;
    }
    if (u->form != Form::Formatted) {
        error = "unit " + std::to_string(unit) + " (" + u->name + ") is open as unformatted";
        return nullptr;
    }
    return u;
}

int read_record(Unit& u, std::string_view& line, std::string& error)
{
    // This comes before the keyboard prompt, because the rest of a record is already in memory and
    // there is nothing to wait for. The view points into `partial`, which the next non-advancing
    // read overwrites.
    if (u.in_record) {
        u.in_record = false;
        line = std::string_view(u.partial).substr(u.partial_pos);
        return 0;
    }
    // A wait for the keyboard: a stop signal ends the program there (see
    // signals.h), with nothing of the terminal left in the buffers.
    struct Prompt {
        // The destructor ends the prompt on each way out of the function, the error returns
        // included.
        bool on;
        ~Prompt()
        {
            if (on) {
                signals::prompt_end();
            }
        }
    } prompt{u.number == ikeybd};
    if (prompt.on) {
        Unit* scr = find(iscreen);
        // Pending screen output has to be visible before the program waits, or the user would face
        // a keyboard read without its question.
        if (scr != nullptr) {
            drain(*scr);
        }
        std::fflush(stdout);
        signals::prompt_begin();
    }
    // Holds until rewind() or backspace() resets `last`. Without this test, the stream would be
    // read straight after a write, with no positioning call between.
    if (u.last == Unit::Last::Write) {
        // Nothing follows the last record written.
        return -1;
    }
    // Set before reading, so that a later unit_for_write knows it must reposition the stream.
    u.last = Unit::Last::Read;
    errno = 0;
    // A line is read up to a bound, so that a file that never ends a line
    // cannot take all memory.
    std::size_t len = 0;
    // Tells an empty line from the end of the file: both have length 0, but the empty line has at
    // least delivered its '\n'.
    bool any = false;
    int c = 0;
    // The unlocked call avoids taking the stream's lock for each character, so no other thread may
    // use the stream meanwhile.
    while ((c = getc_unlocked(u.file)) != EOF) {
        any = true;
        if (c == '\n') {
            break;
        }
        // Tested before the character is stored, and after the line end has been ruled out: with a
        // limit of 10, ten characters and a '\n' pass, and an eleventh character fails. A '\r'
        // counts towards the limit.
        if (len == max_record) {
            error = "line " + std::to_string(u.line + 1) + " of " + u.name + " is longer than " +
                    std::to_string(max_record) + " characters";
            return kIoFailure;
        }
        if (len + 1 >= u.cap) {
            // The capacity starts at 256 and doubles, so long lines cost few reallocations. The
            // result goes to `b` first, because a failed realloc leaves the old block in place and
            // u.buf must still own it.
            const std::size_t cap = std::max<std::size_t>(256, 2 * u.cap);
            char* b = static_cast<char*>(std::realloc(u.buf, cap));
            if (b == nullptr) {
                error = "no memory for line " + std::to_string(u.line + 1) + " of " + u.name;
                return kIoFailure;
            }
            u.buf = b;
            u.cap = cap;
        }
        u.buf[len++] = static_cast<char>(c);
    }
    if (!any) {
        if (std::ferror(u.file)) {
            error = "cannot read " + u.name + ": " + std::strerror(errno != 0 ? errno : EIO);
            std::clearerr(u.file);
            return kIoFailure;
        }
        std::clearerr(u.file);  // a file written later can be read on
        return -1;
    }
    // The last line of a file may lack its '\n'; it still counts as a record, and the next read
    // reports the end.
    if (c == EOF) {
        std::clearerr(u.file);
    }
    // Takes off one '\r', so that "abc\r\n" reads as "abc".
    if (len > 0 && u.buf[len - 1] == '\r') {
        --len;
    }
    ++u.line;
    line = std::string_view(u.buf, len);
    return 0;
}

}  // namespace vk::fio::detail

namespace vk::fio {

using detail::Unit;

// Returns 0, an errno value or a unit code. The two standard units cannot be reconnected.
int open(int unit, std::string_view file, Status status, Action action, Form form)
{
    if (unit < 0 || unit >= detail::kMaxUnit || unit == ikeybd || unit == iscreen) {
        return detail::kNotConnected;
    }
    const std::string name = detail::trim_name(file);
    if (name.empty()) {
        return ENOENT;
    }
    // Closing first allows the same file to be reopened on its own unit without meeting the EBUSY
    // test below. It also means that an open which fails later leaves the unit unconnected.
    close(unit, true);
    for (const auto& other : detail::table()) {
        if (other && !other->standard && other->name == name) {
            return EBUSY;  // one file, one unit
        }
    }
    const bool there = exists(name);
    if (status == Status::Old && !there) {
        return ENOENT;
    }
    if (status == Status::New && there) {
        return EEXIST;
    }
    // Status::Replace drops existing contents. With Status::Unknown the file is kept when it
    // exists and created when it does not.
    const bool keep_contents = there && (status == Status::Old || status == Status::Unknown);
    const char* mode = nullptr;
    if (action == Action::Read) {
        // Existing contents opened for reading need no write permission. Otherwise "w+b" creates
        // or empties the file, and a read then finds its end at once.
        mode = keep_contents ? "rb" : "w+b";
    } else {
        mode = keep_contents ? "r+b" : "w+b";
    }
    errno = 0;
    std::FILE* f = std::fopen(name.c_str(), mode);
    if (f == nullptr) {
        return errno != 0 ? errno : detail::kIoFailure;
    }
    // Must come before the first read or write on the stream.
    std::setvbuf(f, nullptr, _IOFBF, 1 << 16);
    auto& t = detail::table();
    if (unit >= static_cast<int>(t.size())) {
        // Unit 150 with the initial 100 slots grows the table to 151.
        t.resize(static_cast<std::size_t>(unit) + 1);
    }
    auto u = std::make_unique<Unit>();
    u->number = unit;
    u->name = name;
    u->file = f;
    u->action = action;
    u->form = form;
    t[static_cast<std::size_t>(unit)] = std::move(u);
    return 0;
}

// Closing an unconnected unit succeeds. A standard unit is flushed and stays connected, whatever
// `keep` says. For other units the steps go on after an error and the first error is returned; the
// slot is emptied even then, so pointers to the Unit are no longer valid.
int close(int unit, bool keep)
{
    Unit* u = detail::find(unit);
    if (u == nullptr) {
        return 0;
    }
    if (u->standard) {
        detail::end_writing(*u);
        return 0;
    }
    int e = detail::end_writing(*u);
    if (std::fclose(u->file) != 0 && e == 0) {
        e = errno;
    }
    if (!keep && std::remove(u->name.c_str()) != 0 && e == 0) {
        e = errno;
    }
    detail::release(*u);
    detail::table()[static_cast<std::size_t>(unit)].reset();
    return e;
}

void close_all()
{
    auto& t = detail::table();
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i]) {
            close(static_cast<int>(i), true);
        }
    }
    Unit* in = detail::find(ikeybd);
    if (in != nullptr) {
        in->line = 0;
        in->in_record = false;
        // The line buffer of the keyboard, so that a stop leaves nothing allocated.
        detail::release(*in);
    }
}

// Anything that stat can find counts, a directory included. An empty name is answered without
// asking the system.
bool exists(std::string_view file)
{
    const std::string name = detail::trim_name(file);
    struct stat st {};
    return !name.empty() && ::stat(name.c_str(), &st) == 0;
}

bool is_open(int unit)
{
    return detail::find(unit) != nullptr;
}

std::string file_name(int unit)
{
    const Unit* u = detail::find(unit);
    return u != nullptr ? u->name : std::string();
}

// Counts records of the unit's own file; position() gives the line in the file of origin instead.
long line_number(int unit)
{
    const Unit* u = detail::find(unit);
    return u != nullptr ? u->line : 0;
}

std::string position(int unit)
{
    const Unit* u = detail::find(unit);
    if (u == nullptr) {
        return "unit " + std::to_string(unit);
    }
    return detail::source_name(*u) + ", line " + std::to_string(detail::source_line(*u));
}

// The screen accepts a rewind without effect and the keyboard refuses it. For a file, pending
// output is written first, since the buffer belongs at the old position. An unconnected unit
// counts as success.
int rewind(int unit)
{
    Unit* u = detail::find(unit);
    if (u == nullptr) {
        return 0;
    }
    if (u->standard) {
        return u->number == iscreen ? 0 : detail::kWrongAction;
    }
    int e = detail::end_writing(*u);
    if (std::fseek(u->file, 0, SEEK_SET) != 0 && e == 0) {
        e = errno;
    }
    u->last = Unit::Last::None;
    u->line = 0;
    u->in_record = false;
    return e;
}

// Moves to the start of the previous record. At the start of the file nothing moves and 0 is
// returned. After a partial read, the stream already stands behind the whole line, so that same
// line is read again.
int backspace(int unit)
{
    Unit* u = detail::find(unit);
    if (u == nullptr || u->standard) {
        return detail::kNotConnected;
    }
    int e = detail::end_writing(*u);
    if (e != 0) {
        return e;
    }
    u->in_record = false;
    u->last = Unit::Last::None;
    long pos = std::ftell(u->file);
    if (pos <= 0) {
        return pos < 0 ? errno : 0;
    }
    long target = 0;
    if (u->form == Form::Unformatted) {
        std::uint32_t len = 0;
        unsigned char m[4];
        // A record carries its length before and after the data, 4 bytes at each end, so the
        // smallest one takes 8 bytes and its length can be read from the back.
        if (pos < 8 || std::fseek(u->file, pos - 4, SEEK_SET) != 0 || std::fread(m, 1, 4, u->file) != 4) {
            return detail::kIoFailure;
        }
        len = static_cast<std::uint32_t>(m[0]) | (static_cast<std::uint32_t>(m[1]) << 8) |
              (static_cast<std::uint32_t>(m[2]) << 16) | (static_cast<std::uint32_t>(m[3]) << 24);
        // With a trailing length of 16 and pos 24, the record starts at 24 - 8 - 16 = 0. A
        // negative result means that the length does not fit the file.
        target = pos - 8 - static_cast<long>(len);
        if (target < 0) {
            return detail::kIoFailure;
        }
    } else {
        // Step over the line end of the previous record, then find the one before it.
        long p = pos;
        bool skipped_end = false;
        char chunk[4096];
        target = 0;
        bool found = false;
        // Searches backwards in blocks of up to 4096 bytes. For "ab\ncd\n" pos is 6: the '\n' at 5
        // is passed over, the one at 2 is found, and the target is 3. If no line end is found, the
        // target stays 0, the first line.
        while (p > 0 && !found) {
            const long n = p >= 4096 ? 4096 : p;
            p -= n;
            if (std::fseek(u->file, p, SEEK_SET) != 0 ||
                std::fread(chunk, 1, static_cast<std::size_t>(n), u->file) != static_cast<std::size_t>(n)) {
                return detail::kIoFailure;
            }
            for (long i = n - 1; i >= 0; --i) {
                // Tests just the last character before pos. When it is not a '\n', the final line
                // had no line end, and the search goes on from that character.
                if (!skipped_end) {
                    skipped_end = true;
                    if (chunk[i] == '\n') {
                        continue;
                    }
                }
                if (chunk[i] == '\n') {
                    target = p + i + 1;
                    found = true;
                    break;
                }
            }
        }
    }
    if (std::fseek(u->file, target, SEEK_SET) != 0) {
        return errno;
    }
    if (u->line > 0) {
        --u->line;
    }
    return 0;
}

// A negative unit means the whole table. Units being read are left out, as they have no output
// waiting.
void flush(int unit)
{
    auto& t = detail::table();
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] && (unit < 0 || static_cast<int>(i) == unit)) {
            Unit& u = *t[i];
            if (u.last == Unit::Last::Write || u.standard) {
                const int e = detail::drain(u);
                std::fflush(u.file);
                // During a stop an error is passed over, so that the remaining units still get
                // their flush.
                if (e != 0 && !detail::stopping) {
                    detail::write_failure(u, e);
                }
            }
        }
    }
}

// On success `line` gets the record; on an error or the end it keeps its old value and the read
// error text is set. The end of the file returns -1, with a text naming the last line read.
int read_line_stat(int unit, std::string& line)
{
    std::string err;
    Unit* u = detail::unit_for_read(unit, err);
    if (u == nullptr) {
        detail::set_read_error(err);
        return detail::kNotConnected;
    }
    std::string_view rec;
    const int st = detail::read_record(*u, rec, err);
    if (st == 0) {
        line.assign(rec);
    } else if (st > 0) {
        detail::set_read_error(err);
    } else {
        detail::set_read_error("end of " + detail::source_name(*u) + " after line " +
                               std::to_string(detail::source_line(*u)));
    }
    return st;
}

void read_line(int unit, std::string& line)
{
    if (read_line_stat(unit, line) != 0) {
        stop("Read error: " + read_error_text(), 2);
    }
}

// Hands out a record in pieces. With "abcde" and width 3, the first call gives "abc" and 0, the
// second "de", count 2 and kEor. A record used up exactly still returns 0, and the next call with
// a positive width gives kEor and count 0. A width of 0 or less takes nothing.
int read_advance_no(int unit, int width, std::string& text, int& count)
{
    text.clear();
    count = 0;
    std::string err;
    Unit* u = detail::unit_for_read(unit, err);
    if (u == nullptr) {
        detail::set_read_error(err);
        return detail::kNotConnected;
    }
    if (!u->in_record) {
        std::string_view rec;
        const int st = detail::read_record(*u, rec, err);
        if (st != 0) {
            if (st > 0) {
                detail::set_read_error(err);
            }
            return st;
        }
        // The record is copied, because the view points into the read buffer while the remaining
        // characters must last over several calls.
        u->partial.assign(rec);
        u->partial_pos = 0;
        u->in_record = true;
    }
    const std::size_t avail = u->partial.size() - u->partial_pos;
    const std::size_t want = width > 0 ? static_cast<std::size_t>(width) : 0;
    if (avail >= want) {
        text.assign(u->partial, u->partial_pos, want);
        u->partial_pos += want;
        count = static_cast<int>(want);
        return 0;
    }
    text.assign(u->partial, u->partial_pos, avail);
    count = static_cast<int>(avail);
    // The record is finished, so the next read by either way starts on a new line.
    u->in_record = false;
    return kEor;
}

std::string read_error_text()
{
    return detail::read_error();
}

void set_record(std::string_view what)
{
    detail::record_label().assign(what);
}

void set_line_origin(int unit, std::string_view origin, std::vector<long> lines)
{
    Unit* u = detail::find(unit);
    if (u != nullptr) {
        u->origin.assign(origin);
        u->origin_lines = std::move(lines);
    }
}

void delete_at_stop(int unit)
{
    Unit* u = detail::find(unit);
    if (u != nullptr) {
        u->delete_at_stop = true;
    }
}

// Makes control characters and bytes outside ASCII visible: a tab becomes \t and the byte 0x1B
// becomes \x1B.
std::string printable(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string r;
    r.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\t') {
            r += "\\t";
        } else if (c < 0x20 || c >= 0x7f) {
            r += "\\x";
            r += hex[c >> 4];
            r += hex[c & 15];
        } else {
            r += ch;
        }
    }
    return r;
}

// ------------------------------------------------------------ unformatted

namespace {

// Stores the low byte first on either byte order, so files can be exchanged between machines: the
// 4-byte integer 1 gives 01 00 00 00.
template <class T>
void put_le(std::string& b, T v)
{
    unsigned char raw[sizeof(T)];
    std::memcpy(raw, &v, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) {
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i) {
            std::swap(raw[i], raw[sizeof(T) - 1 - i]);
        }
    }
    b.append(reinterpret_cast<const char*>(raw), sizeof(T));
}

}  // namespace

// Builds one record in the output buffer: length, data, length. One double gives 8 + 8 = 16 bytes,
// and an empty list gives two zero lengths. Integers are narrowed to 4 bytes, and texts go out as
// they are, without padding.
int write_unformatted(int unit, std::span<const Out> items)
{
    std::string err;
    Unit* u = detail::unit_for_write(unit, Form::Unformatted, err);
    if (u == nullptr) {
        return detail::kWrongForm;
    }
    std::string& b = u->out;
    // An offset rather than a pointer, as the appends below may move the buffer.
    const std::size_t start = b.size();
    put_le<std::int32_t>(b, 0);  // length, filled in below
    for (const Out& o : items) {
        switch (o.kind()) {
        case Out::Kind::Int:
            put_le(b, static_cast<std::int32_t>(o.int_value()));
            break;
        case Out::Kind::Real:
            put_le(b, o.real_value());
            break;
        case Out::Kind::Real4:
            put_le(b, static_cast<float>(o.real_value()));
            break;
        case Out::Kind::Text:
            b.append(o.text());
            break;
        case Out::Kind::Logical:
            // Logicals take 4 bytes: -1 for true and 0 for false.
            put_le<std::int32_t>(b, o.int_value() != 0 ? -1 : 0);
            break;
        case Out::Kind::IntArray:
            for (int v : o.ints()) {
                put_le<std::int32_t>(b, v);
            }
            break;
        case Out::Kind::RealArray:
            for (double v : o.reals()) {
                put_le(b, v);
            }
            break;
        case Out::Kind::Real4Array:
            for (float v : o.reals4()) {
                put_le(b, v);
            }
            break;
        case Out::Kind::LogicalArray:
            for (bool v : o.logicals()) {
                put_le<std::int32_t>(b, v ? -1 : 0);
            }
            break;
        }
    }
    const std::size_t len = b.size() - start - 4;
    // The length has to fit a signed 4-byte integer. A longer record is taken back whole, and
    // earlier records in the buffer stay.
    if (len > 0x7fffffffu) {
        b.resize(start);
        return detail::kIoFailure;
    }
    std::string marker;
    put_le(marker, static_cast<std::int32_t>(len));
    b.replace(start, 4, marker);
    b.append(marker);
    detail::commit_output(*u);
    return 0;
}

int write_unformatted(int unit, OutList items)
{
    return write_unformatted(unit, std::span<const Out>(items.begin(), items.size()));
}

// ------------------------------------------------------------ program end

void stop(std::string_view message, int code)
{
    // Guards against entry from within itself: a nested call skips the clean-up and goes straight
    // to the exit.
    if (!detail::stopping) {
        detail::stopping = true;
        if (!message.empty()) {
            Unit* scr = detail::find(iscreen);
            if (scr != nullptr) {
                // Appended to the screen's buffer, so the message comes after output still waiting
                // there.
                scr->out.append(message);
                scr->out.push_back('\n');
            }
        }
        flush(-1);
        auto& t = detail::table();
        for (std::size_t i = 0; i < t.size(); ++i) {
            // These files must go before close_all(), which closes with `keep` set.
            if (t[i] && t[i]->delete_at_stop) {
                close(static_cast<int>(i), false);
            }
        }
        close_all();
    }
    std::fflush(stdout);
#ifdef VK_CATCHABLE_STOP
    // The program goes on when the exception is caught, so a later stop must do its clean-up
    // again.
    detail::stopping = false;
    throw Stopped{code};
#else
    std::exit(code);
#endif
}

}  // namespace vk::fio
