// The injection enthalpy of a well or point source from the value of its
// record, in the SRC2 units of its source group: an enthalpy, or a
// temperature in degrees Celsius turned into the enthalpy of liquid water at
// the pressure of its temperature band.
#pragma once

namespace vk {

// True when the SRC2 label of the current source group marks temperatures.
bool source_values_are_temperatures();

// Pressure (dyne/cm^2) at which the enthalpy of water at temperature t (C)
// is taken: a band pressure that keeps the water liquid up to 300 C.
double band_pressure(double t);

// The injection enthalpy (erg/g) of a record value.
double source_enthalpy(double value);

}  // namespace vk
