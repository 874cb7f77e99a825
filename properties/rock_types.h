// What the rock functions share: the rock type that decides which functions
// are re-evaluated, and the y and z permeabilities as factors of x.
#pragma once

#include "platform/array.h"

namespace vk {

// True for a rock type that indexes the rock-type tables.
inline bool rock_type_valid(int rt) { return rt >= 1 && rt <= 999; }

// The rock type of the first cell of mesh.nodelist (0 when the list is empty),
// whose options decide which rock functions are re-evaluated.
int first_rock_type();

// perm(n) = rat(rock type of n) · xperm(n) for every cell of mesh.nodelist,
// when the factor of rock type rt1 is not 0. The factors are set only for the
// rock types in use, so the one of rt1 says whether the factor applies.
void perm_follows_x(Array1<double>& perm, const Array1<double>& rat, int rt1);

}  // namespace vk
