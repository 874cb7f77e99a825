/*
 * Allocates the band storage of one slice; solver.mbw must be set first, since it gives bmat its
 * width.
 */
#include "model/solver.h"

#include <cstdint>

#include "model/alloc_steps.h"
#include "model/mesh.h"

namespace vk {

Solver solver;

void alloc_solver(int& status)
{
    // Widened before the doubling, so 2*nxz is formed in 64 bits.
    const std::int64_t rows = 2 * static_cast<std::int64_t>(mesh.nxz);
    AllocSteps a;
    a.keep(solver.bmat, rows, solver.mbw).keep(solver.brhs, rows).keep(solver.bscale, rows);
    status = a.finish();
}

}  // namespace vk
