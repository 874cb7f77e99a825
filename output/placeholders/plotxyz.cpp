// Placeholder until the output is built: writes nothing.
#include "output/plotxyz.h"

namespace vk {

void plotxyz()
{
}

}  // namespace vk
