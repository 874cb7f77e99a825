// Largest changes of an iteration (earliest cell on ties, percent of the new
// value) and over a step (latest cell on ties, percent of the old value),
// and the cuts by the change limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/largest_changes.h"
#include "control/step_change_limits.h"
#include "model/controls.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "tests/properties/log_capture.h"
#include "tests/support/capture.h"
#include "tests/support/small_grid.h"

namespace vk::test {
namespace {

void set_cell(int n, double p_old, double p, double h_old, double h)
{
    variables.p_nr(n) = variables.p_n(n) = p_old;
    variables.p(n) = p;
    variables.h_nr(n) = variables.h_n(n) = h_old;
    variables.h(n) = h;
}

struct Iter {
    double dp, dp_pct, dh, dh_pct;
    int n_dp, n_dh, n_dp_pct, n_dh_pct;
};

Iter iteration_changes()
{
    Iter r{};
    largest_changes(r.dp, r.dp_pct, r.dh, r.dh_pct, r.n_dp, r.n_dh, r.n_dp_pct, r.n_dh_pct);
    return r;
}

class LargestChangesTest : public ::testing::Test {
protected:
    void TearDown() override { reset_modules(); }
};

TEST_F(LargestChangesTest, SignedLargestOfTheSolvedCellsEarliestOnTies)
{
    make_small_grid(4, 1, 1);
    // Cell 3 is a constant-value cell at the end of the list: not solved.
    mesh.nodelist(1) = 2;
    mesh.nodelist(2) = 4;
    mesh.nodelist(3) = 1;
    mesh.nodelist(4) = 3;
    mesh.nsolve = 3;
    set_cell(2, 1e6, 1.5e6, 1e9, 1.2e9);   // +5e5 P, +2e8 H
    set_cell(4, 2e6, 1.5e6, 3e9, 2.8e9);   // -5e5 P (tie: cell 2 stays), -2e8 H
    set_cell(1, 1e7, 1.02e7, 5e8, 6.5e8);  // +2e5 P, +1.96 % of the new value; +1.5e8 H, 23.1 %
    set_cell(3, 1e6, 9e6, 1e9, 9e9);       // larger than all, not solved
    const Iter r = iteration_changes();
    EXPECT_EQ(r.dp, 5e5);
    EXPECT_EQ(r.n_dp, 2);
    EXPECT_EQ(r.dh, 2e8);
    EXPECT_EQ(r.n_dh, 2);
    // Percent of the new value: cell 4 has -5e5 / 1.5e6 = -33.3 %, cell 2 +33.3 %: tie, cell 2.
    EXPECT_DOUBLE_EQ(r.dp_pct, 100.0 * 5e5 / 1.5e6);
    EXPECT_EQ(r.n_dp_pct, 2);
    EXPECT_DOUBLE_EQ(r.dh_pct, 100.0 * 1.5e8 / 6.5e8);
    EXPECT_EQ(r.n_dh_pct, 1);


    mesh.nsolve = 1;
    const Iter one = iteration_changes();
    EXPECT_EQ(one.dp, 5e5);
    EXPECT_EQ(one.n_dh_pct, 2);
}

struct Limits {
    double dsw = 0, dp = 0, dh = 0;
    int c[9] = {};
    char letter = ' ';
};

Limits step_limits(char letter = ' ')
{
    Limits r;
    r.letter = letter;
    step_change_limits(r.dsw, r.dp, r.dh, r.c[0], r.c[1], r.c[2], r.c[3], r.c[4], r.c[5], r.c[6], r.c[7], r.c[8],
                       r.letter);
    return r;
}

class StepChangeLimitsTest : public LogTest {
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        make_small_grid(2, 2, 2);  // 8 cells, (i, k) slices j = 1, 2
        for (int j = 1; j <= 2; ++j) {
            for (int m = 1; m <= 4; ++m) {
                bc.seeping(m, j) = false;
            }
        }
        for (int n = 1; n <= 8; ++n) {
            set_cell(n, 1e7, 1e7, 1e9, 1e9);
            variables.satw(n) = variables.satw_n(n) = 1.0;
        }
        ctl.dsw_max = 0.03;
        ctl.dp_max = 10.0;
        ctl.dh_max = 5.0;
        ctl.unconfined = false;
        prt.iprtlev = 0;
        run.delt = 1000.0;
        run.cutflag = false;
        run.nreason.fill(0);
    }
    void TearDown() override
    {
        ctl.dsw_max = ctl.dp_max = ctl.dh_max = 0.0;
        ctl.unconfined = false;
        prt.iprtlev = 0;
        run.delt = 0.0;
        run.cutflag = false;
        run.nreason.fill(0);
        reset_modules();
        LogTest::TearDown();
    }
};

TEST_F(StepChangeLimitsTest, LargestOverTheStepLatestCellOnTiesPercentOfTheOldValue)
{
    set_cell(2, 1e7, 1.05e7, 1e9, 1.01e9);  // +5 % P of the old value, +1 % H
    set_cell(7, 1e7, 0.95e7, 1e9, 0.99e9);  // -5 % (tie: the later cell 7), -1 %
    variables.satw(3) = 0.99;               // -0.01
    variables.satw(6) = 1.01;               // +0.01, later: wins
    const Limits r = step_limits();
    EXPECT_DOUBLE_EQ(r.dp, -5.0);
    EXPECT_EQ((std::vector<int>{r.c[3], r.c[4], r.c[5]}), (std::vector<int>{1, 2, 2}));  // cell 7 = (1, 2, 2)
    EXPECT_DOUBLE_EQ(r.dh, -1.0);
    EXPECT_NEAR(r.dsw, 0.01, 1e-15);
    EXPECT_EQ((std::vector<int>{r.c[0], r.c[1], r.c[2]}), (std::vector<int>{2, 2, 1}));  // cell 6
    EXPECT_FALSE(run.cutflag);
    EXPECT_EQ(r.letter, ' ');
    EXPECT_EQ(run.delt, 1000.0);
}

TEST_F(StepChangeLimitsTest, CutsToTheShortestCandidateWithTheFirstReasonOnTies)
{
    // Level n: P 1e7, H 1e9, Sw 0; targets 0.03, 10 %, 5 %.
    const struct {
        const char* what;
        double satw, p, h;
        double delt;
        char letter;
        int counter;
    } cases[] = {
        {"exactly 1.1 times the target", 0.033, 1.11e7, 1.055e9, 1000.0, ' ', 0},
        {"all changes 0", 0.0, 1e7, 1e9, 1000.0, ' ', 0},
        {"pressure above the margin", 0.0, 1.2e7, 1e9, 500.0, 'P', 12},
        {"enthalpy shorter than pressure", 0.0, 1.2e7, 1.25e9, 200.0, 'H', 13},
        {"saturation and pressure alike", 0.06, 1.2e7, 1e9, 500.0, 'W', 11},
        {"pressure and enthalpy alike", 0.0, 1.2e7, 1.1e9, 500.0, 'P', 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        run.delt = 1000.0;
        run.cutflag = false;
        run.nreason.fill(0);
        set_cell(5, 1e7, c.p, 1e9, c.h);
        variables.satw_n(5) = 0.0;
        variables.satw(5) = c.satw;
        const Limits r = step_limits();
        EXPECT_DOUBLE_EQ(run.delt, c.delt);
        EXPECT_EQ(r.letter, c.letter);
        EXPECT_EQ(run.cutflag, c.letter != ' ');
        for (int k = 11; k <= 13; ++k) {
            EXPECT_EQ(run.nreason(k), k == c.counter ? 1 : 0) << k;
        }
    }
}

// A seepage cell that is not seeping and whose pressure rises past patm in
// the step is set to patm when the step ends: only its rise up to patm
// counts. Its rise past patm from a start above it, and an ordinary cell's,
// count whole.
TEST_F(StepChangeLimitsTest, ASeepageCellRisingPastTheAtmosphereCountsItsRiseUpToIt)
{
    ctl.patm = 1.01325e6;
    const struct {
        const char* what;
        int code;
        double p_n, p, dp;  // dp: the percent change that counts
        char letter;
    } cases[] = {
        {"seepage cell rising past patm", 30, 0.95e6, 1.2e6, 100.0 * (1.01325e6 - 0.95e6) / 0.95e6, ' '},
        {"code 50 alike", 50, 0.95e6, 1.2e6, 100.0 * (1.01325e6 - 0.95e6) / 0.95e6, ' '},
        {"seepage cell started above patm", 30, 1.05e6, 1.3e6, 100.0 * 0.25e6 / 1.05e6, 'P'},
        {"ordinary cell", 0, 0.95e6, 1.2e6, 100.0 * 0.25e6 / 0.95e6, 'P'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        run.delt = 1000.0;
        run.cutflag = false;
        bc.ibc(3, 1) = c.code;
        set_cell(3, c.p_n, c.p, 1e9, 1e9);
        const Limits r = step_limits();
        EXPECT_DOUBLE_EQ(r.dp, c.dp);
        EXPECT_EQ(r.letter, c.letter);
        EXPECT_EQ(run.cutflag, c.letter != ' ');
    }
    ctl.patm = 0.0;
}

TEST_F(StepChangeLimitsTest, HeldCellsAndHighPressuresDoNotLimit)
{
    // Cell 1 constant value, cell 2 seeping, cell 3 a seepage cell not seeping,
    // cell 4 inactive; cell 5 above 2e8 at the end of the step.
    bc.ibc(1, 1) = 11;
    bc.ibc(2, 1) = 30;
    bc.seeping(2, 1) = true;
    bc.ibc(3, 1) = 50;
    bc.ibc(4, 1) = -1;
    for (int n : {1, 2, 4}) {
        set_cell(n, 1e7, 5e7, 1e9, 5e9);
        variables.satw(n) = 0.0;
    }
    set_cell(5, 1.9e8, 2.01e8, 1e9, 1e9);
    variables.satw(5) = 0.0;
    Limits r = step_limits();
    EXPECT_DOUBLE_EQ(r.dp, 100.0 * 0.11e8 / 1.9e8);
    EXPECT_EQ(r.dsw, 0.0);
    EXPECT_EQ(r.dh, 0.0);
    EXPECT_EQ(run.delt, 1000.0);
    EXPECT_FALSE(run.cutflag);

    run.delt = 1000.0;
    variables.satw(3) = 0.5;  // a seepage cell that is not seeping counts
    r = step_limits();
    EXPECT_DOUBLE_EQ(r.dsw, -0.5);
    EXPECT_EQ((std::vector<int>{r.c[0], r.c[1], r.c[2]}), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(r.letter, 'W');
}

TEST_F(StepChangeLimitsTest, UnconfinedPressureChangeIsAbsolute)
{
    ctl.unconfined = true;
    ctl.dp_max = 1e5;
    set_cell(8, 1e6, 1.2e6, 1e9, 1e9);
    const Limits r = step_limits();
    EXPECT_EQ(r.dp, 2e5);
    EXPECT_EQ(run.delt, 500.0);
    EXPECT_EQ(r.letter, 'P');
}

TEST_F(StepChangeLimitsTest, MessagesAtPrintLevelOneAndTwo)
{
    prt.iprtlev = 1;
    set_cell(5, 1e7, 1.2e7, 1e9, 1.1e9);
    variables.satw(5) = 0.9;
    const std::string term = terminal_output([] { step_limits(); });
    const std::vector<std::string> want = {
        "     Time-step Saturation change of-0.1000 exceeds limit (0.0300); I,J,K:   1  2  1",
        "     Time-step Pressure  % change of    20.000 exceeds limit; I,J,K:   1  2  1",
        "     Time-step Enthalpy  % change of    10.000 exceeds limit; I,J,K:   1  2  1",
    };
    EXPECT_EQ(log_lines(), want);
    EXPECT_EQ(term, want[0] + "\n" + want[1] + "\n" + want[2] + "\n");

    ctl.unconfined = true;
    ctl.dp_max = 1e5;
    run.delt = 1000.0;
    variables.satw(5) = 1.0;
    set_cell(5, 1e6, 1.25e6, 1e9, 1e9);
    terminal_output([] { step_limits(); });
    EXPECT_EQ(log_lines(), (std::vector<std::string>{
                               "     Time-step Pressure change of 2.500E+05 (dy/cm^2) exceeds limit; I,J,K:   1  2  1"}));
}

}  // namespace
}  // namespace vk::test
