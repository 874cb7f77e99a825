// The slice solver against a dense solve of the Newton system of every node
// (tests/support/dense_newton.h): the direct solve of one slice, block SOR
// over several slices, its log lines, and the failures that leave zero
// corrections with their error flag set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "model/controls.h"
#include "model/file_units.h"
#include "model/print_controls.h"
#include "model/variables.h"
#include "solvers/ssor.h"
#include "tests/support/capture.h"
#include "tests/support/dense_newton.h"
#include "tests/support/errflags.h"
#include "tests/support/slice_grid.h"
#include "tests/support/tmpdir.h"

namespace vk::test {
namespace {

class SsorTest : public TmpDirTest {
protected:
    void SetUp() override
    {
        TmpDirTest::SetUp();
        ASSERT_EQ(fio::open(unit_log, "Calc_log", fio::Status::Replace), 0);
    }
    void TearDown() override
    {
        alloc_test::arm(0);
        reset_modules();
        ctl = Controls{};
        prt.reset();
        TmpDirTest::TearDown();
    }

    // Controls after the grid is made (which sets the step and iteration).
    static void controls(int maxit, double tol, double omega, int iprtlev)
    {
        ctl.ssor_maxit = maxit;
        ctl.ssor_tol = tol;
        ctl.ssor_omega = omega;
        prt.iprtlev = iprtlev;
        run.istep = 3;
        run.itnr = 2;
    }

    std::vector<std::string> log() { return file_lines("Calc_log", unit_log); }

    // The corrections of every node against the dense solution, relative to
    // the largest of each kind; every other cell holds 0.
    static void expect_solution(const DenseNewton& s, const std::vector<double>& d, double rtol)
    {
        ASSERT_EQ(static_cast<int>(d.size()), s.n);
        double pmax = 0.0, hmax = 0.0;
        for (int a = 0; a < s.n / 2; ++a) {
            pmax = std::max(pmax, std::abs(d[2 * a]));
            hmax = std::max(hmax, std::abs(d[2 * a + 1]));
        }
        ASSERT_GT(pmax, 0.0);
        ASSERT_GT(hmax, 0.0);
        for (int n = 1; n <= mesh.nxyz; ++n) {
            const int a = s.index[n];
            if (a == 0) {
                EXPECT_EQ(variables.delp(n), 0.0) << "cell " << n;
                EXPECT_EQ(variables.delh(n), 0.0) << "cell " << n;
                continue;
            }
            EXPECT_NEAR(variables.delp(n), d[2 * a - 2], rtol * pmax) << "cell " << n;
            EXPECT_NEAR(variables.delh(n), d[2 * a - 1], rtol * hmax) << "cell " << n;
            if (row_rule(n) != RowRule::ordinary) {
                EXPECT_EQ(variables.delp(n), 0.0) << "held pressure of cell " << n;
            }
        }
    }

