// A per-cell array divided by its unit-conversion factor and written through
// write_array_layout.
#pragma once

#include "platform/array.h"

namespace vk {

// A factor of 0 or less is reported (error flag 122), replaced by 1.0 in the
// caller's variable and used as 1.0. A failed scratch allocation is reported
// (error flag 176) and nothing is written.
void wrnew(int unit, const Array1<double>& values, int layout, double& factor);

}  // namespace vk
