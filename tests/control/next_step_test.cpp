// The closing work of a converged step: the next step length with its reason
// code, taking back a shortened step, the aim and the cap, the next period at
// a period end and the seepage switching. Each case starts from an
// initialised small problem and sets the step just completed by hand.
#include "control/next_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "equations/mass_inflow.h"
#include "model/bc.h"
#include "model/controls.h"
#include "model/mesh.h"
#include "model/source.h"
#include "model/variables.h"
#include "tests/support/run_in_process.h"

namespace vk::test {
namespace {

class NextStep : public InProcessRun {
protected:
    // The step just completed ended at `t` with length `dt`; the step before
    // it had `before`; no output time or period end is near.
    void completed(double t, double dt, double before)
    {
        run.simtime = t;
        run.delt = dt;
        run.delt_save = before;
        run.output_step = 0;
        run.newdata_step = 0;
        run.tnext = 1e12;
        run.period_end = 1e12;
        run.delt_max = 1e12;
        run.ltmcntl = -1;
    }
};

TEST_F(NextStep, GrowthFactorWithItsDeadBandAndReasonCodes)
{
    RunProblem p;
    p.steps = "100  1.5  10.  5.  0.03  0  1.0  0";  // dtfac 1.5; targets P 10 %, H 5 %, Sw 0.03
    ASSERT_EQ(start(p), 0) << screen();
    struct Case {
        const char* name;
        double dsw, dp, dh;
        double want;
        int reason;
    };
    const Case cases[] = {
        {"no change at all", 0.0, 0.0, 0.0, 150.0, 4},
        {"pressure at its target / 1.1: dead band", 0.0, 10.0 / 1.1, 0.0, 100.0, 0},
        {"factor 1.11 is used", 0.0, 10.0 / 1.11, 0.0, 111.0, 2},
        {"factor 0.99998 is used", 0.0, 10.0 / 0.99998, 0.0, 99.998, 2},
        {"factor just above 0.99999: dead band", 0.0, 10.0 / 0.999995, 0.0, 100.0, 0},
        {"enthalpy twice its target", 0.0, 0.0, 10.0, 50.0, 3},
        {"saturation twice its target", 0.06, 0.0, 0.0, 50.0, 1},
        {"saturation and pressure tie: saturation", 0.06, 20.0, 0.0, 50.0, 1},
        {"pressure and enthalpy tie: pressure", 0.0, 20.0, 10.0, 50.0, 2},
        {"negative changes count by magnitude", -0.06, 0.0, 0.0, 50.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completed(5000.0, 100.0, 80.0);
        int istop = 0;
        next_step(istop, c.dsw, c.dp, c.dh);
        EXPECT_EQ(istop, 0);
        EXPECT_NEAR(run.delt, c.want, 1e-9);
        EXPECT_EQ(run.ltmcntl, c.reason);
        EXPECT_EQ(run.delt_save, 100.0);
    }
}

TEST_F(NextStep, StepShortenedForAnOutputIsTakenBack)
{
    ASSERT_EQ(start(RunProblem{}), 0) << screen();
    // Shortened to 40 s for an output; the step before was 300 s.
    completed(5000.0, 40.0, 300.0);
    run.output_step = 1;
    int istop = 0;
    next_step(istop, 0.0, 0.0, 0.0);
    EXPECT_EQ(run.delt, 300.0);
    EXPECT_EQ(run.ltmcntl, 5);
    EXPECT_EQ(run.delt_save, 40.0);

    // The step before shorter than the grown one: the grown one stays.
    completed(5000.0, 40.0, 50.0);
    run.output_step = 1;
    next_step(istop, 0.0, 0.0, 0.0);
    EXPECT_EQ(run.delt, 60.0);
    EXPECT_EQ(run.ltmcntl, 4);
}

TEST_F(NextStep, NextStepIsAimedAndCapped)
{
    ASSERT_EQ(start(RunProblem{}), 0) << screen();
    int istop = 0;

    // Grown to 150 s, ending 5 % of its length before the output time.
    completed(5000.0, 100.0, 100.0);
    run.tnext = 5157.5;
    next_step(istop, 0.0, 0.0, 0.0);
    EXPECT_EQ(run.delt, 157.5);
    EXPECT_EQ(run.output_step, 1);
    EXPECT_EQ(run.ltmcntl, 8);

    // Ending 15 % before the period end, no output before it.
    completed(5000.0, 100.0, 100.0);
    run.tnext = run.period_end = 5172.5;
    next_step(istop, 0.0, 0.0, 0.0);
    EXPECT_EQ(run.delt, 172.5);
    EXPECT_EQ(run.newdata_step, 1);
    EXPECT_EQ(run.ltmcntl, 7);

    // Aimed at the output time but longer than the largest step: the cap
    // clears both aims, so the next period is not read before this one ends.
    completed(5000.0, 100.0, 100.0);
    run.tnext = run.period_end = 5150.0;
    run.delt_max = 120.0;
    next_step(istop, 0.0, 0.0, 0.0);
    EXPECT_EQ(run.delt, 120.0);
    EXPECT_EQ(run.ltmcntl, 10);
    EXPECT_EQ(run.output_step, 0);
    EXPECT_EQ(run.newdata_step, 0);
}

TEST_F(NextStep, PeriodEndReadsTheNextPeriod)
{
    RunProblem p;
    p.periods = {"1000.  100.  0  F  0", "2000.  -1.  -1  F  0", "3000.  250.  -1  F  0", "0.  0.  0  F  0"};
    ASSERT_EQ(start(p), 0) << screen();
    int istop = 0;

    // The last step of period 1 was shortened to 40 s; the one before was 130 s.
    completed(1000.0, 40.0, 130.0);
    run.period_end = 1000.0;
    run.newdata_step = 1;
    next_step(istop, 0.0, 0.0, 0.0);
    EXPECT_EQ(istop, 0);
    EXPECT_EQ(run.iperiod, 2);
    EXPECT_EQ(run.period_end, 2000.0);
    EXPECT_EQ(run.delt_max, 2000.0);
    EXPECT_EQ(run.delt, 130.0);  // -1 keeps the step before the shortened one
    EXPECT_EQ(run.ltmcntl, 9);
    EXPECT_EQ(run.newdata_step, 0);

    completed(2000.0, 60.0, 130.0);
    run.period_end = 2000.0;
    run.newdata_step = 1;
    next_step(istop, 0.0, 0.0, 0.0);
    EXPECT_EQ(run.delt, 250.0);  // the new period's own first step
    EXPECT_EQ(run.ltmcntl, 6);
    EXPECT_EQ(run.period_end, 3000.0);

    completed(3000.0, 250.0, 250.0);
    run.period_end = 3000.0;
    run.newdata_step = 1;
    next_step(istop, 0.0, 0.0, 0.0);
    EXPECT_EQ(istop, 99);
    EXPECT_EQ(run.newdata_step, 1);  // returned at once: nothing aimed
}

// They are met by the final flag test of the step, straight after, which
// sets stop flag 2; no retry comes between to clear them.
TEST_F(NextStep, FlagsRaisedByTheNextPeriodLeaveTheStopFlagAlone)
{
    RunProblem p;
    p.periods = {"1000.  100.  0  F  0", "2000.  -1.  1  F  0", "PUMP (g/s) (C)", "0.  0.  0  F  0"};
    ASSERT_EQ(start(p), 0) << screen();
    completed(1000.0, 40.0, 130.0);
    run.period_end = 1000.0;
    run.newdata_step = 1;
    int istop = 0;
    testing::internal::CaptureStdout();
    next_step(istop, 0.0, 0.0, 0.0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(run.errflag(42)) << out;
    EXPECT_EQ(istop, 0);
}

TEST_F(NextStep, SeepageCellsSwitchBothWays)
{
    // An unconfined column whose top cell is a seepage face.
    RunProblem p;
    p.codes = {"TOP", "-31", "1", "1", "1"};
    p.unconfined = {"T  1.01325e6", "5.0e5"};
    p.arrays.insert(p.arrays.end(), {"PREC (m/yr)", "CONS", "0.", "TFLU (C)", "CONS", "10."});
    ASSERT_EQ(start(p), 0) << screen();
    ASSERT_EQ(ctl.nseep, 1);
    const int top = cell_of(1, 1, 4);
    const int c = 1 + mesh.nx * 3;
    int istop = 0;

    // Not seeping, pressure reached the atmosphere's: it seeps at patm.
    bc.seeping(c, 1) = false;
    variables.p(top) = ctl.patm + 5.0;
    completed(5000.0, 100.0, 100.0);
    next_step(istop, 0.0, 0.0, 0.0);
    EXPECT_TRUE(bc.seeping(c, 1));
    EXPECT_EQ(variables.p(top), ctl.patm);

    // Seeping, but its storage grows faster than its neighbours feed it:
    // the face would have to supply water, so it stops.
    double q = 0.0;
    mass_inflow_active(q, 1, 1, 4);
    variables.mass_n(top) = variables.mass(top) - (std::abs(q) + 1.0) * 100.0;
    completed(5000.0, 100.0, 100.0);
    next_step(istop, 0.0, 0.0, 0.0);
    EXPECT_FALSE(bc.seeping(c, 1));
    EXPECT_EQ(variables.p(top), ctl.patm);  // its pressure stays

    // Seeping under rain that the storage and the neighbours do not take up:
    // the excess leaves through the face, so it keeps seeping. Without the
    // rain the face would have to supply the same water, and it stops.
    const double rain = 2.0;
    variables.mass_n(top) = variables.mass(top) - (q + 1.0) * 100.0;  // storage gains q + 1 g/s
    source.qmsrc(top) = rain;
    bc.seeping(c, 1) = true;
    completed(5000.0, 100.0, 100.0);
    next_step(istop, 0.0, 0.0, 0.0);
    EXPECT_TRUE(bc.seeping(c, 1));
    source.qmsrc(top) = 0.0;
    completed(5000.0, 100.0, 100.0);
    next_step(istop, 0.0, 0.0, 0.0);
    EXPECT_FALSE(bc.seeping(c, 1));

    // Not seeping below the atmosphere's pressure: nothing changes.
    variables.p(top) = ctl.patm - 1.0;
    next_step(istop, 0.0, 0.0, 0.0);
    EXPECT_FALSE(bc.seeping(c, 1));
}

}  // namespace
}  // namespace vk::test
