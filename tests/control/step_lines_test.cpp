// The progress lines of a step as text, by print level, on the terminal and
// in "Calc_log".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/step_lines.h"
#include "model/controls.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "tests/properties/log_capture.h"
#include "tests/support/capture.h"
#include "tests/support/small_grid.h"

namespace vk::test {
namespace {

using Lines = std::vector<std::string>;

// Sets up a grid of two cells with one finished step, whose changes are held in chg. The tests
// vary the print level, the time unit and the unconfined switch and compare what reaches the log
// and the terminal.
class StepLinesTest : public LogTest {
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        // The grid has to exist before the values of cell 2 are assigned below.
        make_small_grid(2, 1, 1);
        run.istep = 1;
        run.itnr = 3;
        run.delt = 1000.0;
        run.simtime = 1000.0;
        // Three positions: the letter of the step length control, the letter of a cut (blank
        // without one) and the letter of the convergence criterion.
        run.stepcode = "X R";
        run.convlabel = "Residuals    ";
        run.nphchg_step = 0;
        ctl.itunit = 1;
        ctl.unconfined = false;
        prt.iprtlev = 0;
        // Over the step: cell 2 changed by +2.5 % in P (2.5e5), -1.25 % in H.
        variables.p_n(2) = 1e7;
        // These values and the percentages in chg must agree: 1.025e7 against 1e7 is +2.5 %, and
        // 9.875e8 against 1e9 is -1.25 %. At print level 2 the absolute differences are worked out
        // from these arrays at the cells named in chg.
        variables.p(2) = 1.025e7;
        variables.h_n(2) = 1e9;
        variables.h(2) = 9.875e8;
        chg.dsw = 0.0125;
        chg.dp = 2.5;
        chg.dh = -1.25;
        chg.c_sw = chg.c_p = chg.c_h = CellIjk{2, 1, 1};
    }
    void TearDown() override
    {
        // The run state, controls and print level are global and would otherwise carry over into
        // the next test.
        run.istep = run.itnr = 0;
        run.delt = run.simtime = 0.0;
        run.stepcode = "   ";
        run.nphchg_step = 0;
        ctl.itunit = 1;
        ctl.unconfined = false;
        prt.iprtlev = 0;
        reset_modules();
        LogTest::TearDown();
    }
    StepChanges chg;
};

// Calls every writer in the order of a step. The log receives the compact line alone; the terminal
// gets the opening line and the two closing ones. The iteration, residual and saturation writers
// stay silent at this level, even though chg has a positive saturation change.
TEST_F(StepLinesTest, PrintLevelZeroWritesOneCompactLinePerStep)
{
    const std::string term = terminal_output([&] {
        write_begin_line();
        write_iteration_header();
        write_change_lines(IterationChanges{});
        write_residual_line();
        write_step_summary(chg, 0);
        write_saturation_lines(chg, 0.0);
        write_step_completed();
    });
    EXPECT_EQ(log_lines(), (Lines{"    1 Time Step Length (s): 1.000E+03 Time:  1000.      3 NR iter X-cntl R-cnvrg;"}));
    EXPECT_EQ(split_lines(term), (Lines{"",
                                  "--- Begin Time Step No.     1 ---  Time Step Length:  1000.00     (s)",
                                  "   1                         Time Step Length:  1000.00     (s)",
                                  "Step Number    1 completed; Simulation time ....................  1000.00     (s)"}));
}

// The tail appears as soon as there is a phase change or a cut. A cut without phase changes
// therefore still prints " 0 PhsChg;" before its own part, while a step with neither ends after
// the convergence letter.
TEST_F(StepLinesTest, CompactLineGoesOnWithPhaseChangesAndCuts)
{
    const struct {
        int nphchg, ncut;
        char cut;
        const char* tail;
    } cases[] = {
        {2, 0, ' ', " 2 PhsChg;"},
        {2, 1, 'I', " 2 PhsChg; 1 cut-I"},
        {0, 3, 'T', " 0 PhsChg; 3 cut-T"},
    };
    for (const auto& c : cases) {
        run.nphchg_step = c.nphchg;
        run.stepcode[1] = c.cut;
        write_step_summary(chg, c.ncut);
        // log_lines() gives only what was written since its last call, so each pass sees a single
        // line.
        EXPECT_EQ(log_lines(),
                  (Lines{std::string("    1 Time Step Length (s): 1.000E+03 Time:  1000.      3 NR iter X-cntl "
                                     "R-cnvrg;") +
                         c.tail}));
    }
    // Years: every time converted, with its unit.
    ctl.itunit = 2;
    run.delt = 31557600.0;
    run.simtime = 2.0 * 31557600.0;
    run.nphchg_step = 0;
    // The cut letter is still 'T' from the last case above, but with a cut count of 0 neither it
    // nor the tail is printed.
    write_step_summary(chg, 0);
    EXPECT_EQ(log_lines(), (Lines{"    1 Time Step Length (yr):  1.00     Time:  2.000      3 NR iter X-cntl R-cnvrg;"}));
    const std::string term = terminal_output([] { write_step_completed(); });
    EXPECT_EQ(split_lines(term), (Lines{"   1                         Time Step Length:  1.00000     (yr)",
                                  "Step Number    1 completed; Simulation time ....................  2.00000     (yr)"}));
    // Any other time unit: no compact line.
    ctl.itunit = 3;
    write_step_summary(chg, 0);
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(StepLinesTest, PrintLevelOneIterationAndStepLines)
{
    prt.iprtlev = 1;
    IterationChanges it;
    // P and H changes are given different cells, as are the two residuals below, so a line that
    // mixes up the cells would be noticed.
    it.dp = -2.5e4;
    it.dp_pct = -0.25;
    it.dh = 3e6;
    it.dh_pct = 0.3;
    it.c_dp = it.c_dp_pct = CellIjk{1, 1, 1};
    it.c_dh = it.c_dh_pct = CellIjk{2, 1, 1};
    run.resm_max = -1.5e-9;
    run.resm_i = 1, run.resm_j = 1, run.resm_k = 1;
    run.rese_max = 2.25e-3;
    run.rese_i = 2, run.rese_j = 1, run.rese_k = 1;
    const std::string term = terminal_output([&] {
        write_begin_line();
        write_iteration_header();
        write_change_lines(it);
        write_residual_line();
        write_step_summary(chg, 0);
        write_saturation_lines(chg, 12.5);
        write_step_completed();
    });
    // Kept in a variable because a second call would no longer return these lines, and one of them
    // is compared with the terminal below.
    const Lines log = log_lines();
    EXPECT_EQ(log, (Lines{
                       "",
                       "--- Begin Time Step No.     1 ---  Time Step Length:  1000.00     (s)",
                       "",
                       "          Newton-Raphson Iteration  3",
                       "   1  3 Max Diff:  -2.500E+04 in P at    1   1   1;   3.000E+06 in H at    2   1   1",
                       "   1  3 Max %diff:  -0.250     in P at    1   1   1;  0.300     in H at    2   1   1",
                       "   1  3 Max Resid: -1.50E-09 g/s-cm^3 at   1   1   1;   2.25E-03 erg/s-cm^3 at   2   1   1",
                       "   1    Convergence: criterion met- Residuals    ;  3 NR iters;  0 nodes changed to/from 2-phase",
                       "   1    Max % change in P =      2.500;  Max % change in H =     -1.250",
                       "   1    Max Saturation change:  0.0125;  Steam in region:  12.50     (g)",
                       "Step Number    1 completed; Simulation time ....................  1000.00     (s)",
                   }));
    const Lines t = split_lines(term);
    // The size is asserted first because the next lines index into the vector. The terminal shows
    // a shorter iteration heading than the log.
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[2], "          N-R Iteration  3");
    EXPECT_EQ(t[3], log[7]);  // the convergence line; the change over the step stays in the log

    // Unconfined: absolute pressure changes in both lines.
    ctl.unconfined = true;
    run.convlabel = "AbsChgP,%ChgH";
    // In an unconfined run dp holds an absolute pressure change, 2.5e5, instead of the percentage
    // 2.5 set in SetUp. The second iteration line likewise repeats the absolute P change and
    // leaves dp_pct unused, while H stays in percent.
    chg.dp = 2.5e5;
    terminal_output([&] {
        write_change_lines(it);
        write_step_summary(chg, 0);
    });
    EXPECT_EQ(log_lines(), (Lines{
                               "   1  3 Max Diff:  -2.500E+04 in P at    1   1   1;   3.000E+06 in H at    2   1   1",
                               "   1  3 Max Diff:  -2.500E+04 in P at    1   1   1;  0.300    % in H at    2   1   1",
                               "   1    Convergence: criterion met- AbsChgP,%ChgH;  3 NR iters;  0 nodes changed to/from 2-phase",
                               "   1    Max change in P =  2.5000E+05;  Max % change in H =     -1.250",
                           }));
}

// At this level P and H get a line each with the absolute change and its cell, and the steam mass
// moves to a line of its own. The terminal repeats only the convergence and change lines, not
// those on saturation and steam.
TEST_F(StepLinesTest, PrintLevelTwoShowsTheCellsOfTheChanges)
{
    prt.iprtlev = 2;
    const std::string term = terminal_output([&] {
        write_step_summary(chg, 0);
        write_saturation_lines(chg, 12.5);
    });
    const Lines want = {
        "   1    Convergence: criterion met- Residuals    ;  3 NR iters;  0 nodes changed to/from 2-phase",
        "   1    Max % change in P =      2.500; delta P =  2.5000E+05 at I,J,K    2   1   1",
        "   1    Max % change in H =     -1.250; delta H = -1.2500E+07 at I,J,K    2   1   1",
        "   1    Max Saturation change:  0.01250 at I,J,K    2   1   1",
        "   1    Steam in region:  12.500     (g)",
    };
    EXPECT_EQ(log_lines(), want);
    EXPECT_EQ(split_lines(term), (Lines{want[0], want[1], want[2]}));

    // No cell measured: the changes are 0 and so are their cells.
    StepChanges none;
    terminal_output([&] { write_step_summary(none, 0); });
    const Lines lines = log_lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "   1    Max % change in P =      0.000; delta P =   0.000     at I,J,K    0   0   0");
}

// A falling saturation alone gives no line. With the same negative change, a small steam mass of
// 1e-3 is enough to bring it back, and level 1 puts both values on one line.
TEST_F(StepLinesTest, SaturationLineOnlyWithSteamOrAPositiveChange)
{
    prt.iprtlev = 1;
    chg.dsw = -0.02;  // a drying step without steam
    write_saturation_lines(chg, 0.0);
    EXPECT_TRUE(log_lines().empty());
    write_saturation_lines(chg, 1e-3);
    EXPECT_EQ(log_lines().size(), 1u);
}

}  // namespace
}  // namespace vk::test
