// Integer first guesses of the table and spline searches.
#pragma once

namespace vk {

// int(x) + off limited to 1..n, int() cutting toward zero. The limit is
// applied before the conversion, so a value far out of range or a NaN (which
// gives 1) never reaches an undefined real-to-integer conversion.
inline int icut(double x, int off, int n)
{
    if (!(x >= 1 - off)) {
        return 1;
    }
    if (x >= n - off) {
        return n;
    }
    return static_cast<int>(x) + off;
}

}  // namespace vk
