// The storage of the chosen linear solver: the band width and band matrix of
// the slice solver, or the neighbour table, sparse pattern, GMRES arrays and
// ILU factor storage of the whole-grid solver.
#pragma once

namespace vk {

// Writes "--- Solver Information ---" and the solver lines to "Calc_log".
// False when the reading of the problem definition must end at once: the
// pattern could not be built or a module could not be allocated.
bool setup_solver_storage();

}  // namespace vk
