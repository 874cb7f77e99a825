// The cell codes of every x-z slice: which cells are active, hold constant or
// specified values, are seepage surfaces or lie outside the region, and (in
// the layout of cell codes) the rock type of every cell. They become the
// boundary-condition codes `ibc`, the rock types `irock`, the node sequence
// numbers `nodeseq` of each slice, the active-cell numbers `iact` of the
// whole-grid solver and the node lists `nodeik` and `nodelist`.
#pragma once

namespace vk {

// Reads, decodes, numbers and echoes the slice records of every slice from
// "Dat.strip" (the `bc` module allocated), then builds the node lists and
// checks the node sequence. False when the reading of the problem definition
// must end at once: an unreadable VER2 slice header (error 36) or a layout
// code other than 0, 1 and 2.
bool read_cell_codes();

}  // namespace vk
