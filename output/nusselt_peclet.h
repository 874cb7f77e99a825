// Cell Nusselt and thermal Peclet numbers.
#pragma once

namespace vk {

// Fills nusselt and peclet; the cell mass fluxes must be current.
void nusselt_peclet();

}  // namespace vk
