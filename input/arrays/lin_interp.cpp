/*
 * Takes the first breakpoint above x as a segment's upper end, clamped to 2..n so that outside
 * points extrapolate, and blends both end values.
 */
#include "input/arrays/lin_interp.h"

namespace vk {

double lin_interp(double x, int n, const Array1<double>& xs, const Array1<double>& ys)
{
    int m = n + 1;
    for (int i = 1; i <= n; ++i) {
        if (xs(i) > x) {
            m = i;
            break;
        }
    }
    if (m < 2) {
        m = 2;
    }
    if (m > n) {
        m = n;
    }
    const double t = (x - xs(m - 1)) / (xs(m) - xs(m - 1));
    return (1.0 - t) * ys(m - 1) + t * ys(m);
}

}  // namespace vk
