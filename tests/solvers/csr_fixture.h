// Matrices for the solver tests: small ones written row by row, the pattern
// of the whole-grid system of a grid (from set_neighbors and ldiaja) with
// random values, and their copies in Eigen for the reference solves.
#pragma once

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <Eigen/Sparse>

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "model/mesh.h"
#include "model/solver_gmres.h"
#include "platform/array.h"
#include "solvers/ldiaja.h"
#include "solvers/set_neighbors.h"
#include "tests/support/modules.h"

namespace vk::test {

struct Csr {
    int n = 0;
    Array1<double> a;
    Array1<int> ja, ia;
};

// Rows of (column, value), stored in the order given.
using Rows = std::vector<std::vector<std::pair<int, double>>>;

inline Csr csr(const Rows& rows)
{
    Csr m;
    m.n = static_cast<int>(rows.size());
    std::int64_t nnz = 0;
    for (const auto& r : rows) {
        nnz += static_cast<std::int64_t>(r.size());
    }
    m.a.allocate(nnz);
    m.ja.allocate(nnz);
    m.ia.allocate(m.n + 1);
    int p = 1;
    for (int i = 1; i <= m.n; ++i) {
        m.ia(i) = p;
        for (const auto& [c, v] : rows[i - 1]) {
            m.ja(p) = c;
            m.a(p) = v;
            ++p;
        }
    }
    m.ia(m.n + 1) = p;
    return m;
}

inline Csr copy(const Csr& s)
{
    Csr m;
    m.n = s.n;
    m.a.allocate(s.a.extent());
    m.ja.allocate(s.ja.extent());
    m.ia.allocate(s.ia.extent());
    for (std::int64_t k = 1; k <= s.a.extent(); ++k) {
        m.a(k) = s.a(k);
        m.ja(k) = s.ja(k);
    }
    for (std::int64_t k = 1; k <= s.ia.extent(); ++k) {
        m.ia(k) = s.ia(k);
    }
    return m;
}

// The system assembled in solver_gmres (a, ja, ia of its neq rows).
inline Csr assembled()
{
    const SolverGmres& g = solver_gmres;
    Csr m;
    m.n = g.neq;
    m.a.allocate(g.nnz);
    m.ja.allocate(g.nnz);
    m.ia.allocate(g.neq + 1);
    for (int k = 1; k <= g.nnz; ++k) {
        m.a(k) = g.a(k);
        m.ja(k) = g.ja(k);
    }
    for (int i = 1; i <= g.neq + 1; ++i) {
        m.ia(i) = g.ia(i);
    }
    return m;
}

// The whole-grid pattern of an nx x ny x nz grid whose cells `inactive` are
// outside the system, left in solver_gmres (ia, ja, nnz, neq). Resets the modules.
inline void grid_pattern(int nx, int ny, int nz, const std::vector<int>& inactive = {})
{
    reset_modules();
    ASSERT_TRUE(make_mesh(nx, ny, nz));
    number_active(inactive);
    set_neighbors();
    ASSERT_EQ(ldiaja(), 0);
    solver_gmres.neq = 2 * mesh.nact;
}

// The grid pattern of solver_gmres with random values in -1..1, a diagonal
// that dominates its row by `margin` (0 or less: no dominance) and a share
// `zeros` of off-diagonal entries set exactly to 0.
inline Csr random_values(unsigned seed, double margin = 1.0, double zeros = 0.0)
{
    const SolverGmres& g = solver_gmres;
    Csr m;
    m.n = g.neq;
    m.a.allocate(g.nnz);
    m.ja.allocate(g.nnz);
    m.ia.allocate(m.n + 1);
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::uniform_real_distribution<double> z(0.0, 1.0);
    for (int i = 1; i <= m.n + 1; ++i) {
        m.ia(i) = g.ia(i);
    }
    for (int i = 1; i <= m.n; ++i) {
        double off = 0.0;
        for (int k = g.ia(i); k < g.ia(i + 1); ++k) {
            m.ja(k) = g.ja(k);
            m.a(k) = z(gen) < zeros ? 0.0 : u(gen);
            if (g.ja(k) != i) {
                off += std::abs(m.a(k));
            }
        }
        if (margin > 0.0) {
            // The diagonal is the first entry of every row of the pattern.
            m.a(g.ia(i)) = (off + margin) * (u(gen) < 0.0 ? -1.0 : 1.0);
        }
    }
    return m;
}

inline Eigen::SparseMatrix<double> to_eigen(const Csr& m)
{
    std::vector<Eigen::Triplet<double>> t;
    for (int i = 1; i <= m.n; ++i) {
        for (int k = m.ia(i); k < m.ia(i + 1); ++k) {
            t.emplace_back(i - 1, m.ja(k) - 1, m.a(k));
        }
    }
    Eigen::SparseMatrix<double> s(m.n, m.n);
    s.setFromTriplets(t.begin(), t.end());
    return s;
}

inline Eigen::VectorXd to_eigen(const Array1<double>& v)
{
    Eigen::VectorXd e(v.extent());
    for (std::int64_t i = 1; i <= v.extent(); ++i) {
        e(i - 1) = v(i);
    }
    return e;
}

inline Array1<double> from_eigen(const Eigen::VectorXd& e)
{
    Array1<double> v(e.size());
    for (std::int64_t i = 1; i <= v.extent(); ++i) {
        v(i) = e(i - 1);
    }
    return v;
}

// Factor storage of nnz_ilu entries, as the set-up allocates it.
struct Factors {
    Array1<double> alu;
    Array1<int> jalu, iustart;

    Factors(int n, std::int64_t nnz_ilu) : alu(nnz_ilu + 1), jalu(nnz_ilu + 1), iustart(n) {}

    // The factors as dense L (unit diagonal) and U.
    void dense(int n, Eigen::MatrixXd& l, Eigen::MatrixXd& u) const
    {
        l = Eigen::MatrixXd::Identity(n, n);
        u = Eigen::MatrixXd::Zero(n, n);
        for (int i = 1; i <= n; ++i) {
            u(i - 1, i - 1) = 1.0 / alu(i);
            for (int k = jalu(i); k < iustart(i); ++k) {
                l(i - 1, jalu(k) - 1) = alu(k);
            }
            for (int k = iustart(i); k < jalu(i + 1); ++k) {
                u(i - 1, jalu(k) - 1) = alu(k);
            }
        }
    }
};

}  // namespace vk::test
