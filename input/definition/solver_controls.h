// Linear-solver selection and the control record of the chosen solver.
#pragma once

namespace vk {

// Reads the solver selection (VER3 only; the older formats use 1), applies the
// one-dimensional and areal rules, reads the SSOR or GMRES control record,
// replaces missing values and echoes the controls. Errors 128 and 129 (and the
// refusals of GMRES controls that select storage that does not exist, errors
// 85 and 128) let the reading go on.
void read_solver_controls();

}  // namespace vk
