// The table of numbered units behind fio.h: each connected unit's file, its
// output buffer and its reading position.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fio.h"

namespace vk::fio::detail {

struct Unit {
    int number = 0;
    std::string name;          // file name as opened ("fort.N" for unopened units)
    std::FILE* file = nullptr;
    bool standard = false;     // units 5 and 6: never closed
    Action action = Action::ReadWrite;
    Form form = Form::Formatted;
    std::string out;           // output not yet handed to the file
    enum class Last { None, Read, Write } last = Last::None;
    long line = 0;             // records read since the start of the file
    // The file the records were copied from, and the line of each record.
    std::string origin;
    std::vector<long> origin_lines;
    bool delete_at_stop = false;
    // A record being read without advancing (read_advance_no).
    std::string partial;
    std::size_t partial_pos = 0;
    bool in_record = false;
    // getline's buffer
    char* buf = nullptr;
    std::size_t cap = 0;
};

// The unit to write on, connected to "fort.<unit>" when it is not connected
// yet. Returns nullptr and sets `error` when writing is impossible.
Unit* unit_for_write(int unit, Form form, std::string& error);
// Hands the unit's buffered output to its file when it is large, or at once
// for the terminal.
void commit_output(Unit& u);
// The connected unit to read from, or nullptr with `error`.
Unit* unit_for_read(int unit, std::string& error);
// Reads the next record (the rest of a record begun by read_advance_no).
// Returns 0, -1 at the end of the file, or a positive code with `error`.
// The text stays valid until the next read on the unit.
int read_record(Unit& u, std::string_view& line, std::string& error);

// Longest line that a read takes (256 MiB); longer ones fail. Tests lower it.
void set_max_record(std::size_t n);

// Description of the last failed read, for messages (see read_error_text);
// the record named by set_record is added.
void set_read_error(std::string text);
// "file X" and the number of the last line read, in the file that the
// unit's records come from.
std::string source_name(const Unit& u);
long source_line(const Unit& u);

}  // namespace vk::fio::detail
