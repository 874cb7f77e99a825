// Restarted GMRES and the products it is built on: solutions against a
// direct sparse solve, the restart and the iteration limit at the end of a
// cycle, the stopping floor, the progress lines and a failed allocation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <Eigen/SparseLU>

#include "equations/formeq_csr.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "solvers/csr_ops.h"
#include "solvers/fill_stor.h"
#include "solvers/gmres.h"
#include "solvers/iluk.h"
#include "solvers/ilut.h"
#include "solvers/scaling.h"
#include "tests/solvers/csr_fixture.h"
#include "tests/solvers/newton_states.h"
#include "tests/support/capture.h"
#include "tests/support/errflags.h"
#include "tests/support/flow_grid.h"

namespace vk {
namespace {

using test::Csr;
using test::Factors;

// Factors that apply the identity: no preconditioning.
Factors identity(int n)
{
    // Row i has its L part from jalu(i) up to iustart(i) and its U part from there up to jalu(i +
    // 1). With all of them at n + 2, the first place after the diagonal block, both parts are
    // empty and only the inverse pivots of 1 act.
    Factors f(n, n);
    for (int i = 1; i <= n; ++i) {
        f.alu(i) = 1.0;
        f.iustart(i) = n + 2;
    }
    // Runs to n + 1 because the end of row n is read from jalu(n + 1).
    for (int i = 1; i <= n + 1; ++i) {
        f.jalu(i) = n + 2;
    }
    return f;
}

// The tridiagonal matrix with 2 on the diagonal and -1 beside it, the diagonal entry first in each
// row. For n = 3 the second row is (2, 2.0), (1, -1.0), (3, -1.0); the end rows have one
// neighbour.
Csr laplacian(int n)
{
    test::Rows rows;
    for (int i = 1; i <= n; ++i) {
        std::vector<std::pair<int, double>> r = {{i, 2.0}};
        if (i > 1) {
            r.emplace_back(i - 1, -1.0);
        }
        if (i < n) {
            r.emplace_back(i + 1, -1.0);
        }
        rows.push_back(r);
    }
    return test::csr(rows);
}

// The -9 values are none that a solve should give, so an output gmres fails to set cannot pass for
// a result.
struct Result {
    int status = -9, iters = -9;
    double relres = -9.0;
    Array1<double> x;
};

// Solves from a zero guess on a copy of b, since gmres overwrites its right side and the tests
// need b again for the true residual.
Result solve(const Csr& m, const Factors& f, const Array1<double>& b, int nsave, double eps, int maxit)
{
    Result r;
    r.x.allocate(m.n);
    Array1<double> work(m.n);
    for (int i = 1; i <= m.n; ++i) {
        work(i) = b(i);
    }
    gmres(m.n, nsave, work, r.x, eps, maxit, m.a, m.ja, m.ia, f.alu, f.jalu, f.iustart, r.status, &r.iters,
          &r.relres);
    return r;
}

// Entries lie between -scale and scale and repeat for the same seed. The standard fixes the
// generator's numbers but not the distribution's, so a test should not depend on particular
// entries across standard libraries.
Array1<double> random_vector(int n, unsigned seed, double scale = 1.0)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    Array1<double> v(n);
    for (int i = 1; i <= n; ++i) {
        v(i) = scale * u(gen);
    }
    return v;
}

// The print level goes back to 0 on both sides of each test, because one test raises it and the
// others expect no progress lines.
class Gmres : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::reset_modules();
        prt.iprtlev = 0;
    }
    void TearDown() override
    {
        test::reset_modules();
        prt.iprtlev = 0;
    }
};

