// Whether a periodic output is due now.
#pragma once

namespace vk {

// Due at or past the period end, at step 0, when a positive interval's next
// time is reached (within 1e-6 s; the next time then advances) or, for an
// interval -m, every m steps.
void print_due(double interval, double time, int step, double period_end, double& next_time, bool& due);

}  // namespace vk
