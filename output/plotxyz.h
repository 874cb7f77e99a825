// The tab-separated x-y-z column plot files (plot type 6).
#pragma once

namespace vk {

// Writes the scalar and vector records that are due (the headers at the first call).
void plotxyz();

}  // namespace vk
