// Routines that gdata calls and that later work builds. Each stub stops the
// program with "<name>: not built yet". Whoever builds a routine removes its
// declaration and stub here and includes the real header at the call site.
#pragma once

namespace vk {

// Reads `count` array records.
void readarry(int count);

// The rock types in use and their default rock values.
void rock_types_in_use();

// Initial pressure, enthalpy and temperature.
void inputph(bool initial);

// Boundary fluxes.
void bc_flux_setup(bool initial);

// Rock-property echo and "IC_pressporo".
void print_rock_props(bool initial, int& istop);

// Lithostatic pressure limit of every cell.
void calc_plith();

// Echo of the lithostatic pressure limit.
void echo_plith();

// Initial seepage state of the seepage cells.
void init_seepage_state();

// Re-input of `nparnew` array records at a new period, with the
// recomputation of what they change.
void reinput_arrays(int nparnew, int& istop);

}  // namespace vk
