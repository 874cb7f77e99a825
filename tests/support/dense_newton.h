// The Newton system of every node of a grid set up by tests/support/flow_grid.h,
// assembled densely from the face kernel and the row rules (through
// tests/support/newton_rows.h) and solved by LAPACK: the reference of the
// slice assembly and of the slice solver.
//
//   DenseNewton s = dense_newton();   // J (Jacobian of the residuals), R
//   s = differenced_newton();         // the same R, J by central differences of
//                                     // the residuals (unit rows as unit rows)
//   s.solve()                         // J d = -R, d(2a-1) dP and d(2a) dH of s.cells[a-1]
//
// The unknowns follow the node numbers, slice by slice. No gtest here.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "equations/face_kernel.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "tests/support/newton_rows.h"

extern "C" void dgesv_(const int* n, const int* nrhs, double* a, const int* lda, int* ipiv, double* b,
                       const int* ldb, int* info);

namespace vk::test {

struct DenseNewton {
    int n = 0;                  // unknowns, two per node
    std::vector<int> cells;     // cell of each node, in unknown order
    std::vector<int> index;     // node index (1-based) of each cell, 0 for a cell that is no node
    std::vector<double> jac;    // n x n, column-major
    std::vector<double> res;    // R

    double& j(int r, int u) { return jac[static_cast<std::size_t>(u - 1) * n + (r - 1)]; }
    double j(int r, int u) const { return jac[static_cast<std::size_t>(u - 1) * n + (r - 1)]; }

    // The corrections: J d = -R (empty when LAPACK finds J singular).
    std::vector<double> solve() const
    {
        std::vector<double> a = jac, d(res.size());
        for (std::size_t r = 0; r < res.size(); ++r) {
            d[r] = -res[r];
        }
        std::vector<int> ipiv(n);
        const int one = 1;
        int info = 0;
        dgesv_(&n, &one, a.data(), &n, ipiv.data(), d.data(), &n, &info);
        return info == 0 ? d : std::vector<double>{};
    }
};

// The system of the nodes (cells with a node number), with every face: the
// y faces are whole-grid coupling here.
inline DenseNewton dense_newton()
{
    DenseNewton s;
    s.index.assign(mesh.nxyz + 1, 0);
    for (int jj = 1; jj <= mesh.ny; ++jj) {
        for (int m = 1; m <= mesh.nnode_slice(jj); ++m) {
            const int n = cell_of(mesh.nodeik(2 * m - 1, jj), jj, mesh.nodeik(2 * m, jj));
            s.cells.push_back(n);
            s.index[n] = static_cast<int>(s.cells.size());
        }
    }
    s.n = 2 * static_cast<int>(s.cells.size());
    s.jac.assign(static_cast<std::size_t>(s.n) * s.n, 0.0);
    s.res.assign(s.n, 0.0);
    for (std::size_t a = 1; a <= s.cells.size(); ++a) {
        const int n = s.cells[a - 1];
        const int rm = 2 * static_cast<int>(a) - 1, re = rm + 1;
        const CellRows rows = rows_of(n);
        s.res[rm - 1] = rows.rm;
        s.res[re - 1] = rows.re;
        int i, jj, k;
        n_to_ijk(n, i, jj, k, mesh.nx, mesh.nz);
        CellFace f[6];
        const int nf = cell_faces(i, jj, k, f);
        std::vector<int> cols{n};
        for (int q = 0; q < nf; ++q) {
            if (s.index[f[q].m] > 0) {
                cols.push_back(f[q].m);
            }
        }
        for (int c : cols) {
            const RowEntries e = jacobian_of(n, c);
            const int up = 2 * s.index[c] - 1, uh = up + 1;
            s.j(rm, up) = e.mp;
            s.j(rm, uh) = e.mh;
            s.j(re, up) = e.ep;
            s.j(re, uh) = e.eh;
        }
    }
    return s;
}

// The system of dense_newton() with J taken apart from the kernel: central
// differences, steps rel·|x|, of the residuals of every node by each
// unknown, with the properties recomputed as fd_slopes does; a unit mass row
// of a held cell stays 1 at its pressure.
inline DenseNewton differenced_newton(double rel = 1e-6)
{
    DenseNewton s = dense_newton();
    s.jac.assign(s.jac.size(), 0.0);
    const int nodes = static_cast<int>(s.cells.size());
    auto residuals = [&s, nodes] {
        recompute_held();
        std::vector<double> r(s.n);
        for (int a = 0; a < nodes; ++a) {
            const CellRows rows = rows_of(s.cells[a]);
            r[2 * a] = rows.rm;
            r[2 * a + 1] = rows.re;
        }
        return r;
    };
    for (int u = 1; u <= s.n; ++u) {
        const int c = s.cells[(u - 1) / 2];
        Array1<double>& x = u % 2 == 1 ? variables.p : variables.h;
        const double x0 = x(c);
        const double step = rel * std::abs(x0);
        x(c) = x0 + step;
        const std::vector<double> up = residuals();
        x(c) = x0 - step;
        const std::vector<double> dn = residuals();
        x(c) = x0;
        for (int r = 1; r <= s.n; ++r) {
            s.j(r, u) = (up[r - 1] - dn[r - 1]) / (2.0 * step);
        }
    }
    recompute_held();
    for (int a = 0; a < nodes; ++a) {
        if (rows_of(s.cells[a]).mass_unit) {
            s.j(2 * a + 1, 2 * a + 1) = 1.0;
        }
    }
    return s;
}

}  // namespace vk::test
