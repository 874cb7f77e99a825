// Real arrays printed as one list (mode 1) or as vertical x-z slices (mode 2),
// ten columns to a block, each value divided by a unit-conversion factor and
// written in a 12-character field chosen by a print code.
#pragma once

#include "platform/array.h"

namespace vk {

// mode 1: `shape` values of `values` as one list; `mask` is not read.
// mode 2: `shape` is a three-digit code xyz of the extents in x, y and z
// (digit -1: n-1, 0: n, 1: one, 2: n+1, other: none; 0 for cell arrays, 200,
// 20 and 2 for x-, y- and z-face arrays); positions whose `mask` (p, j) is -1
// print blank, p = i + mx*(k-1) within slice j.
// fmtcode: 10..15 (F12.0 .. F12.5), 24 (1P,G12.4), 25 (1P,G12.5).
void print_array_slices(int mode, const Array1<double>& values, const Array2<int>& mask, int unit,
                        double factor, int fmtcode, int shape);

}  // namespace vk
