// The 0 °C line of liquid water, 2.4e8 to 1e10 dyne/cm², as natural cubic
// splines in pressure (properties/property_data.h).
#pragma once

namespace vk {

// Enthalpy, density, temperature (0) and viscosity of liquid water at 0 °C
// and pressure p. Outside 2.4e8 <= p <= 1e10 writes the range message, sets
// error flag 70 and leaves the results unset.
void bndyt0(double p, double& h, double& rho, double& t, double& vis);

}  // namespace vk
