// GMRES keeps its work storage for the run and sweeps the basis fewer times
// (each daxpy of the Gram-Schmidt passes in the sweep of the next dot
// product, the sums over the basis in one sweep); the numbers must be those
// of the plain passes to the bit. The plain GMRES, with its storage made at
// every call and ddot and daxpy called in turn, is kept here as the oracle.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "model/dealloc_arr.h"
#include "model/controls.h"
#include "model/ilupc.h"
#include "model/print_controls.h"
#include "solvers/blas.h"
#include "solvers/csr_ops.h"
#include "solvers/fill_stor.h"
#include "solvers/gmres.h"
#include "solvers/iluk.h"
#include "solvers/ilut.h"
#include "tests/solvers/csr_fixture.h"
#include "tests/solvers/newton_states.h"
#include "tests/support/errflags.h"

namespace vk {
namespace {

using test::Csr;
using test::Factors;

// ------------------------------------------------ the plain GMRES
namespace plain {

// Restarted GMRES with the factors applied on the right: it solves for u in A*inv(M)*u = r and
// maps the result back with ilu_solve. b is read for the first residual, then serves as work
// vector and leaves overwritten. v[k] holds basis vector k+1, while the arrays inside count from
// 1.
void gmres(int n, int m, Array1<double>& b, Array1<double>& x, double eps, int maxit, const Csr& mat,
           const Factors& f, int& status, int& iters, double& relres)
{
    status = 0;
    iters = 0;
    relres = 1.0;
    std::vector<Array1<double>> v(m + 1);
    for (Array1<double>& col : v) {
        col.allocate(n);
    }
    Array2<double> h(m + 1, m);
    Array1<double> c(m), s(m), g(m + 1), z(n);
    csr_matvec(x, v[0], mat.a, mat.ja, mat.ia, n);
    for (int r = 1; r <= n; ++r) {
        v[0](r) = b(r) - v[0](r);
    }
    int nit = 0;
    double r0 = 0.0;
    double tau = 0.0;
    for (;;) {
        double rho = dnrm2(n, v[0].data());
        // The starting norm and the target are set in the first cycle alone, so restarts are still
        // measured against the first residual. A zero residual leaves here, ahead of the division
        // by rho.
        if (nit == 0) {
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
            ilu_solve(v[i - 1], b, f.alu, f.jalu, f.iustart, n);
            csr_matvec(b, v[i], mat.a, mat.ja, mat.ia, n);
            // Modified Gram-Schmidt: each coefficient comes from v[i] as already reduced by the
            // earlier ones. Taking all the dot products first would round differently and spoil
            // the comparison to the bit.
            for (int j = 1; j <= i; ++j) {
                h(j, i) = ddot(n, v[j - 1].data(), v[i].data());
                daxpy(n, -h(j, i), v[j - 1].data(), v[i].data());
            }
            const double t = dnrm2(n, v[i].data());
            h(i + 1, i) = t;
            // A zero norm leaves v[i] as the zero vector. The new rotation then has s = 0, so the
            // estimate drops to 0 and the cycle ends.
            if (t != 0.0) {
                for (int r = 1; r <= n; ++r) {
                    v[i](r) /= t;
                }
            }
            for (int k = 2; k <= i; ++k) {
                // The old upper entry is saved because the next line overwrites it while the line
                // after still needs it.
                const double u = h(k - 1, i);
                h(k - 1, i) = c(k - 1) * u + s(k - 1) * h(k, i);
                h(k, i) = -s(k - 1) * u + c(k - 1) * h(k, i);
            }
            // The new rotation clears the entry below the diagonal. With 3 over 4, gamma is 5, c
            // is 0.6 and s is 0.8; the diagonal becomes 5, and g(i) = 10 splits into 6 and -8, so
            // the residual estimate is 8.
            double gamma = std::sqrt(h(i, i) * h(i, i) + h(i + 1, i) * h(i + 1, i));
            // With both entries 0 this avoids 0/0 in c and s, which become 0. The estimate is then
            // 0 as well, but the back substitution divides 0 by 0 and the finite check below turns
            // that into status 1.
            if (gamma <= 0.0) {
                gamma = 2.220446049250313e-16;
            }
            c(i) = h(i, i) / gamma;
            s(i) = h(i + 1, i) / gamma;
            // g(i + 1) must be formed first, since it needs g(i) before the next line scales it.
            g(i + 1) = -s(i) * g(i);
            g(i) = c(i) * g(i);
            h(i, i) = c(i) * h(i, i) + s(i) * h(i + 1, i);
            rho = std::abs(g(i + 1));
            iters = nit;
            relres = rho / r0;
            if (rho <= tau + 1e-16) {
                break;
            }
        }
        // Back substitution over the i columns this cycle really built, which may be fewer than m.
        // The coefficients replace the rotated right side in g(1..i); g(i + 1) keeps the signed
        // residual for the restart.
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
        ilu_solve(b, z, f.alu, f.jalu, f.iustart, n);
        // The check comes before the update, so a failed cycle leaves x as the previous cycle made
        // it.
        for (int r = 1; r <= n; ++r) {
            if (!std::isfinite(z(r))) {
                status = 1;
                return;
            }
        }
        daxpy(n, 1.0, z.data(), x.data());
        // Convergence is tested ahead of the limit, so a cycle that converges past maxit still
        // returns 0. The limit is looked at only between cycles: with m = 5 and maxit = 12 the
        // count can reach 15.
        if (rho <= tau + 1e-16) {
            status = 0;
            return;
        }
        if (nit >= maxit) {
            status = 1;
            return;
        }
        // Runs the rotations backwards on the last residual entry to get the residual's
        // coordinates in the i + 1 basis vectors, which saves a product with A. For i = 1, g(1)
        // becomes -s(1)*g(2) and g(2) becomes c(1)*g(2). The solution coefficients in g are
        // overwritten, as x already has them.
        for (int j = 1; j <= i; ++j) {
            const int q = i + 2 - j;
            g(q - 1) = -s(q - 1) * g(q);
            g(q) = c(q - 1) * g(q);
        }
        // v[0] is both a term and the target of the sum, so it is scaled before the other vectors
        // are added.
        for (int r = 1; r <= n; ++r) {
            v[0](r) *= g(1);
        }
        for (int j = 2; j <= i + 1; ++j) {
            daxpy(n, g(j), v[j - 1].data(), v[0].data());
        }
    }
}

}  // namespace plain

// ------------------------------------------------ the comparison

bool same_bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Runs the library's gmres and the plain one on equal copies of a system. The modules are reset
// around each test because gmres keeps its work storage in solver_gmres, where it would outlive
// the test.
class GmresSweeps : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::reset_modules();
        prt.iprtlev = 0;
    }
    void TearDown() override { test::reset_modules(); }

