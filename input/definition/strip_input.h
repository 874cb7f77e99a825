// The comment-stripped copy "Dat.strip" of the input data file.
#pragma once

namespace vk {

// Copies the input data file (unit 8) to "Dat.strip" (unit 7) without its
// empty lines and the lines whose first character is "#", then rewinds
// "Dat.strip" for the readers. Lines of any length are copied whole.
void strip_input();

}  // namespace vk
