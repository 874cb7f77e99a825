// Hydrostatic pressure down every column of cells from the pressure given
// at its top active cell.
#pragma once

#include "platform/array.h"

namespace vk {

// Fills pp from ptop_col down each column, densities by mode: 1 from the
// temperatures tt (equation of state), 2 from the enthalpies hh (property
// tables), 3 from tt where it is above -99, else from hh. Layers above the
// top active cell, and inactive cells, get pressure 0.
void preshydro(int mode, const Array1<double>& hh, const Array1<double>& tt, Array1<double>& pp);

}  // namespace vk
