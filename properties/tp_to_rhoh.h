// Density and enthalpy of water from temperature and pressure by the
// Haar-Gallagher-Kell (1984) equation of state.
#pragma once

namespace vk {

// t: temperature (deg C); p: pressure (dyne/cm2), evaluated at no less than
// 5e5; rho: density (g/cm3); h: enthalpy (erg/g) on the scale of the
// property tables.
void tp_to_rhoh(double t, double p, double& rho, double& h);

}  // namespace vk
