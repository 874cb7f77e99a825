#include "solvers/csr_ops.h"

namespace vk {

void csr_matvec(const Array1<double>& x, Array1<double>& y, const Array1<double>& a, const Array1<int>& ja,
                const Array1<int>& ia, int n)
{
    for (int i = 1; i <= n; ++i) {
        double s = 0.0;
        for (int k = ia(i); k < ia(i + 1); ++k) {
            s += a(k) * x(ja(k));
        }
        y(i) = s;
    }
}

void ilu_solve(const Array1<double>& in, Array1<double>& out, const Array1<double>& alu, const Array1<int>& jalu,
               const Array1<int>& iustart, int n)
{
    for (int i = 1; i <= n; ++i) {
        double s = in(i);
        for (int k = jalu(i); k < iustart(i); ++k) {
            s -= alu(k) * out(jalu(k));
        }
        out(i) = s;
    }
    for (int i = n; i >= 1; --i) {
        double s = out(i);
        for (int k = iustart(i); k < jalu(i + 1); ++k) {
            s -= alu(k) * out(jalu(k));
        }
        out(i) = alu(i) * s;
    }
}

}  // namespace vk
