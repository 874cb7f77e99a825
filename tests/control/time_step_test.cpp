// Whole time steps on tiny grids with the real property tables: the start of
// a step, the close of a converged one, every cut and its effect on the state,
// the step length, the reason letters and counts and the lines written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/time_step_vk.h"
#include "model/controls.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "tests/properties/log_capture.h"
#include "tests/support/capture.h"
#include "tests/support/flow_grid.h"

namespace vk::test {
namespace {

using Lines = std::vector<std::string>;

class TimeStepTest : public LogTest {
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        ctl.maxstep = 100;
        ctl.maxitnr = 10;
        ctl.maxcut = 10;
        ctl.delt_min = 0.0;
        ctl.tol_resm = 1e-12;
        ctl.tol_rese = 0.01;
        ctl.tol_dp = ctl.tol_dh = 0.1;
        ctl.maxphchg = 10;
        ctl.dp_max = 10.0;
        ctl.dh_max = 5.0;
        ctl.dsw_max = 0.03;
        ctl.dtfac_max = 1.3;
        ctl.itunit = 1;
        prt.reset();
        prt.iplot = 7;
        for (int o = 1; o <= noutputs; ++o) {
            prt.prtnext(o) = 1e99;
        }
        run.istep = 0;
        run.simtime = 0.0;
        run.period_end = run.tnext = run.delt_max = 1e9;
        run.output_step = run.newdata_step = 0;
        run.ltmcntl = 6;
        run.stepcode = "   ";
        run.convlabel = std::string(13, ' ');
        run.nreason.fill(0);
        run.nconv.fill(0);
        run.cutflag = false;
        run.relax_p = run.relax_h = 1.0;
        run.nitnr_tot = run.nitnr_max = run.nphchg_tot = 0;
        run.resm_run = run.rese_run = 0.0;
        run.resm_run_step = run.rese_run_step = 0;
        run.qrm_on = run.qrm_prestep = run.rtftemp_on = run.rtftime_on = false;
    }
    void TearDown() override
    {
        ctl.maxstep = ctl.maxitnr = ctl.maxcut = ctl.maxphchg = 0;
        ctl.delt_min = ctl.tol_resm = ctl.tol_rese = ctl.tol_dp = ctl.tol_dh = 0.0;
        ctl.dp_max = ctl.dh_max = ctl.dsw_max = ctl.dtfac_max = 0.0;
        prt.reset();
        run.istep = run.itnr = 0;
        run.simtime = run.delt = 0.0;
        run.period_end = 1e99;
        run.tnext = run.delt_max = 0.0;
        run.ltmcntl = 0;
        run.nreason.fill(0);
        run.nconv.fill(0);
        reset_modules();
        LogTest::TearDown();
    }
    // A column of three liquid cells of 100 m, the bottom one warmer; the
    // step as the initialisation leaves it.
    void column(int isolver = 1, double delt = 1e5)
    {
        FlowGridSpec s;
        s.nz = 3;
        s.dz = 1e4;
        s.isolver = isolver;
        s.delt = delt;
        ASSERT_TRUE(make_flow_grid(s));
        set_state(1, 1.2e7, h_of_tp(1.2e7, 80.0));
        set_state(2, 1.1e7, h_of_tp(1.1e7, 40.0));
        set_state(3, 1.0e7, h_of_tp(1.0e7, 20.0));
        ASSERT_TRUE(finish_flow_grid());
        for (int n = 1; n <= mesh.nxyz; ++n) {
            variables.ind_nr(n) = variables.ind(n);
        }
        run.delt_used_min = run.delt_used_max = run.delt_save = delt;
        run.istep = 0;
        run.itnr = 0;
    }
    // One call, with what it wrote on the terminal.
    std::string step(int& istop)
    {
        return terminal_output([&] { time_step_vk(istop); });
    }
};

TEST_F(TimeStepTest, StepLimitEndsTheRunBeforeTheStep)
{
    column();
    ctl.maxstep = 3;
    run.istep = 3;
    int istop = 0;
    const std::string term = step(istop);
    EXPECT_EQ(run.istep, 4);
    EXPECT_EQ(istop, 2);
    EXPECT_EQ(flags(), std::vector<int>{190});
    EXPECT_TRUE(term.empty());
    EXPECT_TRUE(log_lines().empty());
    EXPECT_EQ(run.simtime, 0.0);
}

TEST_F(TimeStepTest, InvalidReasonCodeStopsWithoutWork)
{
    column();
    run.ltmcntl = 11;
    prt.iprtlev = 1;
    int istop = 0;
    step(istop);
    EXPECT_EQ(istop, 2);
    EXPECT_EQ(flags(), std::vector<int>{125});
    EXPECT_EQ(run.simtime, 0.0);  // not advanced
    EXPECT_EQ(run.nitnr_tot, 0);
    const Lines log = log_lines();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1], "--- Begin Time Step No.     1 ---  Time Step Length:  100000.     (s)");
    EXPECT_EQ(log[2], "        **** Invalid time step control flag ****   LTMCNTL: 11");
}

TEST_F(TimeStepTest, WithoutIterationsTheStepClosesAtLevelN)
{
    column();
    ctl.maxitnr = 0;
    const std::vector<double> p0 = {variables.p(1), variables.p(2), variables.p(3)};
    variables.p_n(2) = -1.0;  // overwritten by the save of level n
    int istop = -5;
    const std::string term = step(istop);
    EXPECT_EQ(istop, 0);
    EXPECT_EQ(run.simtime, 1e5);
    EXPECT_EQ(run.itnr, 1);
    EXPECT_EQ(run.nitnr_tot, 0);
    EXPECT_EQ(variables.p_n(2), p0[1]);
    EXPECT_EQ(variables.p(1), p0[0]);
    EXPECT_EQ(run.stepcode, "I  ");  // no criterion: no convergence letter
    // No change over the step: the next one grows by the largest factor.
    EXPECT_EQ(run.ltmcntl, 4);
    EXPECT_DOUBLE_EQ(run.delt, 1.3e5);
    EXPECT_EQ(run.nreason(6), 1);
    EXPECT_EQ(run.tnext, 1e9);
    EXPECT_EQ(log_lines(),
              (Lines{"    1 Time Step Length (s): 1.000E+05 Time: 1.0000E+05  1 NR iter I-cntl  -cnvrg;"}));
    EXPECT_EQ(term, "\n--- Begin Time Step No.     1 ---  Time Step Length:  100000.     (s)\n"
                    "   1                         Time Step Length:  100000.     (s)\n"
                    "Step Number    1 completed; Simulation time ....................  100000.     (s)\n");
    EXPECT_TRUE(flags().empty());
}

}  // namespace
}  // namespace vk::test
