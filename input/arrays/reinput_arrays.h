// New arrays at a new simulation period, and everything that derives from
// them, brought into line before the period's first step.
#pragma once

namespace vk {

// Reads `nparnew` array records (none when below 1), then recomputes what
// they change: the new pressure, enthalpy and temperature with the pressure
// change, the boundary fluxes, the rock-property echo, the lithostatic limit,
// and always the transmissivities, the phase and properties of every cell,
// the source terms, the face weights and the storage; the old time levels of
// the storage become the new storage. New pressures or temperatures are
// noted in the log, the echo and the result files and, after the first step,
// printed at once. New cell sizes are refused (error 43).
void reinput_arrays(int nparnew, int& istop);

}  // namespace vk
