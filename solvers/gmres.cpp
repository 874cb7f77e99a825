#include "solvers/gmres.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string_view>
#include <vector>

#include "model/messages.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "platform/fio.h"
#include "solvers/blas.h"
#include "solvers/csr_ops.h"

namespace vk {
namespace {

constexpr std::string_view kAllocFailed = "Array allocation failed: gmres";
constexpr std::string_view kDeallocFailed = "Array deallocation failed: gmres";
constexpr std::string_view kFmtStart = "(5X,A,/,5X,A,I4,A,1P,E12.5)";
constexpr std::string_view kFmtIter = "(5X,A,I4,A,1P,E12.5)";
constexpr std::string_view kGmres = "GMRES:";
constexpr std::string_view kIteration = "Iteration ";
constexpr std::string_view kNorm = "; Norm of residual .... ";
constexpr int kFlagAlloc = 196;    // "GMRES - Allocation error"
constexpr int kFlagDealloc = 191;  // "GMRES - Deallocation error"
constexpr double kEpsMachine = 2.220446049250313e-16;
constexpr double kFloor = 1e-16;   // absolute floor added to the relative threshold

// Work storage of one call: the Krylov basis by columns, the Hessenberg
// matrix, the rotations, the rotated right side and the correction.
struct Work {
    std::vector<Array1<double>> v;
    Array2<double> h;
    Array1<double> c, s, g, z;

    bool allocate(int n, int m)
    {
        // m + 1 counted wide; a failure of the vector is an allocation failure.
        const std::int64_t m1 = static_cast<std::int64_t>(m) + 1;
        try {
            v.resize(static_cast<std::size_t>(m1));
        } catch (const std::exception&) {
            return false;
        }
        for (Array1<double>& col : v) {
            if (col.allocate(n) != 0) {
                return false;
            }
        }
        return h.allocate(m1, m) == 0 && c.allocate(m) == 0 && s.allocate(m) == 0 && g.allocate(m1) == 0 &&
               z.allocate(n) == 0;
    }
    // Releases everything; false when some array was not there to release.
    bool release()
    {
        bool ok = true;
        for (Array1<double>& col : v) {
            ok = col.deallocate() == 0 && ok;
        }
        ok = h.deallocate() == 0 && ok;
        ok = c.deallocate() == 0 && ok;
        ok = s.deallocate() == 0 && ok;
        ok = g.deallocate() == 0 && ok;
        ok = z.deallocate() == 0 && ok;
        return ok;
    }
};

}  // namespace

void gmres(int n, int m, Array1<double>& b, Array1<double>& x, double eps, int maxit, const Array1<double>& a,
           const Array1<int>& ja, const Array1<int>& ia, const Array1<double>& alu, const Array1<int>& jalu,
           const Array1<int>& iustart, int& status, int* iters, double* relres)
{
    status = 0;
    if (iters != nullptr) {
        *iters = 0;
    }
    if (relres != nullptr) {
        *relres = 1.0;
    }
    Work wk;
    if (!wk.allocate(n, m)) {
        fio::write_list(fio::iscreen, {kAllocFailed});
        run.errflag(kFlagAlloc) = true;
        return;
    }
    std::vector<Array1<double>>& v = wk.v;  // v[j-1] is column j
    Array2<double>& h = wk.h;
    Array1<double>& c = wk.c;
    Array1<double>& s = wk.s;
    Array1<double>& g = wk.g;
    Array1<double>& z = wk.z;
    const bool verbose = prt.iprtlev == 2;

    // Initial residual.
    csr_matvec(x, v[0], a, ja, ia, n);
    for (int r = 1; r <= n; ++r) {
        v[0](r) = b(r) - v[0](r);
    }

    int nit = 0;
    double r0 = 0.0;
    double tau = 0.0;
    for (;;) {
        double rho = dnrm2(n, v[0].data());
        if (nit == 0) {
            if (verbose) {
                msg_both(kFmtStart, {kGmres, kIteration, 0, kNorm, rho});
            }
            r0 = rho;
            tau = eps * rho;
            if (rho == 0.0) {
                return;
            }
        }
        for (int r = 1; r <= n; ++r) {
            v[0](r) /= rho;
        }
        g(1) = rho;

        int i = 0;
        while (i < m) {
            ++i;
            ++nit;
            ilu_solve(v[i - 1], b, alu, jalu, iustart, n);
            csr_matvec(b, v[i], a, ja, ia, n);
            for (int j = 1; j <= i; ++j) {
                h(j, i) = ddot(n, v[j - 1].data(), v[i].data());
                daxpy(n, -h(j, i), v[j - 1].data(), v[i].data());
            }
            const double t = dnrm2(n, v[i].data());
            h(i + 1, i) = t;
            if (t != 0.0) {
                for (int r = 1; r <= n; ++r) {
                    v[i](r) /= t;
                }
            }
            for (int k = 2; k <= i; ++k) {
                const double u = h(k - 1, i);
                h(k - 1, i) = c(k - 1) * u + s(k - 1) * h(k, i);
                h(k, i) = -s(k - 1) * u + c(k - 1) * h(k, i);
            }
            double gamma = std::sqrt(h(i, i) * h(i, i) + h(i + 1, i) * h(i + 1, i));
            if (gamma <= 0.0) {
                gamma = kEpsMachine;
            }
            c(i) = h(i, i) / gamma;
            s(i) = h(i + 1, i) / gamma;
            g(i + 1) = -s(i) * g(i);
            g(i) = c(i) * g(i);
            h(i, i) = c(i) * h(i, i) + s(i) * h(i + 1, i);
            rho = std::abs(g(i + 1));
            if (verbose) {
                msg_both(kFmtIter, {kIteration, nit, kNorm, rho});
            }
            if (iters != nullptr) {
                *iters = nit;
            }
            if (relres != nullptr) {
                *relres = rho / r0;
            }
            if (rho <= tau + kFloor) {
                break;
            }
        }

        // Least-squares solution of the cycle, then x += (LU)^-1 * V*y.
        g(i) /= h(i, i);
        for (int k = i - 1; k >= 1; --k) {
            double t = g(k);
            for (int j = k + 1; j <= i; ++j) {
                t -= h(k, j) * g(j);
            }
            g(k) = t / h(k, k);
        }
        b.fill(0.0);
        for (int j = 1; j <= i; ++j) {
            daxpy(n, g(j), v[j - 1].data(), b.data());
        }
        ilu_solve(b, z, alu, jalu, iustart, n);
        // An exactly singular operator zeroes both rotation entries, so the
        // estimate says converged while the update is 0/0: not a solution.
        if (!std::all_of(z.data(), z.data() + n, [](double u) { return std::isfinite(u); })) {
            status = 1;
            return;
        }
        daxpy(n, 1.0, z.data(), x.data());

        if (rho <= tau + kFloor) {
            status = 0;
            if (!wk.release()) {
                fio::write_list(fio::iscreen, {kDeallocFailed});
                run.errflag(kFlagDealloc) = true;
            }
            return;
        }
        if (nit >= maxit) {
            status = 1;
            return;
        }

        // Residual of the restart from the basis and the rotations, without
        // a product with A.
        for (int j = 1; j <= i; ++j) {
            const int q = i + 2 - j;
            g(q - 1) = -s(q - 1) * g(q);
            g(q) = c(q - 1) * g(q);
        }
        for (int r = 1; r <= n; ++r) {
            v[0](r) *= g(1);
        }
        for (int j = 2; j <= i + 1; ++j) {
            daxpy(n, g(j), v[j - 1].data(), v[0].data());
        }
    }
}

}  // namespace vk
