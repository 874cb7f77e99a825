// Placeholder until the time step is built.
#include "control/time_step_vk.h"

#include "platform/fio.h"

namespace vk {

void time_step_vk(int&) { fio::stop("time_step_vk: not built yet", 3); }

}  // namespace vk
