// Point-source records of a simulation period: one block of sources or sinks
// of single cells (i, j, k), each with its mass rate and its injection
// temperature or enthalpy.
#pragma once

namespace vk {

// Reads one point-source block from "Dat.strip", echoes it to
// "Out_Probdefine" and sets `qmnode`, `hnode` and `isrc` of each cell. Uses
// the SRC1 and SRC2 units of the group. Errors 105, 106, 112.
void sinknode();

}  // namespace vk
