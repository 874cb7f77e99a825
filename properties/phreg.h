// The phase index of every cell from its pressure and enthalpy.
#pragma once

#include "platform/array.h"

namespace vk {

// Sets variables.ind for every cell n = 1..nxyz from p(n) and h(n): 0 for a
// cell without node number or outside the table limits (message and flags
// 71 and 123, 124, 132 or 135), 1 water, 2 two-phase, 3 steam,
// 4 supercritical, 5 air-water (unconfined runs below ctl.pbub). From the
// fourth Newton-Raphson iteration on, a cell that was water (variables.ind_nr
// 1) turns two-phase only 1e5 erg/g above the saturated-water enthalpy and
// one that was steam only 1e5 erg/g below the saturated-steam enthalpy; a
// two-phase cell leaves at the line.
void phreg(const Array1<double>& p, const Array1<double>& h);

}  // namespace vk
