// Placeholder until the output is built: writes nothing.
#include "output/fluid_heat_balance.h"

namespace vk {

void fluid_heat_balance()
{
}

}  // namespace vk
