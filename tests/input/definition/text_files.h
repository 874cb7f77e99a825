// Small file helpers of the tests of the problem definition: write a file of
// input records, read back the lines a run wrote.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/fio.h"

namespace vk::test {

// A unit no part of the system uses.
constexpr int unit_scratch = 90;

inline void write_text_file(std::string_view name, const std::vector<std::string>& lines)
{
    fio::open(unit_scratch, name, fio::Status::Replace, fio::Action::Write);
    for (const std::string& l : lines) {
        fio::write(unit_scratch, "(A)", {l});
    }
    fio::close(unit_scratch);
}

// The lines of a file; a unit connected to it is closed first.
inline std::vector<std::string> read_text_file(std::string_view name, int connected_unit = -1)
{
    if (connected_unit >= 0) {
        fio::close(connected_unit);
    }
    std::vector<std::string> lines;
    if (fio::open(unit_scratch, name, fio::Status::Old, fio::Action::Read) != 0) {
        return lines;
    }
    std::string line;
    while (fio::read_line_stat(unit_scratch, line) == 0) {
        lines.push_back(line);
    }
    fio::close(unit_scratch);
    return lines;
}

inline bool has_line(const std::vector<std::string>& lines, std::string_view text)
{
    for (const std::string& l : lines) {
        if (l == text) {
            return true;
        }
    }
    return false;
}

inline bool has_text(const std::vector<std::string>& lines, std::string_view text)
{
    for (const std::string& l : lines) {
        if (l.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace vk::test
