// The reader of the problem definition.
#pragma once

namespace vk {

// Opens the files of the run, writes "Dat.strip", reads and echoes the
// problem definition, allocates the data modules, reads the array records and
// sets the initial state. Returns early, with the error flags or the stop flag
// saying why, after an unknown format version, an unreadable dimension
// record or slice header, a failed allocation, a file that did not open, and
// after the array records when any error flag is set; and with stop flag 1
// when a stop signal has come (the main program then ends the run as
// interrupted).
void gdata(int& istop);

}  // namespace vk
