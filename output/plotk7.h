// The K7 plot file (plot types 8 and 9).
#pragma once

namespace vk {

// Writes the scalar and vector records that are due (the headers at the first call).
void plotk7();

}  // namespace vk