    static void fill_corrections(double v)
    {
        variables.delp.fill(v);
        variables.delh.fill(v);
    }
};

const std::string kSweepOne =
    "   3  2  1 - SSOR Iteration,  relative change in P correction =   1.0000    ";

double ratio_of(const std::string& line_a) { return std::stod(line_a.substr(line_a.find('=') + 1)); }

TEST_F(SsorTest, SingleSliceEqualsTheDirectSolve)
{
    ASSERT_TRUE(make_slice_grid(1));
    controls(5, 1e-5, 1.3, 2);
    const DenseNewton s = dense_newton();
    fill_corrections(99.0);
    ssor();
    expect_solution(s, s.solve(), 1e-10);
    EXPECT_TRUE(set_errflags().empty());
    EXPECT_TRUE(log().empty()) << "a direct solve writes no line";
}

// Block Gauss-Seidel (omega 1), and over-relaxation where storage dominates
// enough for it (a short step): both meet the whole-grid solution.
TEST_F(SsorTest, SeveralSlicesConvergeToTheWholeGridSolution)
{
    for (const auto& [delt, omega] : {std::pair{1e4, 1.0}, std::pair{1e2, 1.3}}) {
        SCOPED_TRACE("delt " + std::to_string(delt) + ", omega " + std::to_string(omega));
        fio::close(unit_log);
        ASSERT_EQ(fio::open(unit_log, "Calc_log", fio::Status::Replace), 0);
        // Slice 3 has no nodes: its constant-value cells only add their inflows.
        ASSERT_TRUE(make_slice_grid(3));
        ASSERT_EQ(mesh.nnode_slice(3), 0);
        run.delt = delt;
        controls(500, 1e-10, omega, 1);
        const DenseNewton s = dense_newton();
        ssor();
        expect_solution(s, s.solve(), 1e-9);
        EXPECT_TRUE(set_errflags().empty());
        const std::vector<std::string> lines = log();
        ASSERT_GT(lines.size(), 3u);
        EXPECT_EQ(lines[0], kSweepOne);
        EXPECT_LT(ratio_of(lines.back()), 1e-10);
        for (std::size_t c = 0; c + 1 < lines.size(); ++c) {
            EXPECT_GE(ratio_of(lines[c]), 1e-10) << "sweep " << c + 1 << " had converged already";
        }
        reset_modules();
    }
}

// Held-pressure cells of every kind, their supply's heat coupled to the
// neighbours in the slice and across y faces: the corrections are those of
// the system differenced from the residuals, in one slice and in two.
TEST_F(SsorTest, HeldRowsSolveAsTheDifferencedSystem)
{
    for (const int ny : {1, 2}) {
        SCOPED_TRACE("ny " + std::to_string(ny));
        ASSERT_TRUE(make_held_grid(ny));
        controls(500, 1e-12, 1.0, 0);
        const DenseNewton d = differenced_newton();
        ssor();
        expect_solution(d, d.solve(), 1e-6);
        EXPECT_TRUE(set_errflags().empty());
        reset_modules();
    }
}

// Without y coupling the right sides stay as formed: sweep 2 repeats sweep 1
// (with omega 1 in sweep 1, whatever ssor_omega holds) and the sweeps end.
TEST_F(SsorTest, SlicesWithoutYCouplingEndAfterSweepTwo)
{
    ASSERT_TRUE(make_slice_grid(3));
    fdeq.trans_y.fill(0.0);
    fdeq.tcond_y.fill(0.0);
    controls(50, 1e-6, 1.7, 1);
    const DenseNewton s = dense_newton();
    ssor();
    expect_solution(s, s.solve(), 1e-10);
    const std::vector<std::string> lines = log();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], kSweepOne);
    EXPECT_LT(ratio_of(lines[1]), 1e-12);
    EXPECT_EQ(ctl.ssor_omega, 1.7);
}

