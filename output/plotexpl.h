// The Explorer plot streams on units 50 to 55 (plot type 1).
#pragma once

namespace vk {

// Writes the scalar and vector records that are due (the headers at the first call).
void plotexpl();

}  // namespace vk
