// The head of the echo: banner, title box, run information, program version.
#pragma once

#include <string>

namespace vk {

// The banner line of "Out_Probdefine", written before the title lines are read.
void write_banner();

// The title box, the run information and the version lines, to
// "Out_Probdefine" and partly to "Calc_log" and the terminal. line2_copy is
// the left-adjusted copy of line 2 with its token upper-cased.
void write_run_info(const std::string& line2_copy);

}  // namespace vk
