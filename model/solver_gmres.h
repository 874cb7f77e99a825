// Storage of the whole-grid solver (solver option 2): the Newton matrix in
// compressed sparse rows with its pattern, the right side, the solution and
// the row and column scale factors. Row 2l-1 is the mass balance and row 2l
// the energy balance of active cell l. The pattern ia, ja, ia2, ja2 is
// allocated and filled by ldiaja and released with the rest of this module.
// The work storage of GMRES is made by its first solve, at the size of the
// run, and kept for the later solves (not remade and cleared at every one);
// it is released with the rest of this module when it was made.
#pragma once

#include "platform/array.h"

namespace vk {

struct SolverGmres {
    int nnz = 0;  // non-zero entries of the matrix, ia(neq+1) - 1
    int neq = 0;  // equations and unknowns, 2*nact
    double gm_relres = 0.0;  // relative residual norm of the last GMRES solve

    Array1<double> a;      // (nnz) matrix values, after the column scaling the scaled matrix
    Array1<double> a2;     // (nnz) the row-scaled matrix
    Array1<double> colsc;  // (2*nact) column scale factors
    Array1<double> rowsc;  // (2*nact) row scale factors
    Array1<double> rhs;    // (2*nact) negated residuals
    Array1<double> sol;    // (2*nact) solution of the scaled system

    Array1<int> ia;   // (2*nact+1) row pointers of a
    Array1<int> ja;   // (nnz) column numbers of a
    Array1<int> ia2;  // (2*nact+1) pattern of a2
    Array1<int> ja2;  // (nnz)

    // Work storage of gmres (m = gm_nsave).
    Array2<double> gm_v;  // (neq, m+1) Krylov basis by columns; column 1 the residual between cycles
    Array2<double> gm_h;  // (m+1, m) Hessenberg matrix, turned upper triangular by the rotations
    Array1<double> gm_c;  // (m) rotation cosines
    Array1<double> gm_s;  // (m) rotation sines
    Array1<double> gm_g;  // (m+1) rotated right side of the least-squares problem
    Array1<double> gm_z;  // (neq) preconditioned correction of a cycle
};

extern SolverGmres solver_gmres;

void alloc_solver_gmres(int& status);

}  // namespace vk
