// Reference state of the pressure-dependent porosity and the lithostatic
// pressure limit of every cell.
#pragma once

#include "platform/array.h"

namespace vk {

struct Ic {
    Array1<double> p_init;    // (nxyz) reference pressure (dyne/cm^2)
    Array1<double> plith;     // (nxyz) lithostatic pressure limit (dyne/cm^2)
    Array1<double> phi_init;  // (nxyz) reference porosity
};

extern Ic ic;

void alloc_ic(int& status);

}  // namespace vk
