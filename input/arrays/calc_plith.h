// The lithostatic pressure limit of every cell.
#pragma once

namespace vk {

// plith of every cell: the pressure of the top active cell of its column
// plus the weight of the rock and pore fluid above the cell's centre, fluid
// densities from the tables at the lithostatic pressure and the cell's
// enthalpy. Inactive cells get 0. A point outside the tables is reported and
// the walk goes on (the lookup sets its own flags).
void calc_plith();

}  // namespace vk
