// Piecewise-linear interpolation through breakpoints, extrapolated along the
// first and the last segment.
#pragma once

#include "platform/array.h"

namespace vk {

// Value at x of the line through (xs(i), ys(i)), i = 1..n, xs increasing;
// needs n >= 2.
double lin_interp(double x, int n, const Array1<double>& xs, const Array1<double>& ys);

}  // namespace vk
