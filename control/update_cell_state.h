// What follows from the pressures and enthalpies of the cells, brought up to
// date after they change: in every Newton-Raphson iteration and when a step is
// restored after a cut.
#pragma once

namespace vk {

// Temperatures; the rock functions of temperature and of time when in use and,
// with `qrm` and the dynamic permeability function on, that function, each
// followed by new face transmissivities; rock enthalpy; the cell properties
// with the face averages; the well rates (each well's shares among its open
// cells held from the fourth iteration on); the upstream weights when upstream
// weighting is on.
void update_cell_state(bool qrm);

}  // namespace vk