// Line A every sweep from print level 1, line B after it at level 2, line C
// when the sweeps run out, at every level; no sweep at all leaves zeros.
TEST_F(SsorTest, LogLinesByPrintLevel)
{
    const std::string exhausted =
        "  Maximum Number,    2, of SSOR Iterations Reached Without Meeting Tolerance of  1.0000E-30";
    struct Case {
        int iprtlev, maxit;
        std::vector<char> kinds;  // 'A', 'B', 'C' in order
    };
    const Case cases[] = {
        {0, 2, {'C'}},
        {1, 2, {'A', 'A', 'C'}},
        {2, 2, {'A', 'B', 'A', 'B', 'C'}},
        {2, 0, {'C'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("print level " + std::to_string(c.iprtlev) + ", sweeps " + std::to_string(c.maxit));
        fio::close(unit_log);
        ASSERT_EQ(fio::open(unit_log, "Calc_log", fio::Status::Replace), 0);
        ASSERT_TRUE(make_slice_grid(2));
        controls(c.maxit, 1e-30, 1.3, c.iprtlev);
        ssor();
        const std::vector<std::string> lines = log();
        ASSERT_EQ(lines.size(), c.kinds.size());
        int sweep = 0;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const std::string& line = lines[l];
            if (c.kinds[l] == 'A') {
                ++sweep;
                const std::string head = "   3  2  " + std::to_string(sweep) +
                                         " - SSOR Iteration,  relative change in P correction = ";
                EXPECT_EQ(line.substr(0, head.size()), head);
                EXPECT_EQ(line.size(), head.size() + 12);
                if (sweep == 1) {
                    EXPECT_EQ(line, kSweepOne);
                }
            } else if (c.kinds[l] == 'B') {
                const std::string head = "   3  2  " + std::to_string(sweep) + " Max correction vector:  P = ";
                EXPECT_EQ(line.substr(0, head.size()), head);
                EXPECT_EQ(line.substr(head.size() + 12, 7), ";  H = ");
                EXPECT_EQ(line.size(), head.size() + 31);
                EXPECT_GT(std::stod(line.substr(head.size(), 12)), 0.0);
            } else {
                std::string want = exhausted;
                want.replace(want.find("    2"), 5, fio::format("(I5)", {c.maxit}));
                EXPECT_EQ(line, want);
            }
        }
        if (c.maxit == 0) {
            for (int n = 1; n <= mesh.nxyz; ++n) {
                ASSERT_EQ(variables.delp(n), 0.0);
                ASSERT_EQ(variables.delh(n), 0.0);
            }
        }
        EXPECT_TRUE(set_errflags().empty());
    }
}

// Every failure sets its flag and leaves every correction 0, whatever the
// corrections held before, so that the time step cannot apply stale ones.
TEST_F(SsorTest, FailuresLeaveZeroCorrections)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::string pivot_mass =
        "\n     ***** Slice solver failure: zero or non-finite pivot *****\n"
        "          SLICE    1, cell I =    1, K =    1, mass balance equation\n";
    // One cell per slice whose rows hold only its storage slopes.
    auto lone_cells = [](int ny) {
        FlowGridSetup spec;
        spec.ny = ny;
        spec.isolver = 1;
        ASSERT_TRUE(make_flow_grid(spec));
        ASSERT_TRUE(finish_flow_grid());
        fdeq.trans_y.fill(0.0);
        fdeq.tcond_y.fill(0.0);
    };
    struct Case {
        const char* name;
        std::function<void()> setup;
        int flag;
        std::string screen;
    };
    const Case cases[] = {
        {"no storage for the slices' factors",
         [] {
             ASSERT_TRUE(make_slice_grid(2));
             alloc_test::arm(1);
         },
         197, " Array allocation failed: ssor\n"},
        {"zero pivot in a slice",
         [&] {
             lone_cells(2);
             fdeq.dmstor_dp(1) = 0.0;
         },
         80, pivot_mass},
        {"no scratch for the scaling of a single slice",
         [] {
             ASSERT_TRUE(make_slice_grid(1));
             alloc_test::arm(1);
         },
         199, " Array allocation failed: formeq\n"},
        {"zero scale factor of a single slice",
         [&] {
             lone_cells(1);
             fdeq.dmstor_dp(1) = fdeq.dmstor_dh(1) = 0.0;
         },
         90, ""},
        {"NaN pivot of a single slice",
         [&] {
             lone_cells(1);
             fdeq.dmstor_dp(1) = nan;
         },
         80, pivot_mass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fio::close(unit_log);
        ASSERT_EQ(fio::open(unit_log, "Calc_log", fio::Status::Replace), 0);
        c.setup();
        controls(20, 1e-8, 1.3, 0);
        fill_corrections(5.0);
        const std::string screen = terminal_output([] { ssor(); });
        alloc_test::arm(0);
        EXPECT_EQ(set_errflags(), std::vector<int>{c.flag});
        EXPECT_EQ(screen, c.screen);
        if (c.flag == 80) {
            EXPECT_EQ(file_text("Calc_log", unit_log), c.screen) << "the pivot message goes to the log too";
        }
        for (int n = 1; n <= mesh.nxyz; ++n) {
            ASSERT_EQ(variables.delp(n), 0.0) << n;
            ASSERT_EQ(variables.delh(n), 0.0) << n;
        }
        reset_modules();
    }
}

}  // namespace
}  // namespace vk::test
