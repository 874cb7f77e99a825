// The largest changes over a step against their targets, and the cut of a
// step whose change is too large.
#pragma once

namespace vk {

// Since level n, over every cell but the inactive, constant-value and seeping
// ones: the largest water-saturation change (only where the pressure stays at
// or below 2e8 dyne/cm^2 at both levels), pressure change (percent of the
// level-n value; absolute in unconfined runs) and percent enthalpy change,
// signed, with the (i, j, k) of their cells; among equal magnitudes the
// highest cell number. A change above 1.1 times its target cuts delt to
// delt * target / change (the shortest of them), counts the cut, writes its
// letter W, P or H (the first of them that gives the new delt) into `letter`
// and sets run.cutflag. Outputs 1 to 12 are 0 when no cell is measured.
void step_change_limits(double& dsw, double& dp, double& dh, int& isw, int& jsw, int& ksw, int& ip, int& jp, int& kp,
                        int& ih, int& jh, int& kh, char& letter);

}  // namespace vk
