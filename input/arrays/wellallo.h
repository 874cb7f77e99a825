// Allocation of well rates and source terms: rebuilds from the current state
// of every cell its total mass source `qmsrc` and heat source `qhsrc`, with
// the derivatives of the heat source by pressure and enthalpy.
#pragma once

namespace vk {

// Basal heat into the bottom cell and precipitation into the top active cell
// of every column; each well's rate shared among its open cells by
// permeability-thickness times mobility; the point sources. Production takes
// the cell's enthalpy, in two-phase cells the mobility-weighted enthalpy of
// the two phases. Needs the source module allocated. Error 177.
// With `hold_shares` every open cell of a well keeps the share of the last
// call (its heat still follows the cell's state).
void wellallo(bool hold_shares = false);

}  // namespace vk
