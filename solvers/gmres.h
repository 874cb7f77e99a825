// Restarted GMRES with right preconditioning by incomplete-LU factors, for
// the scaled whole-grid Newton system.
#pragma once

#include "platform/array.h"

namespace vk {

// Solves A*x = b (a, ja, ia) from the initial guess in x with the
// preconditioner alu, jalu, iustart, restarting after m directions (m >= 1).
// Converged when the residual estimate is at most eps times the first
// residual norm plus 1e-16; the limit maxit is tested only at the end of a
// cycle. b is overwritten. status: 0 converged, 1 limit reached or no finite
// update (an exactly singular operator; x is left as it was). iters and
// relres (the last estimate over the first norm) are written when given.
// The work storage is solver_gmres's gm_ arrays, made by the first call and
// kept while n and m stay the same. Before it is made status, iters and
// relres are set to 0, 0 and 1.0, which a failed allocation (error flag 196,
// none of the storage left) leaves.
void gmres(int n, int m, Array1<double>& b, Array1<double>& x, double eps, int maxit, const Array1<double>& a,
           const Array1<int>& ja, const Array1<int>& ia, const Array1<double>& alu, const Array1<int>& jalu,
           const Array1<int>& iustart, int& status, int* iters = nullptr, double* relres = nullptr);

}  // namespace vk
