// Statistics of the run to "Calc_log".
#pragma once

namespace vk {

// Steps, iterations, times and step lengths, the reasons for the step
// lengths and cuts, the convergence criteria met, the largest residuals, the
// phases of the cells at the end and the phase changes of the run.
void run_summary();

}  // namespace vk
