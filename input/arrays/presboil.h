// Pressure, enthalpy and temperature of columns whose water is held just
// below boiling at every depth.
#pragma once

#include "platform/array.h"

namespace vk {

// From the top pressure `ptop` (array_input) down every column (i0 = j0 = 0)
// or the single column (i0, j0): each cell's pressure from the saturated-
// water density of the column above it, its enthalpy 1e7 erg/g below the
// saturated-water enthalpy at that pressure, its temperature from the tables.
// A top pressure at or above the critical point is reported (error flag 73)
// and nothing is computed.
void presboil(Array1<double>& pp, Array1<double>& hh, Array1<double>& tt, int i0, int j0);

}  // namespace vk
