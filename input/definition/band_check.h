// Whether the node numbers of every slice keep the slice matrix inside its
// band: node numbers given in the input may put two neighbours too far apart.
#pragma once

namespace vk {

// For every slice, every pair of x- or z-neighbour nodes must differ by at
// most (mbw - 3)/4. A slice with a pair beyond that gets the node-sequence
// message with its first such pair and the count of such pairs (terminal and
// "Calc_log") and error flag 1. True when every slice is inside its band.
bool check_band_bounds();

}  // namespace vk
