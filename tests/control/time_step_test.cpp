// Whole time steps on tiny grids with the real property tables: the start of
// a step, the close of a converged one, every cut and its effect on the state,
// the step length, the reason letters and counts and the lines written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "control/time_step_vk.h"
#include "input/arrays/wellallo.h"
#include "model/ilupc.h"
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
    // The solver storage of the grid's solver path (after finish_flow_grid).
    static void solver_controls(int gm_maxit = 100)
    {
        ctl.ssor_maxit = 100;
        ctl.ssor_tol = 1e-12;
        ctl.ssor_omega = 1.0;
        ctl.ilu_type = 1;
        ctl.lfil = 5;
        ctl.droptol = 1e-4;
        ctl.gm_nsave = 30;
        ctl.gm_tol = 1e-12;
        ctl.gm_maxit = gm_maxit;
        if (ctl.isolver == 2) {
            ilupc.nnz_ilu = solver_gmres.neq * (2 * ctl.lfil + 1);
            int status = -1;
            alloc_ilupc(status);
            ASSERT_EQ(status, 0);
        }
    }
    // The step as the initialisation leaves it, once the cells are set.
    void finish(double delt)
    {
        ASSERT_TRUE(finish_flow_grid());
        ASSERT_NO_FATAL_FAILURE(solver_controls());
        wellallo();
        for (int n = 1; n <= mesh.nxyz; ++n) {
            variables.ind_nr(n) = variables.ind(n);
        }
        run.delt = delt;
        run.delt_used_min = run.delt_used_max = run.delt_save = delt;
        run.istep = 0;
        run.itnr = 0;
        run.simtime = 0.0;
    }
    // A column of three liquid cells of 100 m, hydrostatic, 80, 40 and 20 C
    // from the bottom up, heated from below, the top cell of constant value.
    void column(int isolver = 2, double delt = 1e6)
    {
        FlowGridSetup s;
        s.nz = 3;
        s.dz = 1e4;
        s.isolver = isolver;
        ASSERT_TRUE(make_flow_grid(s));
        const double rho_g_dz = 0.99 * 980.665 * 1e4;
        set_state(1, 1e7 + 2 * rho_g_dz, h_of_tp(1e7 + 2 * rho_g_dz, 80.0));
        set_state(2, 1e7 + rho_g_dz, h_of_tp(1e7 + rho_g_dz, 40.0));
        set_state(3, 1e7, h_of_tp(1e7, 20.0));
        set_code(3, 11);
        bc.qcond(1) = 1e4;  // 10 W/m^2
        finish(delt);
    }
    // Two cells side by side at 1 bar, the first just below boiling and
    // heated, the second of constant value: the first boils within a step.
    void boiling(int isolver = 2, double delt = 1e5)
    {
        FlowGridSetup s;
        s.nx = 2;
        s.isolver = isolver;
        ASSERT_TRUE(make_flow_grid(s));
        set_state(1, 1e6, h_of_tp(1e6, 99.0));
        set_state(2, 1e6, h_of_tp(1e6, 99.0));
        set_code(2, 11);
        bc.qcond(1) = 1e5;
        finish(delt);
    }
    // A row of three closed liquid cells, each fed by a point source far too
    // strong for a first step of 1e4 s.
    void injection(int isolver = 2, double rate = 100.0)
    {
        FlowGridSetup s;
        s.nx = 3;
        s.isolver = isolver;
        ASSERT_TRUE(make_flow_grid(s));
        for (int n = 1; n <= 3; ++n) {
            source.isrc(n) = 1;
            source.qmnode(n) = rate;
            source.hnode(n) = h_of_tp(1e7, 20.0);
        }
        finish(1e4);
    }
    // One call, with what it wrote on the terminal.
    std::string step(int& istop)
    {
        return terminal_output([&] { time_step_vk(istop); });
    }
};

