// Density of water from pressure and temperature by Newton iteration on the
// pressure of the Haar-Gallagher-Kell (1984) equation of state.
#pragma once

namespace vk {

// d: the density found (g/cm3); pt: target pressure (MPa); d0: start density
// (g/cm3); tk: temperature (K); dpd: dP/drho at the last pass. Without
// convergence after 31 passes the failure is written to the terminal and to
// "Calc_log" and the last iterate is returned. d_eval, when given, receives
// the density of the last evaluated state (the one dpd belongs to). Returns
// false after the failure.
bool dfind(double& d, double pt, double d0, double tk, double& dpd, double* d_eval = nullptr);

}  // namespace vk
