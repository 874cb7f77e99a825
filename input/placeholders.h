// Routines of the input readers that later work builds (reinput_arrays is
// called by the period reader, sink). Each stub stops the program with
// "<name>: not built yet". Whoever builds a routine removes its declaration
// and stub here and includes the real header at the call site.
#pragma once

namespace vk {

// Re-input of `nparnew` array records at a new period, with the
// recomputation of what they change.
void reinput_arrays(int nparnew, int& istop);

}  // namespace vk