TEST_F(TimeStepTest, StepLimitEndsTheRunBeforeTheStep)
{
    column(2, 1e5);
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
    column(2, 1e5);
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
    column(2, 1e5);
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

// The lines that contain `text`.
Lines with(const Lines& lines, const std::string& text)
{
    Lines r;
    for (const std::string& l : lines) {
        if (l.find(text) != std::string::npos) {
            r.push_back(l);
        }
    }
    return r;
}

TEST_F(TimeStepTest, HeatedColumnConvergesByResiduals)
{
    column();
    const double h1 = variables.h(1), h3 = variables.h(3), p3 = variables.p(3);
    int istop = -1;
    step(istop);
    EXPECT_EQ(istop, 0);
    EXPECT_TRUE(flags().empty());
    EXPECT_EQ(run.simtime, 1e6);
    EXPECT_EQ(run.stepcode.substr(1), " R");
    EXPECT_EQ(run.nconv(1), 1);
    EXPECT_LE(std::abs(run.resm_max), ctl.tol_resm);
    EXPECT_LE(std::abs(run.rese_max), ctl.tol_rese);
    EXPECT_GT(variables.h(1), h1);  // the basal heat warms the bottom cell
    EXPECT_EQ(variables.h(3), h3);  // the constant-value cell stays
    EXPECT_EQ(variables.p(3), p3);
    EXPECT_EQ(run.nitnr_tot, run.itnr);
    const Lines compact = with(log_lines(), "Time Step Length (s):");
    ASSERT_EQ(compact.size(), 1u);
    EXPECT_EQ(compact[0], fio::format("(I5,A,1P,G9.3,' Time: ',G10.4,I3,A)",
                                      {1, " Time Step Length (s): ", 1e6, 1e6, run.itnr, " NR iter I-cntl R-cnvrg;"}));
    EXPECT_EQ(run.resm_run, run.resm_max);
    EXPECT_EQ(run.resm_run_step, 1);
}

TEST_F(TimeStepTest, ConvergesByAbsoluteChangesFromTheFifthIteration)
{
    column();
    ctl.tol_resm = ctl.tol_rese = 1e-300;  // the residuals never pass
    prt.iprtlev = 1;
    int istop = -1;
    const std::string term = step(istop);
    EXPECT_EQ(istop, 0);
    EXPECT_EQ(run.itnr, 5);
    EXPECT_EQ(run.stepcode[2], 'C');
    EXPECT_EQ(run.nconv(2), 1);
    const std::string conv = "   1    Convergence: criterion met- AbsChgP&H    ;  5 NR iters;  0 nodes changed to/from 2-phase";
    EXPECT_EQ(with(log_lines(), "Convergence:"), Lines{conv});
    EXPECT_EQ(with(split_lines(term), "Convergence:"), Lines{conv});
}

TEST_F(TimeStepTest, ConvergesByPercentChangesAfterAPhaseChange)
{
    // The residuals of the fourth iteration, from a try stopped there; no
    // change limit cuts the boiling step.
    const auto controls = [] { ctl.dsw_max = ctl.dp_max = ctl.dh_max = 1e3; };
    boiling();
    controls();
    ctl.tol_resm = ctl.tol_rese = 1e-300;
    ctl.maxitnr = 4;
    ctl.maxcut = 0;
    int istop = 0;
    step(istop);
    ASSERT_EQ(flags(), std::vector<int>{110});
    ASSERT_GT(run.nphchg_step, 0);
    const double rm = std::abs(run.resm_max), re = std::abs(run.rese_max);
    ASSERT_GT(rm, 0.0);
    ASSERT_GT(re, 0.0);

    // Tolerances that the fourth iteration meets only relaxed a hundredfold.
    TearDown();
    SetUp();
    boiling();
    controls();
    ctl.tol_resm = rm / 10.0;
    ctl.tol_rese = re / 10.0;
    ctl.tol_dp = ctl.tol_dh = 1e3;
    step(istop);
    EXPECT_EQ(istop, 0);
    EXPECT_EQ(run.itnr, 4);
    EXPECT_EQ(run.stepcode[2], '%');
    EXPECT_EQ(run.convlabel, "%Chg P&H     ");
    EXPECT_EQ(run.nconv(3), 1);
    EXPECT_EQ(variables.ind(1), 2);
    const Lines compact = with(log_lines(), "Time Step Length (s):");
    ASSERT_EQ(compact.size(), 1u);
    EXPECT_NE(compact[0].find("  4 NR iter I-cntl %-cnvrg; 1 PhsChg;"), std::string::npos) << compact[0];
}

TEST_F(TimeStepTest, StatesBeyondTheTablesCutTheStepByATenth)
{
    injection();
    ctl.dp_max = ctl.dh_max = 1e6;  // no cut by the changes over the step
    prt.iprtlev = 1;
    int istop = -1;
    const std::string term = step(istop);
    EXPECT_EQ(istop, 0);
    EXPECT_TRUE(flags().empty());
    const int ncut = run.nreason(18);  // counted once per failed iteration
    ASSERT_GE(ncut, 1);
    EXPECT_EQ(run.stepcode[1], 'T');
    EXPECT_DOUBLE_EQ(run.simtime, 1e4 * std::pow(0.1, ncut));
    const Lines log = log_lines();
    // Three cells fail in each failed iteration: three messages each.
    EXPECT_EQ(with(log, "P,H BEYOND LIMITS").size(), 3u * ncut);
    EXPECT_EQ(with(log, "TIME STEP CUT,  new step length:").size(), static_cast<std::size_t>(ncut));
    const Lines beyond = with(log, "P,H BEYOND LIMITS");
    EXPECT_EQ(beyond[0], " *** P,H BEYOND LIMITS at IC =     1     I,J,K =    1   1   1 ***");
    EXPECT_EQ(with(split_lines(term), "P,H BEYOND LIMITS").size(), 3u * ncut);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_LE(variables.p(n), 1e10);
    }
    EXPECT_GE(run.nitnr_max, run.itnr);
}

