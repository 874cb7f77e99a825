// Density, temperature and viscosity of single-phase water, steam or
// supercritical fluid from pressure and enthalpy, by the compiled tables.
#pragma once

namespace vk {

// At pressure p (dyne/cm²) and enthalpy h (erg/g): ρ, ∂ρ/∂H, ∂ρ/∂P, T (°C),
// ∂T/∂H, ∂T/∂P, μ (poise), ∂μ/∂H, ∂μ/∂P. Near the saturation line and below
// the 0 °C line the table state is joined to the boundary state by a cubic in
// H. A failed limit test writes its message, sets its error flag (123, 124,
// 132, 135) and ierr, and leaves the nine results unchanged.
void tblookup(double p, double h, double& rho, double& drho_dh, double& drho_dp, double& t, double& dt_dh,
              double& dt_dp, double& vis, double& dvis_dh, double& dvis_dp, bool& ierr);

}  // namespace vk
