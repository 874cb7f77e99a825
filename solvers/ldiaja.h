// The compressed-sparse-row pattern of the whole-grid Newton matrix.
#pragma once

namespace vk {

// Builds `ia` and `ja` of `solver_gmres` from `iact` and `nbr` and allocates
// the work copies `ia2` and `ja2` (left unfilled); sets `nnz`. Rows 2l-1
// (mass) and 2l (energy) of active cell l hold their diagonal first, then
// the other unknown of the cell, then the (pressure, enthalpy) pair of each
// active neighbour in slot order. Returns 0, or non-zero when the pattern
// could not be built: no active cell (error 35), a system beyond 32-bit
// indices or a failed allocation (error 199).
int ldiaja();

}  // namespace vk