TEST_F(TimeStepTest, TooManyPhaseChangesInAnIterationHalveTheStep)
{
    boiling();
    ctl.maxphchg = 0;
    prt.iprtlev = 1;
    int istop = -1;
    step(istop);
    EXPECT_EQ(istop, 0);
    const int ncut = run.nreason(14);
    ASSERT_GE(ncut, 1);
    EXPECT_EQ(run.stepcode[1], 'C');
    EXPECT_DOUBLE_EQ(run.simtime, 1e5 * std::pow(0.5, ncut));
    EXPECT_EQ(variables.ind(1), 1);  // the shorter step does not boil
    const Lines log = log_lines();
    EXPECT_EQ(with(log, "  1 Nodes Changed Phase during one N-R iteration; EXCEEDS MAXIMUM ALLOWED").size(),
              static_cast<std::size_t>(ncut));
}

// A limit of phase changes as large as an integer holds (2147483647 and the
// one more allowed over the step) is no limit: the boiling step is not cut.
TEST_F(TimeStepTest, HugePhaseChangeLimitActsAsNoLimit)
{
    for (const int limit : {10, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(limit);
        TearDown();
        SetUp();
        boiling();
        ctl.dsw_max = ctl.dp_max = ctl.dh_max = 1e3;  // no cut by the changes over the step
        ctl.maxphchg = limit;
        int istop = -1;
        step(istop);
        EXPECT_EQ(istop, 0);
        EXPECT_TRUE(flags().empty());
        EXPECT_EQ(run.nreason(14), 0);
        EXPECT_EQ(run.nreason(15), 0);
        EXPECT_EQ(run.stepcode[1], ' ');
        EXPECT_EQ(variables.ind(1), 2);
    }
}

TEST_F(TimeStepTest, IterationLimitHalvesTheStepUntilTheCutLimit)
{
    column(2, 1e6);
    ctl.tol_resm = ctl.tol_rese = 1e-300;
    ctl.maxitnr = 3;  // criterion C needs five
    ctl.maxcut = 2;
    prt.iprtlev = 1;
    int istop = -1;
    const std::string term = step(istop);
    EXPECT_EQ(istop, 2);
    EXPECT_EQ(flags(), std::vector<int>{110});
    EXPECT_EQ(run.nreason(16), 3);
    EXPECT_EQ(run.stepcode[1], 'I');
    EXPECT_DOUBLE_EQ(run.delt, 1.25e5);
    EXPECT_DOUBLE_EQ(run.simtime, 2.5e5);  // the failed try's end: its state is kept
    EXPECT_NE(variables.p(1), variables.p_n(1));
    const std::string limit = "*** TIME STEP CUT  3 TIMES - Simulation Stopped ***";
    const Lines log = log_lines();
    EXPECT_EQ(with(log, "TIME STEP CUT  3"), Lines{limit});
    EXPECT_EQ(with(split_lines(term), "TIME STEP CUT  3"), Lines{limit});
    EXPECT_EQ(with(log, "*** MAXIMUM NUMBER of NEWTON-RAPHSON ITERATIONS REACHED WITHOUT CONVERGENCE ***").size(), 3u);
    EXPECT_EQ(run.nitnr_tot, 9);
    EXPECT_EQ(run.nitnr_max, 3);
}

TEST_F(TimeStepTest, MinimumStepStopsFromTheSecondStepOn)
{
    column(2, 1e6);
    ctl.tol_resm = ctl.tol_rese = 1e-300;
    ctl.maxitnr = 3;
    ctl.maxcut = 2;
    ctl.delt_min = 6e5;
    int istop = -1;
    step(istop);  // step 1: cut below the minimum, ended by the cut limit instead
    EXPECT_EQ(flags(), std::vector<int>{110});

    clear_errflags();
    run.delt = 1e6;
    run.ltmcntl = 0;
    log_lines();
    const std::string term = step(istop);
    EXPECT_EQ(run.istep, 2);
    EXPECT_EQ(istop, 2);
    EXPECT_EQ(flags(), std::vector<int>{111});
    EXPECT_EQ(run.nreason(16), 4);
    const Lines log = log_lines();
    const Lines tail(log.end() - 4, log.end());
    EXPECT_EQ(tail, (Lines{"     TIME STEP CUT TO   500000.     (s)", "     MINIMUM TIME STEP  600000.     (s)", "",
                           "*** SIMULATION STOPPED - Time step too small ***"}));
    EXPECT_NE(term.find("*** SIMULATION STOPPED - Time step too small ***"), std::string::npos);
}

TEST_F(TimeStepTest, CutStepIsReaimedAtTheNextOutputTime)
{
    const struct {
        double tnext, simtime, delt;
    } cases[] = {
        {5.2e5, 5.2e5, 2.6e5},  // the cut step ends within a tenth of its length of tnext
        {4e5, 4e5, 2e5},        // or beyond it
        {7e5, 5e5, 2.5e5},      // too far: left as cut
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tnext);
        column(2, 1e6);
        ctl.tol_resm = ctl.tol_rese = 1e-300;
        ctl.maxitnr = 3;
        ctl.maxcut = 1;
        run.tnext = c.tnext;  // the step was aimed past it, at the period end
        run.newdata_step = 1;
        run.output_step = 0;
        int istop = -1;
        step(istop);
        EXPECT_EQ(istop, 2);
        EXPECT_DOUBLE_EQ(run.simtime, c.simtime);  // the second try's end
        EXPECT_DOUBLE_EQ(run.delt, c.delt);
        EXPECT_EQ(run.output_step, c.tnext < 7e5 ? 1 : 0);
        EXPECT_EQ(run.newdata_step, 0);
        clear_errflags();
        log_lines();
    }
}

