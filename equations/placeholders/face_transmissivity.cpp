// Placeholder until the flow equations are built.
#include "equations/face_transmissivity.h"

#include "platform/fio.h"

namespace vk {

void face_transmissivity() { fio::stop("face_transmissivity: not built yet", 3); }

}  // namespace vk
