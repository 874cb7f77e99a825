// Print and plot controls: reads the print records of the input (at the
// problem definition, and at a simulation period that gives them anew),
// echoes them and sets the output schedule `prtint`, `prtnext`, `run.tnext`
// with the print selections `prtsel`.
#pragma once

namespace vk {

// `code` is the print-change code: 99 a whole new set (formats 2FOR, VER2,
// and the first call in VER3), -n (n = 1..7) only the first n items of the
// first print record (VER2), 1 the VER3 print records of a period.
void printopt(int code);

}  // namespace vk
