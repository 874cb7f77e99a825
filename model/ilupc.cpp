/*
 * Allocates the factor arrays, once nnz_ilu and neq are set.
 */
#include "model/ilupc.h"

#include <cstdint>

#include "model/alloc_steps.h"
#include "model/solver_gmres.h"

namespace vk {

Ilupc ilupc;

void alloc_ilupc(int& status)
{
    // Widened before the 1 is added, so the sum cannot overflow an int.
    const std::int64_t len = static_cast<std::int64_t>(ilupc.nnz_ilu) + 1;
    AllocSteps a;
    a.keep(ilupc.alu, len).keep(ilupc.jalu, len).keep(ilupc.iustart, solver_gmres.neq);
    a.keep(ilupc.iluaux, len);
    status = a.finish();
}

}  // namespace vk
