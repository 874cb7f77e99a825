/*
 * Applies the sparse matrix and its incomplete-LU factors to vectors by direct loops over the
 * compressed rows. The array overloads only pass their data pointers on to the pointer versions,
 * which do the work. Row pointers and column numbers count from 1, so each access to a raw vector
 * subtracts 1.
 */
#include "solvers/csr_ops.h"

#include <algorithm>

namespace vk {

void csr_matvec(const double* x, double* y, const Array1<double>& a, const Array1<int>& ja, const Array1<int>& ia,
                int n)
{
    // Two rows at a time, each summed in its own order: the two sums do not
    // wait on each other (the two rows of a cell have the same length).
    int i = 1;
    for (; i < n; i += 2) {
        const int k1 = ia(i), k2 = ia(i + 1), end = ia(i + 2);
        const int len = std::min(k2 - k1, end - k2);
        double s1 = 0.0, s2 = 0.0;
        for (int t = 0; t < len; ++t) {
            s1 += a(k1 + t) * x[ja(k1 + t) - 1];
            s2 += a(k2 + t) * x[ja(k2 + t) - 1];
        }
        // At most one of these two tails runs: with rows of 5 and 3 entries, len is 3 and this
        // loop adds the last 2.
        for (int k = k1 + len; k < k2; ++k) {
            s1 += a(k) * x[ja(k) - 1];
        }
        for (int k = k2 + len; k < end; ++k) {
            s2 += a(k) * x[ja(k) - 1];
        }
        y[i - 1] = s1;
        y[i] = s2;
    }
    // True only for odd n, whose last row has no partner; for n = 0, i stays 1 and nothing is
    // written.
    if (i == n) {
        double s = 0.0;
        for (int k = ia(n); k < ia(n + 1); ++k) {
            s += a(k) * x[ja(k) - 1];
        }
        y[n - 1] = s;
    }
}

void ilu_solve(const double* in, double* out, const Array1<double>& alu, const Array1<int>& jalu,
               const Array1<int>& iustart, int n)
{
    // Forward sweep: in[i - 1] is read before out[i - 1] is written, which lets both be one array.
    for (int i = 1; i <= n; ++i) {
        double s = in[i - 1];
        for (int k = jalu(i); k < iustart(i); ++k) {
            s -= alu(k) * out[jalu(k) - 1];
        }
        out[i - 1] = s;
    }
    // Must run downward, since row i needs the finished unknowns of its U columns.
    for (int i = n; i >= 1; --i) {
        double s = out[i - 1];
        for (int k = iustart(i); k < jalu(i + 1); ++k) {
            s -= alu(k) * out[jalu(k) - 1];
        }
        out[i - 1] = alu(i) * s;
    }
}

void csr_matvec(const Array1<double>& x, Array1<double>& y, const Array1<double>& a, const Array1<int>& ja,
                const Array1<int>& ia, int n)
{
    csr_matvec(x.data(), y.data(), a, ja, ia, n);
}

void ilu_solve(const Array1<double>& in, Array1<double>& out, const Array1<double>& alu, const Array1<int>& jalu,
               const Array1<int>& iustart, int n)
{
    ilu_solve(in.data(), out.data(), alu, jalu, iustart, n);
}

}  // namespace vk
