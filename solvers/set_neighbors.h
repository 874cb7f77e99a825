// The neighbour table of the whole-grid system: for each active cell the
// active-cell numbers of its six face neighbours.
#pragma once

namespace vk {

// Fills column iact(n) of `nbr` for every cell n with iact(n) > 0, slots in
// the order k-1, j-1, i-1, i+1, j+1, k+1; 0 at the grid edge and for a
// neighbour outside the system. Other columns are left untouched.
void set_neighbors();

}  // namespace vk
