// The records after the solver controls: weighting, relative permeability,
// rock defaults with gravity and the file of initial conditions, coordinates.
#pragma once

namespace vk {

// Weighting record: upstream switch, threshold, temporal weighting factor
// (echoed, not stored). Upstream weighting with a threshold of 0 or less
// raises error 121.
void read_weighting_record();

// Relative-permeability record: irelp, swr, ssr. A type outside 0 to 3 raises
// error 20 (type 4 has no formulas).
void read_relperm_record();

// Rock record: SPEC, RDEN, COMP into element 1 of cprock, rhorock, beta, then
// grav and the switch of the file of initial conditions.
void read_rock_record();

// When the rock record names a file of initial conditions: reads its name,
// opens it (gfiles case 2, which sets istop 5 on failure) and reads p_init and
// phi_init from it.
void read_ic_file(int& istop);

// Echo of the rock defaults and gravity: uniform values fill their arrays and
// units, variable ones (-1) add one to the count of remaining arrays; then the
// warning on a missing file of initial conditions and error 10.
void echo_rock_defaults(int& narrays);

// Coordinate record: cylindrical switch, well radius and maximum radius (into
// xface(1) and xface(nx+1)). Cylindrical coordinates set ny to 1 and in VER3
// lower the count of remaining arrays by 1. A dimension record with ny above 1
// cannot be run in cylindrical coordinates: error 46 and the result is false.
bool read_coordinates(int& narrays);

}  // namespace vk
