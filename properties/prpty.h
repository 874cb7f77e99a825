// The state of every cell from its pressure, enthalpy and phase index.
#pragma once

namespace vk {

// Porosity from the pressure, then by phase index temperature, densities,
// viscosities, water saturation, relative permeabilities and their products
// with the phase enthalpies, and the derivatives of the stored mass and energy
// per bulk volume. The face averages (avgvalue_faces) follow it at every
// call site: they belong to the flow equations, above this layer.
// mode 1 (time step, restore after a cut) leaves the cells without a node
// number (inactive and unnumbered constant-value cells) as they are; mode 0
// (initialisation, new period) resets the inactive cells to an absent fluid
// and treats every other cell. Porosity out of 0..1 sets flag 101; lookup
// failures are reported per cell with the flags of the lookup.
void prpty(int mode);

}  // namespace vk
