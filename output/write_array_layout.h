// A per-cell array written in the layout of a layout code: the compact forms
// of arrays given as one constant (2), by rows (3) or by columns (4), the
// plot-file forms (50 Explorer, 52/53 gnu binary/text, 54/55 IDL binary/text)
// and, for any other code, full rows in the printout width.
#pragma once

#include "platform/array.h"

namespace vk {

// Writes `values` (one value per cell in cell order; code 2 reads only the
// first) to `unit` as they are, without conversion.
void write_array_layout(int unit, const Array1<double>& values, int layout);

}  // namespace vk
