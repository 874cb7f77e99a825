// Placeholder until the output is built: writes nothing.
#include "output/pdata.h"

namespace vk {

void pdata(int)
{
}

}  // namespace vk