TEST_F(Gmres, SolvesGridSystemsToTheToleranceOfADirectSolve)
{
    test::grid_pattern(4, 3, 5, {1, 17, 18, 40});
    const Csr m = test::random_values(21, 0.1);
    const Eigen::SparseMatrix<double> a = test::to_eigen(m);
    const Array1<double> b = random_vector(m.n, 4);
    Eigen::SparseLU<Eigen::SparseMatrix<double>> lu(a);
    ASSERT_EQ(lu.info(), Eigen::Success);
    const Eigen::VectorXd xd = lu.solve(test::to_eigen(b));

    const SolverGmres& s = solver_gmres;
    // kind 0 is ILUT with 5 entries a side; kinds 1 and 2 are ILU(0) and ILU(1), hence the level
    // kind - 1. The factor 11 is 2*5 + 1.
    for (int kind = 0; kind < 3; ++kind) {
        const double eps = 1e-10;
        int ierr = 99;
        std::int64_t nnz_ilu = static_cast<std::int64_t>(m.n) * 11;
        if (kind > 0) {
            fill_stor(m.n, s.ja, s.ia, kind - 1, nnz_ilu);
        }
        Factors f(m.n, nnz_ilu);
        if (kind == 0) {
            ilut(m.n, m.a, m.ja, m.ia, 5, 1e-3, f.alu, f.jalu, f.iustart, ierr);
        } else {
            iluk(m.n, m.a, m.ja, m.ia, kind - 1, f.alu, f.jalu, f.iustart, ierr);
        }
        ASSERT_EQ(ierr, 0);
        const Result r = solve(m, f, b, 30, eps, 300);
        EXPECT_EQ(r.status, 0) << kind;
        EXPECT_GT(r.iters, 0);
        const Eigen::VectorXd x = test::to_eigen(r.x);
        const Eigen::VectorXd bd = test::to_eigen(b);
        // Recomputed from x and the matrix, independently of the solver's recurrence. Dividing by
        // the norm of b matches relres because the zero guess makes b the first residual.
        const double res = (a * x - bd).norm() / bd.norm();
        EXPECT_LT(res, 10 * eps) << kind;
        // The solver compares rho with eps*r0 and divides by r0 separately, so the quotient may
        // round to just above eps.
        EXPECT_LE(r.relres, eps * (1 + 1e-12)) << kind;
        EXPECT_NEAR(res, r.relres, 0.1 * eps) << "the estimate is the residual norm";
        // The error may exceed the residual by up to the condition number, so this bound is 1000
        // times looser than eps.
        EXPECT_LT((x - xd).norm(), 1e-7 * xd.norm()) << kind;
    }
}

