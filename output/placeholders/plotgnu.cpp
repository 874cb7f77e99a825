// Placeholder until the output is built: writes nothing.
#include "output/plotgnu.h"

namespace vk {

void plotgnu()
{
}

}  // namespace vk
