// Fluid mass and energy held in every cell: the accumulation terms of the
// mass and energy balances.
#pragma once

namespace vk {

// Clears variables.mass and variables.energy over the grid, then sets them for
// every cell whose boundary code is not -1: mass (g) of the fluid in the
// pores, energy (erg) of that fluid and of the rock.
void storage_terms();

}  // namespace vk
