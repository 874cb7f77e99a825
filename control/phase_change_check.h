// Cells that changed phase in a Newton-Raphson iteration, and the walk back
// across the saturation line in the first iteration of a try and at every
// further crossing of a cell within it.
#pragma once

namespace vk {

// Counts run.nphchg_it (changes against the previous iterate) and
// run.nphchg_step (against the start of the step) to or from two-phase or
// air-water; reports every change at print level 1 and 2. In the first
// iteration of a try a cell that crossed into or out of two-phase (air-water
// excepted) is moved back along the line from its level-n state to the first
// point, in steps of 1 %, that lies just across the saturation line; its
// phase index is not changed. A cell that crosses the line again within the
// try (its second crossing or later, counted in ncross) is moved, in any
// iteration, from its previous iterate to the line itself, on the side of
// its new phase.
void phase_change_check();

}  // namespace vk
