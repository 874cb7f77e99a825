// The whole-grid solve of one Newton iteration: corrections against a direct
// solve of the assembled system, the solve report, the run statistics, the
// cut at the iteration limit and every failure with its flag.
#include <gtest/gtest.h>

#include <Eigen/SparseLU>

#include <cmath>
#include <string>
#include <vector>

#include "equations/formeq_csr.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/ilupc.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/source.h"
#include "solvers/fill_stor.h"
#include "solvers/gmres_asem_solve.h"
#include "tests/solvers/csr_fixture.h"
#include "tests/support/capture.h"
#include "tests/support/errflags.h"
#include "tests/support/flow_grid.h"
#include "tests/support/tmpdir.h"

namespace vk {
namespace {

// Runs gmres_asem_solve on a small flow grid and checks what it leaves in the shared model state:
// the corrections delp and delh, the iteration counts, the cut flag and its reason, the error
// flags, and the text on screen and in Calc_log. A test calls grid() first, then solver(), because
// the factor storage is sized from the pattern the grid leaves in solver_gmres; solve() then runs
// the driver and captures the screen. direct() gives independent reference corrections from a
// sparse LU. Loops that read the log close and reopen it between passes so that each comparison
// starts from an empty file.
class GmresAsemSolve : public test::TmpDirTest {
protected:
    void SetUp() override
    {
        // The base set-up runs before the log is opened, so Calc_log is created after the
        // temporary directory is in place.
        TmpDirTest::SetUp();
        ASSERT_EQ(fio::open(unit_log, "Calc_log", fio::Status::Replace, fio::Action::Write), 0);
        prt.iprtlev = 0;
        // These are program-wide variables that outlive a test, so counts and flags left by an
        // earlier test would otherwise enter the checks.
        run.cutflag = false;
        run.nreason.fill(0);
        run.nitgm_tot = 0;
        run.nitgm_max = 0;
    }
    void TearDown() override
    {
        prt.iprtlev = 0;
        run.cutflag = false;
        run.nreason.fill(0);
        TmpDirTest::TearDown();
        test::reset_modules();
    }

    // A 3 x 2 x 3 box of warm water, one cell outside the system, one of
    // constant value, a well; moved off its time level.
    void grid()
    {
        test::FlowGridSetup s;
        s.nx = 3;
        s.ny = 2;
        s.nz = 3;
        ASSERT_TRUE(test::make_flow_grid(s));
        for (int n = 1; n <= mesh.nxyz; ++n) {
            // Cells next to each other differ in number by 1 (x), 3 (z) or 9 (y), and none of
            // these steps is a multiple of 7 or 8, so no two neighbours start with equal pressure
            // or temperature. Cell 1 gets 1.06e7 and 75 degrees, cell 2 gets 1.12e7 and 48.
            const double p = 1.0e7 + 2e5 * ((3 * n) % 7);
            test::set_state(n, p, test::h_of_tp(p, 30.0 + 9.0 * ((5 * n) % 8)));
        }
        test::set_code(8, 11);
        test::set_code(14, -1);
        ASSERT_TRUE(test::finish_flow_grid());
        for (int n = 1; n <= mesh.nxyz; ++n) {
            // Adds 0, 3e6 or 6e6 by cell number modulo 3. It comes after finish_flow_grid so that
            // the current state differs from the one the set-up finished with, and
            // update_flow_state must follow to bring the dependent values in line.
            variables.h(n) += 3e6 * (n % 3);
        }
        ASSERT_TRUE(test::update_flow_state());
        source.qmsrc(11) = -40.0;
    }

