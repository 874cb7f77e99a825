// Reading back what a test wrote through numbered units: a file as its lines,
// and writing a small input file.
#pragma once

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

}  // namespace vk::test
