// Hydraulic potentials and potentiometric heads of water and steam.
#pragma once

namespace vk {

// Fills potw, pots, headw, heads.
void potentials_heads();

}  // namespace vk