    void solver(int ilu_type, int lfil, int maxit = 100, int nsave = 30, double tol = 1e-10)
    {
        ctl.ilu_type = ilu_type;
        ctl.lfil = lfil;
        ctl.droptol = 1e-3;
        ctl.gm_nsave = nsave;
        ctl.gm_tol = tol;
        ctl.gm_maxit = maxit;
        const SolverGmres& g = solver_gmres;
        // Room for lfil entries per row in each of L and U plus the diagonal: 34 equations with
        // lfil 5 give 34 * 11 = 374. For ilu_type 2 the count comes from fill_stor, which works on
        // the sparsity pattern.
        std::int64_t nnz_ilu = static_cast<std::int64_t>(g.neq) * (2 * lfil + 1);
        if (ilu_type == 2) {
            fill_stor(g.neq, g.ja, g.ia, lfil, nnz_ilu);
        }
        ilupc.nnz_ilu = static_cast<int>(nnz_ilu);
        // Starts at a failing value, so an allocation that never reports its status does not pass.
        int status = -1;
        alloc_ilupc(status);
        ASSERT_EQ(status, 0);
    }

    // The corrections by a direct solve of the system as assembled.
    Eigen::VectorXd direct()
    {
        // Assembles afresh from the current state, so this must be called after grid() and before
        // anything changes that state.
        formeq_csr();
        const SolverGmres& g = solver_gmres;
        const test::Csr m = test::assembled();
        Eigen::SparseLU<Eigen::SparseMatrix<double>> lu(test::to_eigen(m));
        // EXPECT rather than ASSERT, since a fatal assertion can't return from a function with a
        // result.
        EXPECT_EQ(lu.info(), Eigen::Success);
        return lu.solve(test::to_eigen(g.rhs));
    }

    std::string solve()
    {
        return test::terminal_output([] { gmres_asem_solve(); });
    }
    std::string log() { return test::file_text("Calc_log", unit_log); }

