// Lines 1 and 2 of the input: the title and the format version.
#pragma once

#include <string>

namespace vk {

// Reads the title line and the format line from "Dat.strip", sets title1,
// title2, ifmtver and isubver, and gives back the left-adjusted copy of line 2
// with its token upper-cased (the run information echoes its first 8
// characters). A first line without TITLE raises error 6 and reading goes on;
// an unknown format token raises error 7 and the result is false.
bool read_title_lines(std::string& line2_copy);

}  // namespace vk