TEST_F(TimeStepTest, ChangeOverTheStepAboveItsTargetShortensTheStep)
{
    // The enthalpy change of the step at its full length.
    column();
    int istop = -1;
    step(istop);
    ASSERT_EQ(istop, 0);
    const double dh = 100.0 * (variables.h(1) - variables.h_n(1)) / variables.h_n(1);
    ASSERT_GT(dh, 0.0);

    const struct {
        double dp_max, dh_max;
        char letter;
        int counter;
    } cases[] = {
        {10.0, dh / 4.0, 'H', 13},
        {1e-6, 5.0, 'P', 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        TearDown();
        SetUp();
        column();
        ctl.dp_max = c.dp_max;
        ctl.dh_max = c.dh_max;
        step(istop);
        EXPECT_EQ(istop, 0);
        EXPECT_EQ(run.stepcode[1], c.letter);
        EXPECT_GE(run.nreason(c.counter), 1);
        const double used = run.simtime;
        if (c.letter == 'H') {
            EXPECT_EQ(run.nreason(13), 1);
            EXPECT_NEAR(used, 1e6 * c.dh_max / dh, 1e-9 * used);  // delt * target / change
            const double dh2 = 100.0 * (variables.h(1) - variables.h_n(1)) / variables.h_n(1);
            EXPECT_LE(dh2, 1.1 * c.dh_max);
        }
        EXPECT_LT(used, 1e6);
    }
}

TEST_F(TimeStepTest, GmresIterationLimitHalvesTheStep)
{
    FlowGridSetup s;
    s.nx = s.nz = 3;
    ASSERT_TRUE(make_flow_grid(s));
    for (int n = 1; n <= 9; ++n) {
        set_state(n, 1e7 + 3e5 * ((5 * n) % 7), h_of_tp(1e7, 20.0 + 10.0 * (n % 4)));
    }
    finish(1e6);
    ctl.ilu_type = 2;  // ILU(0): not exact, so one GMRES iteration is not enough
    ctl.lfil = 0;
    ctl.gm_nsave = 2;  // the limit is tested at the end of a cycle
    ctl.gm_maxit = 1;
    ctl.maxcut = 1;
    int istop = -1;
    step(istop);
    EXPECT_EQ(istop, 2);
    EXPECT_EQ(flags(), std::vector<int>{110});
    EXPECT_EQ(run.nreason(21), 2);  // counted by the solver
    EXPECT_EQ(run.stepcode[1], 'G');
    EXPECT_DOUBLE_EQ(run.delt, 2.5e5);
    EXPECT_EQ(run.nitnr_tot, 2);
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(variables.p(n), variables.p_n(n));  // no correction applied
    }
}

