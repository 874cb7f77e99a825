// Pseudo relative permeabilities of near-critical and supercritical fluid.
#pragma once

namespace vk {

// Splits fluid at pressure p and enthalpy h into a water-like part krw and a
// steam-like part krs = 1 - krw, smoothly around the point (2.2e8 dyne/cm²,
// 2.086e10 erg/g), with their derivatives. At or below 2.2e8 on the line
// h = 2.086e10 krw keeps the value it comes in with.
void supercrit_split(double p, double h, double& krw, double& dkrw_dp, double& dkrw_dh, double& krs, double& dkrs_dp,
                     double& dkrs_dh);

}  // namespace vk
