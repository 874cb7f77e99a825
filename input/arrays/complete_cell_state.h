// The state of every cell that follows from its pressure, enthalpy and rock
// properties, ending with the storage: at the start of the run and when a
// period gives arrays anew.
#pragma once

namespace vk {

// The dynamic permeability (when on), the face transmissivities, the phase of
// every cell, the rock enthalpy, the cell properties with the face averages,
// the source terms, the face weights (first the geometric weights when
// `geometric_weights`, then the upstream weights when upstream weighting is
// on) and the mass and energy in place.
void complete_cell_state(bool geometric_weights);

}  // namespace vk
