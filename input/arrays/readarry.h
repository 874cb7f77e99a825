// The array records of the input: cell spacings, rock properties, initial
// pressure, enthalpy or temperature and the boundary fluxes, each given by a
// keyword line with its units, a format line, in the newer formats an
// orientation line, and its values.
#pragma once

namespace vk {

// Reads `count` array records from "Dat.strip" (nothing marks their end),
// then sets the switches of the rock functions of temperature and time.
// False when a record stopped the reading before the count was read.
bool readarry(int count);

}  // namespace vk
