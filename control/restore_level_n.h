// Time level n, the state at the start of a step: its copy, and the restart
// of a step from it after a cut with everything that follows from it.
#pragma once

namespace vk {

// Copies pressure, enthalpy, phase, water saturation, mass and energy of every
// cell of nodelist into the level-n arrays; with the dynamic permeability
// function on also the x permeabilities and the control states, whole.
void save_level_n();

// For every cell of nodelist: pressure, enthalpy, phase (also of the previous
// iterate), mass and energy of level n, and the porosity of the level-n
// pressure; a seeping cell back at patm. Then temperatures, rock functions
// with new transmissivities, rock enthalpy, cell properties, well rates and
// (upstream weighting on) the face weights. Cells outside nodelist keep what
// they hold.
void restore_level_n();

}  // namespace vk
