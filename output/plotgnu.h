// The gnu plot files "Plot_scalar" and "Plot_vector" (plot types 2 and 3).
#pragma once

namespace vk {

// Writes the scalar and vector records that are due (the headers at the first call).
void plotgnu();

}  // namespace vk
