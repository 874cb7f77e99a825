// Placeholder until it is built: computes nothing.
#include "output/wt_elev.h"

namespace vk {

void wt_elev()
{
}

}  // namespace vk
