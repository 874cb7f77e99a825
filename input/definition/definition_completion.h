// The steps that complete the problem definition after the cell geometry,
// around the reading of the remaining arrays and the initial state.
#pragma once

namespace vk {

// The rock types in use in ascending order (rock_list, nrock), marked first
// from the rock types of the cells in nodelist when `from_cells`.
void list_rock_types(bool from_cells);

// The rock types in use (from the cell codes of the slices, when the last
// slice record used that layout) in ascending order, and their default rock
// values: -99.999 (not given) for porosity, permeabilities and conductivity,
// the uniform value of the rock record for specific heat, rock density and
// compressibility where it gave one.
void rock_types_in_use();

// After the remaining arrays: every array that the problem needs has been
// given by a record (or, for specific heat and rock density, by the rock
// record): porosity, the permeability of each direction with more than one
// cell, the thermal properties and the initial state. Each one missing is an
// input error naming it.
void check_required_arrays();

// "Lithostatic Pressure Limit" (with "New" at a later period) with the
// pressure units and the array.
void echo_plith(bool anew = false);

// Seepage cells (codes 30 and 50) at or above atmospheric pressure start at
// atmospheric pressure and seeping; those below start not seeping. True when
// a pressure was moved to the atmosphere's.
bool init_seepage_state();

}  // namespace vk
