// Echo of the rock properties and the reference state of the
// pressure-dependent porosity.
#pragma once

namespace vk {

// `initial` is true for the call after the input, false at a simulation
// period. Brings the rock properties up to date with the rock functions of
// temperature and time, echoes the rock-type map and table (cell-code
// layout), the porosity, and every other rock array given in this input
// step. Without a named file of initial conditions sets p_init and phi_init
// to the current state and, when the compressibility of cell 1 is not 0,
// writes them to "IC_pressporo"; a failed open of that file (istop above 0)
// ends the echo at once.
void print_rock_props(bool initial, int& istop);

}  // namespace vk
