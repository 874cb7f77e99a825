// Placeholder until it is built: computes nothing.
#include "output/nusselt_peclet.h"

namespace vk {

void nusselt_peclet()
{
}

}  // namespace vk
