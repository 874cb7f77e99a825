// Placeholder until the solver is built.
#include "solvers/gmres_asem_solve.h"

#include "platform/fio.h"

namespace vk {

void gmres_asem_solve() { fio::stop("gmres_asem_solve: not built yet", 3); }

}  // namespace vk
