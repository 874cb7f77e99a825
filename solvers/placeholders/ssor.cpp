// Placeholder until the solver is built.
#include "solvers/ssor.h"

#include "platform/fio.h"

namespace vk {

void ssor() { fio::stop("ssor: not built yet", 3); }

}  // namespace vk
