#include "solvers/band_solve.h"

#include <algorithm>
#include <cmath>

#include "model/solver.h"
#include "platform/array.h"

namespace vk {
namespace {

// A pivot that would put infinities or NaN into the solution.
bool bad_pivot(double u) { return u == 0.0 || !std::isfinite(u); }

// Pivots eliminated together: the rows below them are then updated once for
// the whole block, which reads and writes the band window a quarter as often.
constexpr int kBlock = 4;

// Elimination pivot by pivot, in the order of the rows; entries of rows at or
// beyond `below` in columns at or beyond `below` are left to the block update.
// Unknowns beyond n are never updated: whatever those entries hold never
// reaches the solution.
int eliminate_panel(int p, int k, int n, int d, int w, Array2<double>& mult, Array2<double>& prow)
{
    Array2<double>& a = solver.bmat;
    const int below = p + k;
    for (int s = p; s < below; ++s) {
        const double u = a(s, w);
        if (bad_pivot(u)) {
            return s;
        }
        const int last = s + std::min(d, n - s);
        for (int r = s + 1; r <= last; ++r) {
            const double m = a(r, w - (r - s)) / (-u);
            a(r, w - (r - s)) = m;
            if (m == 0.0) {
                continue;  // an exact zero leaves the row as it is
            }
            const int ulast = r < below ? last : std::min(last, below - 1);
            for (int c = s + 1; c <= ulast; ++c) {
                a(r, c - r + w) += m * a(s, c - s + w);
            }
            if (r >= below) {
                mult(r - below + 1, s - p + 1) = m;
            }
        }
        for (int c = below; c <= last; ++c) {
            prow(c - below + 1, s - p + 1) = a(s, c - s + w);
        }
    }
    return 0;
}

int factor(int n, int d, int w)
{
    Array2<double>& a = solver.bmat;
    // The multipliers and the rows of U of one block, contiguous and padded
    // with zeros: the block update then runs down the band columns, which are
    // contiguous in `bmat`.
    Array2<double> mult, prow;
    if (mult.allocate(d, kBlock) != 0 || prow.allocate(d, kBlock) != 0) {
        return band_no_storage;
    }
    for (int p = 1; p <= n - 1; p += kBlock) {
        const int k = std::min(kBlock, n - p);
        mult.fill(0.0);
        prow.fill(0.0);
        const int st = eliminate_panel(p, k, n, d, w, mult, prow);
        if (st != 0) {
            return st;
        }
        // Rows and unknowns p+k .. p+k+len-1 take the terms of all k pivots,
        // added in pivot order as one pivot after the other would.
        const int first = p + k;
        const int len = std::min(n, p + k - 1 + d) - first + 1;
        for (int b = w - len + 1; b <= w + len - 1; ++b) {
            const int r0 = std::max(first, first - (b - w));
            const int r1 = std::min(first + len - 1, first + len - 1 - (b - w));
            for (int r = r0; r <= r1; ++r) {
                const int ri = r - first + 1, ui = ri + (b - w);
                double acc = a(r, b);
                for (int s = 1; s <= kBlock; ++s) {
                    acc += mult(ri, s) * prow(ui, s);
                }
                a(r, b) = acc;
            }
        }
    }
    return bad_pivot(a(n, w)) ? n : 0;
}

int solve(int n, int d, int w)
{
    const Array2<double>& a = solver.bmat;
    Array1<double>& b = solver.brhs;
    for (int i = 1; i <= n; ++i) {
        if (bad_pivot(a(i, w))) {
            return i;
        }
    }
    for (int i = 2; i <= n; ++i) {
        double s = b(i);
        for (int p = std::max(1, i - d); p <= i - 1; ++p) {
            s += a(i, w - (i - p)) * b(p);
        }
        b(i) = s;
    }
    for (int i = n; i >= 1; --i) {
        double s = b(i);
        const int qmax = std::min(d, n - i);
        for (int q = 1; q <= qmax; ++q) {
            s -= a(i, w + q) * b(i + q);
        }
        b(i) = s / a(i, w);
    }
    return 0;
}

}  // namespace

int band_solve(int mode, int n)
{
    const int d = (solver.mbw - 1) / 2;
    const int w = (solver.mbw + 1) / 2;
    if (mode != 2) {
        const int st = factor(n, d, w);
        if (st != 0 || mode == 1) {
            return st;
        }
    }
    return solve(n, d, w);
}

}  // namespace vk
