// What the readers of the print and plot controls of every input format
// share: the echo lines, the checks of the values read and the reading of
// the time-series cells.
#pragma once

#include <span>
#include <string_view>

namespace vk {

// The error flag of the print and plot controls.
constexpr int error_print_controls = 127;

// "--- Printing Controls ---" to "Out_Probdefine" and "Calc_log".
void echo_print_heading();
// The line of `iprtwidth`, `iprtlev` or `prt_vavg` to "Calc_log" (no line for
// a value without one).
void echo_width();
void echo_level();
void echo_vavg();
// The line of `iplot` to "Calc_log" from the plot-type lines of the format;
// false when the value has no line.
bool echo_plot(std::span<const std::string_view> lines);

// Plot-type lines indexed by `iplot` 1..9 (an empty text: no line).
extern const std::string_view plot_lines_old[9];
extern const std::string_view plot_lines_ver3[9];

// A negative interval -m counts time steps, m being the integer part of its
// magnitude: m must lie in 1..2147483647. Any other negative value is refused
// with its message and error 127, and the output is switched off (interval 0).
void check_step_interval(double& interval);

// The time-series cells as read: `count` cells of (i, j, k) in `ijk`. Keeps
// in `tsloc` the cells inside the grid, in their order, and sets `ntsloc` to
// their number. A cell with an index above its grid size is reported; in the
// older formats (`reset_high`) such an index is set to 1 and the cell kept,
// in VER3 the cell raises error 127 and is not kept. An index below 1 always
// raises error 127 and the cell is not kept.
void keep_ts_cells(std::span<const int> ijk, bool reset_high);
// The values a print-selection code may take.
extern const int codes_off_on[2];          // 0, 1
extern const int codes_0_to_3[4];          // 0 .. 3
extern const int codes_two_off_on[4];      // two digits 0 or 1: 0, 1, 10, 11
extern const int codes_two_0_to_3[16];     // two digits 0 .. 3

// A print-selection code outside `allowed`: its message (naming `what`, the
// code, the allowed values and the deck's line) and error 127; the code is
// set to 0, so that nothing is selected by it. True when the code is allowed.
bool check_print_code(int& code, std::span<const int> allowed, std::string_view what);

// A count of time-series cells above the 20 rows of `tsloc`: its message and
// error 127; no cell is kept.
void refuse_ts_count(int count);
// Whether a refused count of cells is still read from the input (so that the
// records after it stay in step): at most one per cell of the grid.
bool ts_count_readable(long long count);

}  // namespace vk
