// Placeholder until the output fluxes are built: computes nothing.
#include "equations/face_flow_coef.h"

namespace vk {

void face_flow_coef()
{
}

}  // namespace vk
