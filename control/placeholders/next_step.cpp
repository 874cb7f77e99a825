// Placeholder until the next step length is built: the step length stays.
#include "control/next_step.h"

namespace vk {

void next_step(int&, double, double, double)
{
}

}  // namespace vk