    static std::string report(int status, int iters, double relres)
    {
        return "     GMRES solver return status: " + std::to_string(status) + "; Number of iterations ... " +
               fio::format("(I4)", {iters}) + "\n     Relative norm of residual ............................. " +
               fio::format("(1P,G11.4)", {relres}) + "\n";
    }
};

TEST_F(GmresAsemSolve, CorrectionsAreTheUnscaledSolutionOfTheAssembledSystem)
{
    const struct {
        int ilu_type, lfil;
    } cases[] = {{1, 5}, {1, 1}, {2, 0}, {2, 2}};
    for (const auto& c : cases) {
        grid();
        solver(c.ilu_type, c.lfil);
        const Eigen::VectorXd x = direct();
        // The total runs on from solve to solve, so the iterations of this one are taken as a
        // difference.
        const int before = run.nitgm_tot;
        const std::string screen = solve();
        const SolverGmres& g = solver_gmres;
        const int iters = run.nitgm_tot - before;
        EXPECT_TRUE(test::set_errflags().empty());
        EXPECT_FALSE(run.cutflag);
        EXPECT_GT(iters, 0);
        // True when nitgm_max is at least iters; a larger maximum kept from an earlier case is
        // accepted too.
        EXPECT_EQ(run.nitgm_max, std::max(run.nitgm_max, iters));
        EXPECT_LE(g.gm_relres, 1e-10);
        EXPECT_EQ(screen, report(0, iters, g.gm_relres)) << c.ilu_type << " " << c.lfil;

        // Pressure and enthalpy corrections have different magnitudes, so each kind gets its own
        // scale for the tolerance. The unknowns alternate: active cell l = 1 has its pressure at
        // x(0) and its enthalpy at x(1).
        double pmax = 0.0, hmax = 0.0;
        for (int l = 1; l <= mesh.nact; ++l) {
            pmax = std::max(pmax, std::abs(x(2 * l - 2)));
            hmax = std::max(hmax, std::abs(x(2 * l - 1)));
        }
        for (int n = 1; n <= mesh.nxyz; ++n) {
            const int l = mesh.iact(n);
            // A cell without an equation has no entry in x, and its corrections must be exactly
            // zero, not just small.
            if (l == 0) {
                EXPECT_EQ(variables.delp(n), 0.0);
                EXPECT_EQ(variables.delh(n), 0.0);
                continue;
            }
            EXPECT_NEAR(variables.delp(n), x(2 * l - 2), 1e-7 * pmax) << "cell " << n;
            EXPECT_NEAR(variables.delh(n), x(2 * l - 1), 1e-7 * hmax) << "cell " << n;
        }
        // The constant-value cell is not corrected.
        EXPECT_NEAR(variables.delp(8), 0.0, 1e-9 * pmax);
        EXPECT_NEAR(variables.delh(8), 0.0, 1e-9 * hmax);
    }
    EXPECT_GT(run.nitgm_max, 0);
}

TEST_F(GmresAsemSolve, TheReportGoesToTheLogWithTheFactorCountsOfIlutAtLevelTwo)
{
    for (int ilu_type = 1; ilu_type <= 2; ++ilu_type) {
        grid();
        solver(ilu_type, 1);
        prt.iprtlev = 2;
        const int before = run.nitgm_tot;
        const std::string screen = solve();
        const std::string text = log();
        const std::string rep = report(0, run.nitgm_tot - before, solver_gmres.gm_relres);
        // The factor count adds the neq diagonal entries, stored apart, to the off-diagonal ones
        // between the first and last row pointers. With neq = 34, jalu(1) = 36 and jalu(35) = 100
        // it is 34 + 64 = 98.
        const std::string counts =
            fio::format("(5X,A,I8)", {"Number of non-zero elements in A .......... ", solver_gmres.nnz}) + "\n" +
            fio::format("(5X,A,I8)", {"Number of non-zero elements in ILU(tol) ... ",
                                      solver_gmres.neq + ilupc.jalu(solver_gmres.neq + 1) - ilupc.jalu(1)}) +
            "\n";
        EXPECT_EQ(text.find(counts) != std::string::npos, ilu_type == 1) << ilu_type;
        EXPECT_NE(text.find("     GMRES:\n"), std::string::npos);
        EXPECT_EQ(text.substr(text.size() - rep.size()), rep);
        EXPECT_NE(screen.find(rep), std::string::npos);
        fio::close(unit_log);
        ASSERT_EQ(fio::open(unit_log, "Calc_log", fio::Status::Replace, fio::Action::Write), 0);
    }
}

TEST_F(GmresAsemSolve, TheIterationLimitCutsTheStepWithZeroCorrections)
{
    for (int level = 0; level <= 1; ++level) {
        grid();
        // A tolerance of 1e-30 is out of reach in three iterations, so the limit is what ends the
        // solve.
        solver(2, 0, 3, 3, 1e-30);
        prt.iprtlev = level;
        run.cutflag = false;
        run.nreason.fill(0);
        const std::string screen = solve();
        const std::string limit =
            "*** MAXIMUM NUMBER of GMRES ITERATIONS REACHED WITHOUT CONVERGENCE, time step cut ***\n";
        EXPECT_TRUE(run.cutflag);
        EXPECT_EQ(run.nreason(21), 1);
        EXPECT_TRUE(test::set_errflags().empty());
        for (int n = 1; n <= mesh.nxyz; ++n) {
            EXPECT_EQ(variables.delp(n), 0.0);
            EXPECT_EQ(variables.delh(n), 0.0);
        }
        const std::string rep = report(1, 3, solver_gmres.gm_relres);
        // At print level 0 the limit message appears in neither place; at level 1 it follows the
        // report on screen and the error line in the log.
        EXPECT_EQ(screen, level == 0 ? rep : rep + limit);
        EXPECT_EQ(log(), rep + " Error in GMRES solving:            1\n" + (level == 0 ? "" : limit));
        fio::close(unit_log);
        ASSERT_EQ(fio::open(unit_log, "Calc_log", fio::Status::Replace, fio::Action::Write), 0);
    }
}

TEST_F(GmresAsemSolve, ARowThatIsNotANumberCutsTheStepWithZeroCorrections)
{
    // The NaN is scaled into the system like any value; GMRES then finds no
    // finite update and the step is cut, with no error flag.
    for (int ilu_type = 1; ilu_type <= 2; ++ilu_type) {
        SCOPED_TRACE(ilu_type);
        grid();
        solver(ilu_type, 1);
        // Set after grid() so that the set-up can't overwrite it.
        fdeq.dqhsrc_dp(2) = std::nan("");
        // Nonzero beforehand, so the zeros checked below prove that the failed solve wrote them.
        variables.delp.fill(5.0);
        run.cutflag = false;
        run.nreason.fill(0);
        solve();
        EXPECT_TRUE(test::set_errflags().empty()) << ::testing::PrintToString(test::set_errflags());
        EXPECT_TRUE(run.cutflag);
        EXPECT_EQ(run.nreason(21), 1);
        EXPECT_EQ(log().find("Scaling"), std::string::npos) << log();
        EXPECT_NE(log().find(" Error in GMRES solving:            1\n"), std::string::npos) << log();
        for (int n = 1; n <= mesh.nxyz; ++n) {
            EXPECT_EQ(variables.delp(n), 0.0);
            EXPECT_EQ(variables.delh(n), 0.0);
        }
        fio::close(unit_log);
        ASSERT_EQ(fio::open(unit_log, "Calc_log", fio::Status::Replace, fio::Action::Write), 0);
    }
}

TEST_F(GmresAsemSolve, FailuresBeforeTheSolveLeaveZeroCorrectionsAndTheirFlag)
{
    const struct {
        const char* what;
        int arm;            // allocation that fails, 0 none
        int lfil;
        bool dry;           // cell 1 without porosity: its mass row is zero
        int flag;
        const char* log;
        const char* screen;
    } cases[] = {
        {"zero row", 0, 1, true, 81, " *** ERROR: Scaling row no.            1\n", ""},
        {"illegal fill limit", 0, -1, false, 85, " Error in Preconditioning:           -4\n", ""},
        {"factor storage", 2, 1, false, 194, " Error in Preconditioning:           -6\n",
         " Array allocation failed: ilupc-ilut\n"},
    };
    for (const auto& c : cases) {
        grid();
        // Storage is allocated with a valid fill limit and the case's own limit is set only
        // afterwards: -1 passed here would ask for neq * (2 * -1 + 1) = -neq entries.
        solver(1, 1);
        ctl.lfil = c.lfil;
        if (c.dry) {
            // No porosity and no compressibility: nothing stores fluid.
            ic.phi_init(1) = 0.0;
            parameters.phi(1) = 0.0;
            ASSERT_TRUE(test::update_flow_state());
            // nor any flow: cell 1 keeps no face
            fdeq.trans_x(2) = 0.0;
            // A face is indexed by its higher-numbered cell. With nx = 3 and nxz = 9, cell 1 meets
            // cells 2, 10 and 4, so these three entries are all its connections.
            fdeq.trans_y(1 + mesh.nxz) = 0.0;
            fdeq.trans_z(1 + mesh.nx) = 0.0;

        }
        variables.delp.fill(5.0);
        std::string screen;
        if (c.arm > 0) {
            // Armed only around the solve, so the set-up's allocations don't count. The second
            // allocation in the solve is the factor storage; the first is the work vector, tested
            // at the end.
            alloc_test::arm(c.arm);
            screen = solve();
            alloc_test::arm(0);
        } else {
            screen = solve();
        }
        EXPECT_EQ(test::set_errflags(), std::vector<int>{c.flag}) << c.what;
        EXPECT_EQ(log(), c.log) << c.what;
        EXPECT_EQ(screen, c.screen) << c.what;
        for (int n = 1; n <= mesh.nxyz; ++n) {
            EXPECT_EQ(variables.delp(n), 0.0) << c.what;
        }
        // These failures raise an error flag instead of asking for a shorter time step.
        EXPECT_FALSE(run.cutflag);
        fio::close(unit_log);
        ASSERT_EQ(fio::open(unit_log, "Calc_log", fio::Status::Replace, fio::Action::Write), 0);
    }

    // The work vector itself: the corrections stay as they were.
    grid();
    solver(1, 1);
    variables.delp.fill(5.0);
    alloc_test::arm(1);
    const std::string screen = solve();
    alloc_test::arm(0);
    EXPECT_EQ(screen, " Array allocation failed: gmres_asem_solve\n");
    EXPECT_EQ(test::set_errflags(), std::vector<int>{195});
    // With no work vector the driver returns before it touches the corrections, unlike the
    // failures above, which zero them.
    EXPECT_EQ(variables.delp(1), 5.0);
}

}  // namespace
}  // namespace vk