TEST_F(Gmres, SolvesNewtonSystemsOfRealStatesToTheToleranceAsked)
{
    using namespace test::states;
    const NewtonState states[] = {
        {"liquid box", liquid_box}, {"boiling box", boiling_box}, {"radial well", radial_well}};
    const struct {
        const char* what;
        int type, lfil;
    } preconds[] = {{"ILUT(5)", 1, 5}, {"ILU(0)", 2, 0}, {"ILU(1)", 2, 1}};
    for (const NewtonState& st : states) {
        st.build();
        formeq_csr();
        ASSERT_TRUE(test::set_errflags().empty()) << st.what;
        const Csr raw = test::assembled();

        // Scaled as the solve driver scales it: rows, then columns.
        const int n = raw.n;
        Array1<double> rowsc(n), colsc(n), a2(raw.a.extent());
        Array1<int> ja2(raw.ja.extent()), ia2(n + 1);
        // The copy supplies n and arrays of the right size; scale_cols then writes the scaled
        // matrix over them.
        Csr sc = test::copy(raw);
        int ierr = -1;
        // The two scalings are chained: the rows go from raw into a2, and the columns from a2 into
        // sc, so the second call needs the output of the first.
        scale_rows(n, 1, 2, raw.a, raw.ja, raw.ia, rowsc, a2, ja2, ia2, ierr);
        ASSERT_EQ(ierr, 0) << st.what;
        scale_cols(n, 1, 2, a2, ja2, ia2, colsc, sc.a, sc.ja, sc.ia, ierr);
        ASSERT_EQ(ierr, 0) << st.what;
        Array1<double> w(n);
        for (int i = 1; i <= n; ++i) {
            // Only the row factors touch the right side. The column factors change the unknowns
            // instead, so both solutions below are compared in scaled unknowns and never scaled
            // back.
            w(i) = rowsc(i) * solver_gmres.rhs(i);
        }
        const Eigen::SparseMatrix<double> as = test::to_eigen(sc);
        const Eigen::VectorXd ws = test::to_eigen(w);
        // The direct solve of the scaled system (unscaled, the energy rows
        // outweigh the mass rows by far and its own error shows) and the
        // condition number of the scaled matrix.
        Eigen::SparseLU<Eigen::SparseMatrix<double>> lu(as);
        ASSERT_EQ(lu.info(), Eigen::Success) << st.what;
        const Eigen::VectorXd xd = lu.solve(ws);
        const Eigen::MatrixXd dense_as = Eigen::MatrixXd(as);
        const Eigen::JacobiSVD<Eigen::MatrixXd> svd(dense_as);
        // Eigen gives the singular values in decreasing order, so the first over the last is the
        // condition number. The decomposition needs the dense copy of the matrix.
        const double kappa = svd.singularValues()(0) / svd.singularValues()(n - 1);

        for (const auto& pc : preconds) {
            std::int64_t nnz_ilu = static_cast<std::int64_t>(n) * (2 * pc.lfil + 1);
            if (pc.type == 2) {
                fill_stor(n, sc.ja, sc.ia, pc.lfil, nnz_ilu);
            }
            Factors f(n, nnz_ilu);
            if (pc.type == 1) {
                ilut(n, sc.a, sc.ja, sc.ia, pc.lfil, 1e-3, f.alu, f.jalu, f.iustart, ierr);
            } else {
                iluk(n, sc.a, sc.ja, sc.ia, pc.lfil, f.alu, f.jalu, f.iustart, ierr);
            }
            ASSERT_EQ(ierr, 0) << st.what << " " << pc.what;
            for (double eps : {1e-6, 1e-10}) {
                const Result r = solve(sc, f, w, 30, eps, 500);
                const std::string where = std::string(st.what) + " " + pc.what + " eps " + std::to_string(eps);
                EXPECT_EQ(r.status, 0) << where;
                EXPECT_LE(r.relres, eps * (1 + 1e-12)) << where;
                // The estimate is the true residual of the scaled system.
                const Eigen::VectorXd xs = test::to_eigen(r.x);
                const double res = (as * xs - ws).norm() / ws.norm();
                // The small absolute term leaves room for rounding in the recomputed residual,
                // which does not shrink with eps.
                EXPECT_LT(res, 1.01 * eps + 1e-14) << where;
                // Against the direct solve, within the bound that the residual
                // and the condition number set.
                const double err = (xs - xd).norm() / xd.norm();
                // The relative error is at most the condition number times the relative residual:
                // with kappa 1e4 and a residual of 1e-10, up to 1e-6 is allowed.
                EXPECT_LT(err, kappa * res) << where;
            }
        }
    }
}

TEST_F(Gmres, AZeroRightSideReturnsAtOnce)
{
    test::grid_pattern(2, 1, 2);
    const Csr m = test::random_values(2);
    const Factors f = identity(m.n);
    Array1<double> zero(m.n);
    const Result r = solve(m, f, zero, 5, 1e-10, 100);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.iters, 0);
    // relres keeps its starting value of 1, as there is no ratio to a first norm of zero.
    EXPECT_EQ(r.relres, 1.0);
    for (int i = 1; i <= m.n; ++i) {
        EXPECT_EQ(r.x(i), 0.0);
    }
}

TEST_F(Gmres, AnExactlySingularOperatorIsNotReportedConverged)
{
    // A*b = 0: the first direction has no image, both rotation entries are 0.
    const Csr m = test::csr({{{1, 1.0}, {2, 1.0}}, {{1, 1.0}, {2, 1.0}}});
    Array1<double> b(2);
    b(1) = 1.0;
    b(2) = -1.0;
    // The product is exactly zero, so the residual estimate falls to 0 and would look converged.
    // The back substitution then gives 0/0, and the check for finite values returns status 1
    // before x is touched.
    const Result r = solve(m, identity(2), b, 5, 1e-10, 100);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.x(1), 0.0);
    EXPECT_EQ(r.x(2), 0.0);
}

