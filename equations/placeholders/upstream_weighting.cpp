// Placeholder until the flow equations are built.
#include "equations/upstream_weighting.h"

#include "platform/fio.h"

namespace vk {

void upstream_weighting() { fio::stop("upstream_weighting: not built yet", 3); }

}  // namespace vk
