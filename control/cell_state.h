// The cells whose state the time step holds rather than solves.
#pragma once

#include "model/bc.h"

namespace vk {

// A seepage cell: code 30 or 50, seeping or not.
inline bool seepage_cell(int n)
{
    const int code = cell_code(n);
    return code == 30 || code == 50;
}

// A seepage cell while it seeps, held at patm.
inline bool seeping_cell(int n) { return seepage_cell(n) && cell_seeping(n); }

// Inactive (-1), constant-value (11) and seeping cells: their pressure is
// not solved for, so their changes over a step are not taken.
inline bool unmeasured_cell(int n)
{
    const int code = cell_code(n);
    return code == -1 || code == 11 || seeping_cell(n);
}

}  // namespace vk
