// The convergence tests of a Newton-Raphson iteration.
#pragma once

#include "control/step_lines.h"

namespace vk {

// The first criterion the iteration meets, on magnitudes with equality
// included: 1 R, the residuals within their tolerances; 2 C, from the fifth
// iteration, changes of at most 1 dyne/cm^2 and 100 erg/g; 3 %, from the
// fourth iteration and after a phase change in the step, the percent changes
// (the absolute pressure change in unconfined runs) within their tolerances
// and the residuals within 100 times theirs. 0 for none; a NaN meets none.
int convergence_criterion(const IterationChanges& c);

}  // namespace vk
