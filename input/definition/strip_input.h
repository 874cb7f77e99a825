// The comment-stripped copy "Dat.strip" of the input data file.
#pragma once

namespace vk {

// Copies the input data file (unit 8) to "Dat.strip" (unit 7) without its
// empty lines and the lines whose first character is "#", then rewinds
// "Dat.strip" for the readers. Lines of any length are copied whole. The
// copy keeps the deck line of each of its lines, so that a failed read names
// the input data file and its line; a stop of the program deletes the copy
// (job_end deletes it at the other ends of the run).
void strip_input();

}  // namespace vk
