// The time-step control record and the Newton-Raphson record.
#pragma once

namespace vk {

// Reads the time-step control record (in 2FOR after its heading line) and
// replaces missing values by their defaults; the pressure target dp_max is
// settled here except in VER3, where it depends on the unconfined-flow record.
void read_time_step_controls();

// Reads the Newton-Raphson record (four items after a heading line in 2FOR,
// six otherwise) and replaces missing values; tol_dp as dp_max above. A
// negative iteration limit raises error 126.
void read_newton_controls();

// The defaults of the pressure targets, which depend on `unconfined`.
void settle_dp_max();
void settle_tol_dp();

// The echo sections "--- Time Step Control ---" (with the minimum-step and
// cut lines) and "--- Newton-Raphson Iteration Convergence Criteria ---".
void echo_time_step_controls();
void echo_newton_controls();

}  // namespace vk
