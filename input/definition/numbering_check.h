// Whether the explicit node numbers of a slice run along rows or along
// columns, which decides the band width of the slice matrix.
#pragma once

#include <string_view>

namespace vk {

// Runs when the last slice record gave explicit node numbers (layout 0) and
// nx, nz >= 2. On a direction found, sets `mbw` (4*nx+3 along rows, 4*nz+3
// along columns), writes the band width line to "Calc_log" and returns true;
// when the nodes checked decide nothing, writes the warning to the terminal
// and "Calc_log" and returns false.
bool check_numbering();

// The line "Matrix maximum bandwidth (<rule>): <mbw>" to "Calc_log".
void write_bandwidth(std::string_view rule, int mbw);

}  // namespace vk