    // Solves with both from x0 = 0 and expects the same status, count,
    // relative residual, solution and overwritten right side.
    static void expect_same_solve(const Csr& m, const Factors& f, const Array1<double>& rhs, int nsave,
                                  double eps, int maxit, const std::string& what)
    {
        SCOPED_TRACE(what + ", GMRES(" + std::to_string(nsave) + ") to " + std::to_string(eps));
        Array1<double> b1(m.n), b2(m.n), x1(m.n), x2(m.n);
        for (int r = 1; r <= m.n; ++r) {
            b1(r) = b2(r) = rhs(r);
        }
        // The plain solver writes all three outputs on every path, so a -9 left by gmres shows up
        // as a difference.
        int st1 = -9, it1 = -9, st2 = -9, it2 = -9;
        double rr1 = -9.0, rr2 = -9.0;
        gmres(m.n, nsave, b1, x1, eps, maxit, m.a, m.ja, m.ia, f.alu, f.jalu, f.iustart, st1, &it1, &rr1);
        plain::gmres(m.n, nsave, b2, x2, eps, maxit, m, f, st2, it2, rr2);
        EXPECT_EQ(st1, st2);
        EXPECT_EQ(it1, it2);
        // Comparing bits tells 0.0 from -0.0 and accepts a NaN that has the same bits on both
        // sides, neither of which == would do.
        EXPECT_TRUE(same_bits(rr1, rr2)) << rr1 << " " << rr2;
        int differ = 0;
        for (int r = 1; r <= m.n; ++r) {
            if (!same_bits(x1(r), x2(r)) || !same_bits(b1(r), b2(r))) {
                if (++differ <= 5) {
                    ADD_FAILURE() << "entry " << r << ": x " << x1(r) << " want " << x2(r) << ", b " << b1(r)
                                  << " want " << b2(r);
                }
            }
        }
        EXPECT_EQ(differ, 0);
    }
};

