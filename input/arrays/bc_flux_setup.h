// The basal heat flux and the precipitation of the columns: the cells that
// receive them, the precipitation water, and their echo.
#pragma once

namespace vk {

// `initial` is true for the call after the input, false at a simulation
// period that gave COND or PREC anew. Marks with code 2 the bottom cells of
// code 0 under a non-zero basal flux and with code 20 the top active cells
// under positive precipitation (unless they have code 11, 30 or 50); codes
// once set stay. Counts them (ctl.nbasal, ctl.nprecip), takes the density and
// enthalpy of the precipitation at atmospheric pressure, and reports a flux
// that the top cell cannot take up (error flag 68).
void bc_flux_setup(bool initial);

}  // namespace vk
