// Placeholder until it is built: computes nothing.
#include "output/potentials_heads.h"

namespace vk {

void potentials_heads()
{
}

}  // namespace vk
