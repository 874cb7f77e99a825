// The IDL plot files (plot types 4 and 5).
#pragma once

namespace vk {

// Writes the scalar and vector records that are due (the headers at the first call).
void plotidl();

}  // namespace vk
