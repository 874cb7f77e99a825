// Permeabilities that follow a function of time (RTFTIME), given per rock
// type in the rock-type tables of `parameters`.
#pragma once

#include "platform/array.h"

namespace vk {

// Sets the permeability array(n) (p = 2, 3, 4 for x, y, z) of every cell of
// mesh.nodelist from the time function of its rock type at run.simtime:
// 1 constant, 2 linear in time; any other option changes nothing. ncell is
// not used.
void rtftime_eval(Array1<double>& array, int ncell, int p);

// Re-evaluates the permeabilities that the rock type of the first listed cell
// gives as functions of time, x first; y and z follow x by their factors when
// they have no function of their own.
void rtftime_update();

}  // namespace vk
