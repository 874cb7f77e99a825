// The closing work of a converged step: seepage switching, the length of the
// next step with its reason code, and the next period at a period end.
#pragma once

namespace vk {

// dsw, dp, dh: the largest water-saturation, pressure and enthalpy changes of
// the step (step_change_limits). istop as the period reader leaves it.
void next_step(int& istop, double dsw, double dp, double dh);

}  // namespace vk
