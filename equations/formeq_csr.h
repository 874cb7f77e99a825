// The Newton equations of every cell of the whole-grid system, in the
// compressed-row pattern of ldiaja.
#pragma once

namespace vk {

// Writes every value of solver_gmres.a and rhs at the current iterate. Active
// cell l owns rows 2l-1 (mass) and 2l (energy); a row holds its diagonal, the
// cell's other unknown, then the (pressure, enthalpy) pair of each neighbour
// in the system in slot order. Faces to cells outside the system take no
// part. The values go to the running position: the pattern stores the cells
// in the same order.
void formeq_csr();

}  // namespace vk
