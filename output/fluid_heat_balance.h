// The fluid and heat balance of a converged step, to "Out_balance".
#pragma once

namespace vk {

void fluid_heat_balance();

}  // namespace vk