TEST_F(Gmres, TheLimitIsTestedAtTheEndOfACycle)
{
    // The unpreconditioned Laplacian of 400 points is far from converged
    // after 120 iterations.
    const Csr m = laplacian(400);
    const Factors f = identity(m.n);
    const Array1<double> b = random_vector(m.n, 9);
    // The count stops at the first whole cycle that reaches the limit: with length 30 and limit
    // 100 it passes 30, 60 and 90 and ends at 120, while a limit of 90 is met exactly. Length 7
    // with limit 1 still runs all 7.
    const struct {
        int nsave, maxit, iters;
    } cases[] = {{30, 100, 120}, {30, 90, 90}, {1, 7, 7}, {7, 1, 7}};
    for (const auto& c : cases) {
        const Result r = solve(m, f, b, c.nsave, 1e-14, c.maxit);
        EXPECT_EQ(r.status, 1) << c.nsave << " " << c.maxit;
        EXPECT_EQ(r.iters, c.iters) << c.nsave << " " << c.maxit;
        // The two bounds together say that the solve made progress but stopped on the limit and
        // not on the tolerance.
        EXPECT_GT(r.relres, 1e-14);
        EXPECT_LT(r.relres, 1.0);
    }
}

TEST_F(Gmres, RestartsReachTheSolutionAndAConvergedCycleBeyondTheLimitCounts)
{
    test::grid_pattern(3, 2, 3);
    Csr m = test::random_values(8, 2.0);  // strongly diagonal: few iterations
    // A positive diagonal, so that even one direction per cycle makes progress.
    for (int i = 1; i <= m.n; ++i) {
        // The first stored entry of a row is its diagonal. The whole row changes sign, which keeps
        // its dominance; b and the direct solution are made afterwards, so they belong to the
        // changed matrix.
        if (m.a(m.ia(i)) < 0.0) {
            for (int k = m.ia(i); k < m.ia(i + 1); ++k) {
                m.a(k) = -m.a(k);
            }
        }
    }
    const Factors f = identity(m.n);
    const Array1<double> b = random_vector(m.n, 3);
    const Eigen::VectorXd xd = Eigen::SparseLU<Eigen::SparseMatrix<double>>(test::to_eigen(m)).solve(test::to_eigen(b));

    // Restart length 1: one iteration per cycle, rebuilt residuals in between.
    const Result one = solve(m, f, b, 1, 1e-10, 1000);
    EXPECT_EQ(one.status, 0);
    EXPECT_GT(one.iters, 5);
    EXPECT_LT((test::to_eigen(one.x) - xd).norm(), 1e-8 * xd.norm());

    // Converging within the cycle that passes a limit of 1.
    const Result late = solve(m, f, b, 50, 1e-10, 1);
    EXPECT_EQ(late.status, 0);
    EXPECT_GT(late.iters, 1);
    EXPECT_LT((test::to_eigen(late.x) - xd).norm(), 1e-8 * xd.norm());
}

TEST_F(Gmres, AResidualBelowTheFloorConvergesWhateverTheTolerance)
{
    test::grid_pattern(2, 2, 1);
    const Csr m = test::random_values(4);
    const Factors f = identity(m.n);
    // With entries below 1e-17 the norm starts under the absolute floor of 1e-16, while eps times
    // that norm is far too small to be reached. The floor is tested only after an iteration, which
    // is why the count is 1 and not 0.
    const Array1<double> b = random_vector(m.n, 5, 1e-17);
    const Result r = solve(m, f, b, 10, 1e-300, 100);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.iters, 1);
}

TEST_F(Gmres, ProgressLinesAtPrintLevelTwoOnly)
{
    const Csr m = test::csr({{{1, 2.0}}, {{2, 4.0}}});
    const Factors f = identity(2);
    Array1<double> b(2);
    // b is 3 times the first unit vector, which the diagonal matrix only stretches. One direction
    // therefore solves the system exactly, and the second norm printed is a true zero.
    b(1) = 3.0;
    for (int level = 1; level <= 2; ++level) {
        prt.iprtlev = level;
        const std::string out = test::terminal_output([&] { solve(m, f, b, 5, 1e-10, 100); });
        if (level == 1) {
            EXPECT_EQ(out, "");
        } else {
            EXPECT_EQ(out,
                      "     GMRES:\n"
                      "     Iteration    0; Norm of residual ....  3.00000E+00\n"
                      "     Iteration    1; Norm of residual ....  0.00000E+00\n");
        }
    }
}

