// Placeholder until the output is built: writes nothing.
#include "output/plotk7.h"

namespace vk {

void plotk7()
{
}

}  // namespace vk
