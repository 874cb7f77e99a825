#include "properties/tblblend.h"

namespace vk {

void tblblend(const BndyState& a, const BndyState& b, double h, TblState& r)
{
    const double d = a[0] - b[0];
    const double wa = (h - b[0]) / d;
    const double wb = (a[0] - h) / d;
    for (int q = 0; q < 3; ++q) {
        const double ya = a[1 + 3 * q], yha = a[2 + 3 * q], ypa = a[3 + 3 * q];
        const double yb = b[1 + 3 * q], yhb = b[2 + 3 * q], ypb = b[3 + 3 * q];
        // The cubic written with its second derivatives at b (n - 0.5 l) and
        // at a (l), from the two end slopes.
        const double s = (ya - yb) / d;
        const double n = 3.0 * (s - yhb) / d;
        const double l = (3.0 * (yha - s) / d - 0.5 * n) / 0.75;
        r[3 * q] = yb * wb + ya * wa + ((n - 0.5 * l) * (wb * wb * wb - wb) + l * (wa * wa * wa - wa)) * d * d / 6.0;
        r[3 * q + 1] = yhb * wb + yha * wa;
        r[3 * q + 2] = ypb * wb + ypa * wa;
    }
}

}  // namespace vk
