// Relative permeabilities of water and steam from the water saturation, and
// the water saturation of an air-water cell from its capillary suction.
#pragma once

namespace vk {

// Relative permeabilities of type irelp (0 linear, 1 Corey, 2 fracture,
// 3 Corey with the Cooley saturation function) from the water saturation sw
// and its derivatives, with the residual saturations ctl.swr and ctl.ssr.
// p is not used. Any other type with a saturation strictly between the
// residuals writes its message and sets error flag 51; the outputs are then
// left unchanged.
void relperm(int irelp, double p, double sw, double dsw_dp, double dsw_dh, double& krw, double& dkrw_dp,
             double& dkrw_dh, double& krs, double& dkrs_dp, double& dkrs_dh);

// Water saturation of an air-water cell at pressure p by the unsaturated
// saturation function of type irelp (0 linear, 1 Corey, 3 Cooley/Brutsaert),
// with its pressure and enthalpy derivatives. h is not used.
void unsat_sat(int irelp, double p, double h, double& sw, double& dsw_dp, double& dsw_dh);

}  // namespace vk