TEST_F(TimeStepTest, FailedSolveStopsAtOnceWithItsFlag)
{
    // Storage refused to either solver: its flag stops the step in the first
    // iteration, before any correction is applied or a cut could clear it.
    const struct {
        int isolver, flag;
    } cases[] = {
        {1, 199},  // the slice assembly's storage
        {2, 195},  // the GMRES scratch storage
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isolver);
        column(c.isolver);
        const std::vector<double> p0 = {variables.p(1), variables.p(2)};
        alloc_test::arm(1);  // the solver's storage is the step's first allocation
        int istop = -1;
        const std::string term = step(istop);
        alloc_test::arm(0);
        EXPECT_EQ(istop, 2);
        EXPECT_EQ(flags(), std::vector<int>{c.flag}) << term;
        EXPECT_EQ(run.nitnr_tot, 1);
        EXPECT_EQ(run.simtime, 1e6);
        EXPECT_EQ(variables.p(1), p0[0]);
        EXPECT_EQ(variables.p(2), p0[1]);
        TearDown();
        SetUp();
    }
}

TEST_F(TimeStepTest, BothSolversTakeTheHeatedColumnToTheSameState)
{
    struct State {
        std::vector<double> p, h, t;
        int itnr;
        std::string stepcode;
        double delt;
    };
    const auto run_step = [&](int isolver) {
        column(isolver);
        ctl.tol_resm = ctl.tol_rese = 1e-300;  // iterate until the changes are small: criterion C
        int istop = -1;
        step(istop);
        EXPECT_EQ(istop, 0);
        EXPECT_TRUE(flags().empty());
        State st{{}, {}, {}, run.itnr, run.stepcode, run.delt};
        for (int n = 1; n <= 3; ++n) {
            st.p.push_back(variables.p(n));
            st.h.push_back(variables.h(n));
            st.t.push_back(variables.t(n));
        }
        TearDown();
        SetUp();
        return st;
    };
    const State slices = run_step(1);
    const State whole = run_step(2);
    EXPECT_EQ(slices.itnr, whole.itnr);
    EXPECT_EQ(slices.stepcode, whole.stepcode);
    EXPECT_EQ(slices.delt, whole.delt);
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n + 1);
        EXPECT_NEAR(slices.p[n], whole.p[n], 1e-10 * std::abs(whole.p[n]));
        EXPECT_NEAR(slices.h[n], whole.h[n], 1e-10 * std::abs(whole.h[n]));
        EXPECT_NEAR(slices.t[n], whole.t[n], 1e-10 * std::abs(whole.t[n]));
    }
    EXPECT_GT(whole.h[0], h_of_tp(1e7 + 2 * 0.99 * 980.665 * 1e4, 80.0));  // heated from below
}

TEST_F(TimeStepTest, SaturationChangeAboveItsTargetShortensTheBoilingStep)
{
    // The saturation change of the boiling step at its full length.
    const auto controls = [] { ctl.dp_max = ctl.dh_max = 1e3; };
    boiling();
    controls();
    ctl.dsw_max = 1.0;
    int istop = -1;
    step(istop);
    ASSERT_EQ(istop, 0);
    ASSERT_EQ(variables.ind(1), 2);
    const double dsw = variables.satw(1) - variables.satw_n(1);
    ASSERT_LT(dsw, -0.02);

    TearDown();
    SetUp();
    boiling();
    controls();
    ctl.dsw_max = std::abs(dsw) / 2.0;
    step(istop);
    EXPECT_EQ(istop, 0);
    EXPECT_TRUE(flags().empty());
    EXPECT_EQ(run.stepcode[1], 'W');
    EXPECT_EQ(run.nreason(11), 1);
    EXPECT_EQ(run.nreason(12) + run.nreason(13), 0);
    EXPECT_NEAR(run.simtime, 1e5 * ctl.dsw_max / std::abs(dsw), 1e-9 * run.simtime);  // delt * target / change
    EXPECT_LE(std::abs(variables.satw(1) - variables.satw_n(1)), 1.1 * ctl.dsw_max);
}

}  // namespace
}  // namespace vk::test
