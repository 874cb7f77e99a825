// Saturation line: saturated water and saturated steam as natural cubic
// splines in pressure (properties/property_data.h), 5e5 to 2.2055e8 dyne/cm².
#pragma once

#include "properties/tblblend.h"

namespace vk {

// Saturated-water and saturated-steam enthalpies at p (raised to 5e5 first).
void phsbndy1(double p, double& hw, double& hs);

// The saturated-water state w and the saturated-steam state s at p (no floor):
// H, ρ, ∂ρ/∂H, ∂ρ/∂P, T, ∂T/∂H, ∂T/∂P, μ, ∂μ/∂H, ∂μ/∂P of each phase's side.
void phsbndy2(double p, BndyState& w, BndyState& s);

// One of the two states of phsbndy2: saturated steam when `steam`, else
// saturated water.
void phsbndy2_side(double p, bool steam, BndyState& s);

// The saturation state at p (raised to 5e5 first) with its derivatives along
// the line: enthalpies, densities and viscosities of both phases, the
// saturation temperature (steam copy) and its first and second derivatives.
void phsbndy3(double p, double& hw, double& hs, double& dhw_dp, double& dhs_dp, double& rhow,
              double& drhow_dp, double& visw, double& dvisw_dp, double& rhos, double& drhos_dp,
              double& viss, double& dviss_dp, double& tsat, double& dtsat_dp, double& d2tsat_dp2);

// First guess k of the knot interval at p; outside 5e5 <= p < 2.2055e8 writes
// the range message naming PHSBNDY<caller> and sets error flag 72.
void phsbnklo(int caller, double p, int& k);

}  // namespace vk
