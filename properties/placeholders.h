// Routines of the fluid and rock properties that the input calls and that
// later work builds. Each stub stops the program with "<name>: not built
// yet". Whoever builds a routine removes its declaration and stub here and
// includes the real header at the call site.
#pragma once

#include "platform/array.h"

namespace vk {

// Temperature of every cell of nodelist from its pressure and enthalpy (the
// saturation temperature in two-phase cells); needs a current phase index.
void node_temp(const Array1<double>& p, const Array1<double>& h, Array1<double>& t);

// Rock parameters from the functions of temperature of their rock types.
void rtftemp_update();

// Permeabilities from the functions of time of their rock types.
void rtftime_update();

}  // namespace vk
