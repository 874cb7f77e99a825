// Enthalpy of every cell from its temperature and pressure.
#pragma once

#include "platform/array.h"

namespace vk {

// Fills h from t and p by the equation of state; inactive cells get 0. A
// hydrostatic pressure (input code 60) of a grid of more than one layer is
// computed into p first. Where the temperatures came from single-cell
// records, a temperature of -99 or less keeps the cell's enthalpy and, with
// input code 77, one of exactly -77 gives the saturated-water enthalpy.
void calc_enth(Array1<double>& p, const Array1<double>& t, Array1<double>& h);

}  // namespace vk
