// Placeholder until the output is built: writes nothing.
#include "output/plotidl.h"

namespace vk {

void plotidl()
{
}

}  // namespace vk