// Factors of m by ILUT (type 1) or ILU(k) (type 2).
Factors factors(const Csr& m, int type, int lfil, double droptol)
{
    // Room for lfil entries on each side of the diagonal plus one: 100 rows with lfil 5 give 1100.
    // The cast keeps the product in 64 bits. For ILU(k) fill_stor supplies the count instead.
    std::int64_t nnz_ilu = static_cast<std::int64_t>(m.n) * (2 * lfil + 1);
    if (type == 2) {
        fill_stor(m.n, m.ja, m.ia, lfil, nnz_ilu);
    }
    Factors f(m.n, nnz_ilu);
    int ierr = 99;
    if (type == 1) {
        ilut(m.n, m.a, m.ja, m.ia, lfil, droptol, f.alu, f.jalu, f.iustart, ierr);
    } else {
        iluk(m.n, m.a, m.ja, m.ia, lfil, f.alu, f.jalu, f.iustart, ierr);
    }
    // An ASSERT cannot be used here, because it returns without a value and this function must
    // return the factors.
    EXPECT_EQ(ierr, 0);
    return f;
}

// What the sweeps rest on: the reference library's dot product sums from
// the first entry to the last, and its daxpy is y + alpha*x entry by entry,
// whatever its unrolling (by 5 and by 4); a library that sums otherwise
// fails here first.
TEST_F(GmresSweeps, TheLibrarysDdotAndDaxpyComputeEntryByEntryInOrder)
{
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    // The sizes vary what is left after blocks of 5 and of 4: 7 leaves 2 and 3, 13 leaves 3 and 1,
    // 64 leaves 4 and 0, and 1 never fills a block.
    for (const int n : {1, 4, 5, 7, 13, 64, 1001}) {
        SCOPED_TRACE(n);
        std::vector<double> x(n), y(n);
        for (int k = 0; k < n; ++k) {
            // Magnitudes spread between 1e-8 and 1e8 make the rounding depend on the order of the
            // sum, so another order is likely to show in the last bits.
            x[k] = u(gen) * std::pow(10.0, 8.0 * u(gen));
            y[k] = u(gen) * std::pow(10.0, 8.0 * u(gen));
        }
        std::vector<double> y1 = y;
        daxpy(n, -0.37, x.data(), y1.data());
        const double want = ddot(n, y.data(), y1.data());
        double got = 0.0;
        std::vector<double> y2 = y;
        // One loop updates an entry and at once adds its product to the sum, the same joining of
        // daxpy and the next ddot that the sweeps rely on.
        for (int k = 0; k < n; ++k) {
            y2[k] = y2[k] + -0.37 * x[k];
            got = got + y[k] * y2[k];
        }
        EXPECT_TRUE(same_bits(got, want)) << got << " " << want;
        EXPECT_EQ(y1, y2);
    }
}

TEST_F(GmresSweeps, RandomGridSystemsGiveTheSameSolves)
{
    // This call has to come first: random_values takes no pattern argument and fills the one
    // grid_pattern set up.
    test::grid_pattern(5, 4, 3, {7, 30});
    const Csr m = test::random_values(21, 0.1);
    Array1<double> rhs(m.n);
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int r = 1; r <= m.n; ++r) {
        rhs(r) = u(gen);
    }
    const Factors f = factors(m, 1, 5, 1e-3);
    // At restart length 1 the triangular solve is a single division and each restart combines two
    // vectors. The limit of 12 is three full cycles of 4.
    const struct {
        int nsave;
        double eps;
        int maxit;
    } cases[] = {{30, 1e-10, 500}, {5, 1e-10, 500}, {1, 1e-6, 40}, {4, 1e-14, 12}};  // the last at its limit
    for (const auto& c : cases) {
        expect_same_solve(m, f, rhs, c.nsave, c.eps, c.maxit, "5x4x3");
    }
}