TEST_F(Gmres, AFailedAllocationLeavesTheGuessAndDefinedOutputs)
{
    const Csr m = laplacian(5);
    const Factors f = identity(5);
    Array1<double> b = random_vector(5, 1);
    Array1<double> x(5);
    // A guess other than zero lets the test tell an untouched x from one that was cleared.
    x.fill(0.5);
    int status = -9, iters = -9;
    double relres = -9.0;
    const std::string out = test::terminal_output([&] {
        // Armed just around the call, after b and x are made, so that the failure falls on the
        // solver's storage.
        alloc_test::arm(1);
        gmres(5, 3, b, x, 1e-10, 100, m.a, m.ja, m.ia, f.alu, f.jalu, f.iustart, status, &iters, &relres);
        alloc_test::arm(0);
    });
    EXPECT_EQ(out, " Array allocation failed: gmres\n");
    EXPECT_EQ(test::set_errflags(), std::vector<int>{196});
    // The failure is told by flag 196 and the message; status comes back 0, so a caller cannot
    // learn of it from status alone.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(iters, 0);
    EXPECT_EQ(relres, 1.0);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(x(i), 0.5);
    }
}

TEST_F(Gmres, FactorSolveInPlaceAndProduct)
{
    test::grid_pattern(3, 1, 3, {5});
    const Csr m = test::random_values(6, 0.5);
    // The factor 7 is 2*3 + 1 for the ILUT limit of 3 used below.
    Factors f(m.n, static_cast<std::int64_t>(m.n) * 7);
    int ierr = 99;
    ilut(m.n, m.a, m.ja, m.ia, 3, 1e-2, f.alu, f.jalu, f.iustart, ierr);
    ASSERT_EQ(ierr, 0);
    Eigen::MatrixXd l, u;
    f.dense(m.n, l, u);
    const Array1<double> v = random_vector(m.n, 7);
    // The reference solves with the unit lower factor first and the upper factor second, on dense
    // copies of the same factors.
    const Eigen::VectorXd expect = u.triangularView<Eigen::Upper>().solve(
        l.triangularView<Eigen::UnitLower>().solve(test::to_eigen(v)));
    Array1<double> out(m.n);
    ilu_solve(v, out, f.alu, f.jalu, f.iustart, m.n);
    Array1<double> same = test::from_eigen(test::to_eigen(v));
    // Input and output are the same array here, as a caller may pass them; each entry must be read
    // before it is overwritten.
    ilu_solve(same, same, f.alu, f.jalu, f.iustart, m.n);
    for (int i = 1; i <= m.n; ++i) {
        // The dense solve may sum in another order, so it is compared within a tolerance, whereas
        // the in-place result must equal the separate one exactly. expect counts from 0.
        EXPECT_NEAR(out(i), expect(i - 1), 1e-12 * expect.norm());
        EXPECT_EQ(same(i), out(i));
    }
    // The product sums every row in its stored order, whatever the lengths
    // of neighbouring rows and an odd order.
    const Csr odd = test::csr({{{2, 0.3}, {1, 1.0}, {3, -2.0}}, {{2, 1.5}}, {}, {{4, 0.1}, {1, 7.0}}, {{5, 1.0}, {3, 2.0}}});
    for (const Csr* c : {&m, &odd}) {
        const Array1<double> x = random_vector(c->n, 8);
        Array1<double> y(c->n);
        csr_matvec(x, y, c->a, c->ja, c->ia, c->n);
        for (int i = 1; i <= c->n; ++i) {
            double s = 0.0;
            for (int k = c->ia(i); k < c->ia(i + 1); ++k) {
                s += c->a(k) * x(c->ja(k));
            }
            // Exact equality holds only if the product adds in stored order: the first row is
            // 0.3*x(2), then x(1), then -2*x(3).
            EXPECT_EQ(y(i), s) << "row " << i;
        }
    }
}

}  // namespace
}  // namespace vk
