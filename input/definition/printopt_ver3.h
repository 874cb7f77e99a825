// The print and plot records of format VER3: every interval given directly,
// with the print codes that choose the phases and quantities printed.
#pragma once

namespace vk {

// Reads the records (line W only with `code` 99), derives `prtsel`, the plot
// type and `prt_source`, and converts the time intervals to seconds.
void printopt_ver3(int code);

}  // namespace vk
