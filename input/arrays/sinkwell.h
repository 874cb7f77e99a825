// Well records of a simulation period: one block of wells, each a vertical
// column (i, j) with its mass rate, its injection temperature or enthalpy and
// the layers in which it is open.
#pragma once

namespace vk {

// Reads one well block from "Dat.strip", echoes it to "Out_Probdefine" and
// sets `wellq`, `wellh` of each well's column and `isrc` of its open cells.
// Uses the SRC1 and SRC2 units of the group. Errors 108, 109, 113, 114, 178.
// In formats 2FOR and VER2 the block also ends after `run.nsrce` records.
void sinkwell();

}  // namespace vk
