// The initial (or new) pressure, enthalpy and temperature of every cell from
// what the array records gave, with their echo.
#pragma once

namespace vk {

// `initial` is true for the call after the input, false at a simulation
// period that gave TEMP, ENTH or PRES anew. Takes the enthalpy, temperature
// or boiling-point branch by `kod_th`, derives the missing quantity, then
// settles the pressure (hydrostatic profiles, input code 60). Faults: error
// flags 16 (values given only at single cells in the first call), 44 (boiling
// point without a hydrostatic pressure) and 45 (pressure given with cells on
// the saturated-water curve); the messages on the input codes set no flag.
void inputph(bool initial);

}  // namespace vk
