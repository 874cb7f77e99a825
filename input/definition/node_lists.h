// The node lists of the cells in the computation, built from the node
// sequence numbers of every slice once all slices are read.
#pragma once

namespace vk {

// `nodeik` (i and k of each node of a slice), `nodelist` (the numbered cells,
// then the unnumbered constant-value cells), `nsolve`, `nnodelist` and
// `nact`; then the check that nodes 1..nnode_slice of each slice are all
// present and numbered in sequence (error 1). Node numbers beyond the cells
// of a slice are neither stored nor looked up.
void build_node_lists();

// The node-sequence message with the number near which the fault lies, to
// the terminal and "Calc_log"; sets error flag 1.
void report_sequence_error(int number);

}  // namespace vk
