// One time step: Newton-Raphson iterations from time level n to n+1, with the
// limits, cuts and retries, and the closing work of a converged step.
#pragma once

namespace vk {

// istop on return: 0 step done, 2 an error, the step limit or a cut limit,
// or what the period reader leaves at a period end (99 normal end, 1 a bad
// period record).
void time_step_vk(int& istop);

}  // namespace vk
