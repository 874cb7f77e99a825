// Fluid mass of the region split into steam, liquid and supercritical fluid.
#pragma once

namespace vk {

// Sums (g) over every cell whose boundary code is not -1; the split is made
// by the cell pressure: at or above the critical pressure all the fluid
// counts as supercritical.
void mass_in_place(double& steam, double& liquid, double& supercrit);

}  // namespace vk
