// Rock parameters that follow a function of temperature (RTFTEMP), given per
// rock type in the rock-type tables of `parameters`.
#pragma once

#include "platform/array.h"

namespace vk {

// Sets array(n) for every cell of mesh.nodelist from the temperature function
// of parameter p (1..8, the array kind) of the cell's rock type: 1 constant,
// 2 step, 3 log-linear, 4 linear; option 0 changes nothing. The permeabilities
// (p = 2..4) are left alone while the dynamic permeability function is on.
void rtftemp_eval(Array1<double>& array, int p);

// Re-evaluates, in the order PORO, XPER, YPER, ZPER, THER, SPEC, RDEN, COMP,
// each parameter that the rock type of the first listed cell gives as a
// function of temperature. Without a y (z) function but with an x function,
// the y (z) permeability follows the x permeability by its factor.
void rtftemp_update();

}  // namespace vk
