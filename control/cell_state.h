// Boundary code and seepage state of a cell by its cell number, and the cells
// whose state the time step does not measure.
#pragma once

#include "model/bc.h"
#include "model/mesh.h"

namespace vk {

// The (nxz, ny) arrays of bc hold cell n at (m, j) with n = m + nxz*(j-1).
inline int cell_ibc(int n) { return bc.ibc((n - 1) % mesh.nxz + 1, (n - 1) / mesh.nxz + 1); }

// A seepage cell (code 30 or 50) while it seeps, held at patm.
inline bool seeping_cell(int n)
{
    const int code = cell_ibc(n);
    return (code == 30 || code == 50) && bc.seeping((n - 1) % mesh.nxz + 1, (n - 1) / mesh.nxz + 1);
}

// Inactive (-1), constant-value (11) and seeping cells: no balance is solved
// for them, so their residuals and their changes over a step are not taken.
inline bool unmeasured_cell(int n)
{
    const int code = cell_ibc(n);
    return code == -1 || code == 11 || seeping_cell(n);
}

}  // namespace vk