TEST_F(GmresSweeps, NewtonSystemsOfRealStatesGiveTheSameSolves)
{
    using namespace test::states;
    const struct {
        const char* what;
        int type, lfil;
        double droptol;
    } preconds[] = {{"ILUT(10, 1e-4)", 1, 10, 1e-4}, {"ILU(0)", 2, 0, 0.0}, {"ILU(1)", 2, 1, 0.0}};
    for (const NewtonState& st : kAllStates) {
        // build comes before scaled_system, which takes no argument and works from the state just
        // built.
        st.build();
        const Scaled s = scaled_system();
        for (const auto& pc : preconds) {
            const Factors f = factors(s.m, pc.type, pc.lfil, pc.droptol);
            const std::string what = std::string(st.what) + ", " + pc.what;
            // Going from length 30 to 3 and back makes gmres remake its storage between solves, so
            // numbers left from another shape would show in the comparison.
            expect_same_solve(s.m, f, s.w, 30, 1e-10, 1000, what);
            expect_same_solve(s.m, f, s.w, 3, 1e-10, 1000, what);  // many restarts
        }
    }
}

TEST_F(GmresSweeps, TheWorkStorageIsMadeOnceAndReleasedWithTheModule)
{
    test::grid_pattern(4, 3, 2);
    const Csr m = test::random_values(8, 0.5);
    const Factors f = factors(m, 2, 0, 0.0);
    Array1<double> rhs(m.n);
    rhs.fill(1.0);
    const SolverGmres& g = solver_gmres;
    EXPECT_FALSE(g.gm_v.allocated());

    // A second solve of the same size reuses the storage, with the numbers
    // of a first one.
    expect_same_solve(m, f, rhs, 6, 1e-10, 100, "first");
    // An unchanged address after the second solve is the evidence that the storage was not made
    // again.
    const double* basis = g.gm_v.data();
    EXPECT_EQ(g.gm_v.extent(1), m.n);
    // A restart length of 6 needs 7 basis vectors, the last being the image of the sixth, and a 7
    // by 6 Hessenberg matrix.
    EXPECT_EQ(g.gm_v.extent(2), 7);
    EXPECT_EQ(g.gm_h.extent(1), 7);
    EXPECT_EQ(g.gm_h.extent(2), 6);
    expect_same_solve(m, f, rhs, 6, 1e-10, 100, "again");
    EXPECT_EQ(g.gm_v.data(), basis);
    // Another restart length remakes it at its size.
    expect_same_solve(m, f, rhs, 4, 1e-10, 100, "shorter restart");
    EXPECT_EQ(g.gm_v.extent(2), 5);
    EXPECT_EQ(g.gm_z.extent(), m.n);

    // A failed remaking leaves none of it, with the message and flag 196.
    Array1<double> b(m.n), x(m.n);
    int status = -1;
    // Length 9 does not fit the storage made for 4, so gmres has to allocate and meets the armed
    // failure. b and x are made beforehand to keep their allocations out of it.
    alloc_test::arm(3);
    testing::internal::CaptureStdout();
    gmres(m.n, 9, b, x, 1e-10, 100, m.a, m.ja, m.ia, f.alu, f.jalu, f.iustart, status);
    const std::string screen = testing::internal::GetCapturedStdout();
    alloc_test::arm(0);
    EXPECT_NE(screen.find("Array allocation failed: gmres"), std::string::npos);
    EXPECT_EQ(test::set_errflags(), std::vector<int>{196});
    for (const bool a : {g.gm_v.allocated(), g.gm_h.allocated(), g.gm_c.allocated(), g.gm_s.allocated(),
                         g.gm_g.allocated(), g.gm_z.allocated()}) {
        EXPECT_FALSE(a);
    }
    clear_errflags();

    // The release of all arrays at the end of the run takes it too.
    expect_same_solve(m, f, rhs, 6, 1e-10, 100, "made again");
    // Without this the checks after dealloc_arr could pass on storage that was never there.
    ASSERT_TRUE(g.gm_v.allocated());
    ctl.isolver = 2;
    ASSERT_TRUE(test::alloc_modules({alloc_solver_gmres}));
    ilupc.nnz_ilu = 10;
    ASSERT_TRUE(test::alloc_modules({alloc_ilupc}));
    testing::internal::CaptureStdout();
    dealloc_arr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(run.errflag(200));
    for (const bool a : {g.gm_v.allocated(), g.gm_h.allocated(), g.gm_c.allocated(), g.gm_s.allocated(),
                         g.gm_g.allocated(), g.gm_z.allocated(), g.a.allocated()}) {
        EXPECT_FALSE(a);
    }
}

}  // namespace
}  // namespace vk
