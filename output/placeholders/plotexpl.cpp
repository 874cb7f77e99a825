// Placeholder until the output is built: writes nothing.
#include "output/plotexpl.h"

namespace vk {

void plotexpl()
{
}

}  // namespace vk
