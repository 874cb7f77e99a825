// Reading back what a test wrote through numbered units: a file as its lines
// or as one text, and writing a small input file.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fio.h"

namespace vk::test {

// The lines of a file (without their line ends); the unit is flushed first
// when given.
inline std::vector<std::string> file_lines(const std::string& name, int unit = -1)
{
    if (unit >= 0) {
        fio::flush(unit);
    }
    std::ifstream f(name, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(f, line)) {
        lines.push_back(line);
    }
    return lines;
}

// The lines of a text, each without its '\n'; a last line without one counts.
inline std::vector<std::string> split_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

inline std::string file_text(const std::string& name, int unit = -1)
{
    if (unit >= 0) {
        fio::flush(unit);
    }
    std::ifstream f(name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void put_file(const std::string& name, const std::string& text)
{
    std::ofstream f(name, std::ios::binary);
    f << text;
}

// Unit used by the tests to write and read whole files through the system's
// own records.
constexpr int kTestUnit = 77;

// A file of the given lines, each written as one record.
inline void write_file(const std::string& name, const std::vector<std::string>& lines)
{
    ASSERT_EQ(fio::open(kTestUnit, name, fio::Status::Replace, fio::Action::Write), 0);
    for (const std::string& l : lines) {
        fio::write(kTestUnit, "(A)", {l});
    }
    fio::close(kTestUnit);
}

// The records of a file; a unit still connected to it is closed first.
inline std::vector<std::string> read_file(const std::string& name, int connected_unit = -1)
{
    if (connected_unit >= 0) {
        fio::close(connected_unit);
    }
    std::vector<std::string> lines;
    if (fio::open(kTestUnit, name, fio::Status::Old, fio::Action::Read) != 0) {
        ADD_FAILURE() << "cannot open " << name;
        return lines;
    }
    std::string l;
    while (fio::read_line_stat(kTestUnit, l) == 0) {
        lines.push_back(l);
    }
    fio::close(kTestUnit);
    return lines;
}

}  // namespace vk::test
