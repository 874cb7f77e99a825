/*
 * Divides the rows or the columns of a sparse matrix by a chosen norm. Both routines gather all
 * norms first, let invert_norms turn them into factors, and only then write `b`; a zero norm ends
 * them before that. Since b(k) depends on a(k) and a finished factor alone, `b` may be the same
 * array as `a`.
 */
#include "solvers/scaling.h"

#include <algorithm>
#include <cmath>

namespace vk {
namespace {

void copy_pattern(int n, const Array1<int>& ja, const Array1<int>& ia, Array1<int>& jb, Array1<int>& ib)
{
    const int first = ia(1), last = ia(n + 1);
    // Copies n + 1 starts; the second pointer is one past the last of them.
    std::copy(&ia(1), &ia(n + 1) + 1, &ib(1));
    if (last > first) {
        std::copy(&ja(first), &ja(last - 1) + 1, &jb(first));
    }
}

// Inverts scale(1..n) up to the first norm that is exactly 0; returns its
// index, or 0. A norm that is not a number, or infinite, is inverted like any
// other: what it leaves in the matrix makes the solver's update non-finite,
// and the step is cut rather than the run ended.
int invert_norms(int n, Array1<double>& scale)
{
    for (int i = 1; i <= n; ++i) {
        if (scale(i) == 0.0) {
            return i;
        }
        scale(i) = 1.0 / scale(i);
    }
    return 0;
}

}  // namespace

void scale_rows(int n, int job, int nrm, const Array1<double>& a, const Array1<int>& ja, const Array1<int>& ia,
                Array1<double>& scale, Array1<double>& b, Array1<int>& jb, Array1<int>& ib, int& ierr)
{
    ierr = 0;
    if (n >= 1) {
        for (int i = 1; i <= n; ++i) {
            double s = 0.0;
            for (int k = ia(i); k < ia(i + 1); ++k) {
                const double v = a(k);
                if (nrm == 0) {
                    // std::max keeps s when v is not a number, so such an entry does not show in
                    // this norm; the sums below carry it on.
                    s = std::max(s, std::abs(v));
                } else if (nrm == 1) {
                    s += std::abs(v);
                } else {
                    s += v * v;
                }
            }
            // A row holding 3 and -4 has norm 4, 7 or 5 for nrm 0, 1 or 2; with 5 it becomes 0.6
            // and -0.8.
            scale(i) = nrm == 2 ? std::sqrt(s) : s;
        }
        ierr = invert_norms(n, scale);
        if (ierr != 0) {
            return;
        }
        for (int i = 1; i <= n; ++i) {
            const double f = scale(i);
            for (int k = ia(i); k < ia(i + 1); ++k) {
                b(k) = f * a(k);
            }
        }
    }
    if (job == 1) {
        copy_pattern(n, ja, ia, jb, ib);
    }
}

void scale_cols(int n, int job, int nrm, const Array1<double>& a, const Array1<int>& ja, const Array1<int>& ia,
                Array1<double>& scale, Array1<double>& b, Array1<int>& jb, Array1<int>& ib, int& ierr)
{
    ierr = 0;
    // The entries of a column lie scattered over the rows, so its norm accumulates in place; a
    // column without entries keeps 0 and is reported through ierr.
    scale.fill(0.0);
    if (n >= 1) {
        const int last = ia(n + 1);
        for (int k = ia(1); k < last; ++k) {
            const int c = ja(k);
            const double v = a(k);
            if (nrm == 0) {
                scale(c) = std::max(scale(c), std::abs(v));
            } else if (nrm == 1) {
                scale(c) += std::abs(v);
            } else {
                scale(c) += v * v;
            }
        }
        if (nrm == 2) {
            for (int c = 1; c <= n; ++c) {
                scale(c) = std::sqrt(scale(c));
            }
        }
        ierr = invert_norms(n, scale);
        if (ierr != 0) {
            return;
        }
        for (int k = ia(1); k < last; ++k) {
            b(k) = a(k) * scale(ja(k));
        }
    }
    if (job == 1) {
        copy_pattern(n, ja, ia, jb, ib);
    }
}

}  // namespace vk
