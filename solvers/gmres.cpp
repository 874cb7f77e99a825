#include "solvers/gmres.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "model/messages.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/solver_gmres.h"
#include "platform/fio.h"
#include "solvers/blas.h"
#include "solvers/csr_ops.h"

namespace vk {
namespace {

constexpr std::string_view kAllocFailed = "Array allocation failed: gmres";
constexpr std::string_view kFmtStart = "(5X,A,/,5X,A,I4,A,1P,E12.5)";
constexpr std::string_view kFmtIter = "(5X,A,I4,A,1P,E12.5)";
constexpr std::string_view kGmres = "GMRES:";
constexpr std::string_view kIteration = "Iteration ";
constexpr std::string_view kNorm = "; Norm of residual .... ";
constexpr int kFlagAlloc = 196;    // "GMRES - Allocation error"
constexpr double kEpsMachine = 2.220446049250313e-16;
constexpr double kFloor = 1e-16;   // absolute floor added to the relative threshold
constexpr int kBlock = 512;        // entries of a vector swept at a time by the sums over the basis

// Releases what there is of the work storage.
void release_work()
{
    SolverGmres& g = solver_gmres;
    g.gm_v.deallocate();
    g.gm_h.deallocate();
    g.gm_c.deallocate();
    g.gm_s.deallocate();
    g.gm_g.deallocate();
    g.gm_z.deallocate();
}

// The work storage in solver_gmres at the size of n unknowns and m
// directions: kept when it has that size, made (anew) otherwise. False when
// it cannot be had; then none of it is left.
bool work_storage(int n, int m)
{
    SolverGmres& g = solver_gmres;
    const std::int64_t m1 = static_cast<std::int64_t>(m) + 1;
    if (g.gm_v.allocated() && g.gm_v.extent(1) == n && g.gm_v.extent(2) == m1) {
        return true;
    }
    release_work();
    if (g.gm_v.allocate(n, m1) == 0 && g.gm_h.allocate(m1, m) == 0 && g.gm_c.allocate(m) == 0 &&
        g.gm_s.allocate(m) == 0 && g.gm_g.allocate(m1) == 0 && g.gm_z.allocate(n) == 0) {
        return true;
    }
    release_work();
    return false;
}

// Modified Gram-Schmidt of column i+1 of v against columns 1..i, the
// coefficients into h(1..i, i). Each y := y - h*v of a column is done in the
// sweep that forms the dot product with the next column: i+1 sweeps over the
// new vector instead of 2i. Every entry is computed as by ddot and daxpy
// called in turn (the reference library's: the dot product summed from the
// first entry to the last, y + alpha*x entry by entry).
void orthogonalise(int n, int i, Array2<double>& v, Array2<double>& h)
{
    double* w = &v(1, i + 1);
    double dot = ddot(n, &v(1, 1), w);
    for (int j = 1; j <= i; ++j) {
        h(j, i) = dot;
        const double alpha = -dot;
        const double* vj = &v(1, j);
        if (j == i) {
            daxpy(n, alpha, vj, w);
            break;
        }
        const double* vnext = &v(1, j + 1);
        double s = 0.0;
        for (int k = 0; k < n; ++k) {
            w[k] = w[k] + alpha * vj[k];
            s = s + vnext[k] * w[k];
        }
        dot = s;
    }
}

// The sums over the basis of a cycle's end, y := y0 + t(first)*v(:,first) +
// ... + t(last)*v(:,last) with y0 = 0 (`from_zero`) or y times y_factor:
// entry by entry as the scaling of y and the calls of daxpy in turn would
// compute them, but in blocks of entries, so that y is swept once.
void sum_columns(int n, double* y, bool from_zero, double y_factor, int first, int last, const Array1<double>& t,
                 const Array2<double>& v)
{
    for (int k0 = 0; k0 < n; k0 += kBlock) {
        const int k1 = std::min(n, k0 + kBlock);
        for (int k = k0; k < k1; ++k) {
            y[k] = from_zero ? 0.0 : y[k] * y_factor;
        }
        for (int j = first; j <= last; ++j) {
            const double a = t(j);
            const double* vj = &v(1, j);
            for (int k = k0; k < k1; ++k) {
                y[k] = y[k] + a * vj[k];
            }
        }
    }
}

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
    if (!work_storage(n, m)) {
        fio::write_list(fio::iscreen, {kAllocFailed});
        run.errflag(kFlagAlloc) = true;
        return;
    }
    SolverGmres& gs = solver_gmres;
    Array2<double>& v = gs.gm_v;
    Array2<double>& h = gs.gm_h;
    Array1<double>& c = gs.gm_c;
    Array1<double>& s = gs.gm_s;
    Array1<double>& g = gs.gm_g;
    Array1<double>& z = gs.gm_z;
    double* const v1 = v.data();  // column 1
    const bool verbose = prt.iprtlev == 2;

    // Initial residual.
    csr_matvec(x.data(), v1, a, ja, ia, n);
    for (int r = 1; r <= n; ++r) {
        v(r, 1) = b(r) - v(r, 1);
    }

    int nit = 0;
    double r0 = 0.0;
    double tau = 0.0;
    for (;;) {
        double rho = dnrm2(n, v1);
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
            v(r, 1) /= rho;
        }
        g(1) = rho;

        int i = 0;
        while (i < m) {
            ++i;
            ++nit;
            double* const vnew = &v(1, i + 1);
            ilu_solve(&v(1, i), b.data(), alu, jalu, iustart, n);
            csr_matvec(b.data(), vnew, a, ja, ia, n);
            orthogonalise(n, i, v, h);
            const double t = dnrm2(n, vnew);
            h(i + 1, i) = t;
            if (t != 0.0) {
                for (int r = 1; r <= n; ++r) {
                    v(r, i + 1) /= t;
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
        sum_columns(n, b.data(), true, 0.0, 1, i, g, v);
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
        sum_columns(n, v1, false, g(1), 2, i + 1, g, v);
    }
}

}  // namespace vk
