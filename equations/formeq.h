// The Newton equations of the nodes of one x-z slice in the slice band matrix
// `bmat` and its right side `brhs`, for the slice solver.
#pragma once

namespace vk {

// Forms slice j: row 2m-1 the mass balance and row 2m the energy balance of
// node m, unknowns 2q-1 (dP) and 2q (dH) of node q in band column
// u - r + (mbw+1)/2. The entries are the Jacobian of the residuals with their
// signs changed, `brhs` the residuals themselves, so the solution is the
// correction; a unit row is -1 on the diagonal with a right side of 0. The
// y faces enter only the node's own derivatives: their inflows and the
// neighbour slices' entries are the slice solver's.
// With a single slice the system is also equilibrated (rows, then columns),
// the column factors left in `bscale`. False when the system must not be
// solved: a zero scale factor (error flag 90, no message), no scratch storage
// for the scaling (flag 199), or an entry that would fall outside the band
// (flag 1); the system is then left unscaled.
bool formeq(int j);

}  // namespace vk
