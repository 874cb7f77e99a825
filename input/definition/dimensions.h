// The dimension record: grid size, starting time and time unit.
#pragma once

namespace vk {

// Reads the dimension record of the format version, sets nx, ny, nz (and mbw
// in 2FOR), itunit, time_init and simtime, and echoes the grid size. A VER2 or
// VER3 record that cannot be read raises error 37 and the result is false.
bool read_dimensions();

// The initial-time and time-unit lines, written after the first allocations.
void echo_initial_time();

}  // namespace vk
