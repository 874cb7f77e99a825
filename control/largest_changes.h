// Largest changes of pressure and enthalpy in one Newton-Raphson iteration.
#pragma once

namespace vk {

// Over the solved cells (the first nsolve entries of nodelist), the changes
// since the previous iterate of largest magnitude, with their signs: absolute
// (p - p_nr, h - h_nr) and percent of the new value. Among equal magnitudes
// the earliest cell of the list wins. Cells are cell numbers, in the order
// absolute P, absolute H, percent P, percent H.
void largest_changes(double& dp, double& dp_pct, double& dh, double& dh_pct, int& n_dp, int& n_dh, int& n_dp_pct,
                     int& n_dh_pct);

}  // namespace vk
