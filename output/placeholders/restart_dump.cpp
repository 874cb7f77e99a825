// Placeholder until the output is built: writes nothing.
#include "output/restart_dump.h"

namespace vk {

void restart_dump()
{
}

}  // namespace vk
