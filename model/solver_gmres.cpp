/*
 * Allocates the matrix values and vectors of the whole-grid solver; nnz and mesh.nact must be set
 * beforehand.
 */
#include "model/solver_gmres.h"

#include <cstdint>

#include "model/alloc_steps.h"
#include "model/mesh.h"

namespace vk {

SolverGmres solver_gmres;

void alloc_solver_gmres(int& status)
{
    SolverGmres& g = solver_gmres;
    // The cast precedes the doubling, which is therefore done in 64 bits.
    const std::int64_t n = 2 * static_cast<std::int64_t>(mesh.nact);
    AllocSteps a;
    a.keep(g.a, g.nnz).keep(g.a2, g.nnz);
    a.keep(g.colsc, n).keep(g.rowsc, n).keep(g.rhs, n).keep(g.sol, n);
    status = a.finish();
}

}  // namespace vk
