// Aiming a step at the next output time and at the end of the period.
#include "control/step_aim.h"

#include <gtest/gtest.h>

#include "model/run.h"

namespace vk::test {
namespace {

TEST(StepAim, StepIsStretchedOrShortenedToTheOutputTimeAndThePeriodEnd)
{
    struct Case {
        const char* name;
        double t, dt, tnext, period_end;
        double want_dt;
        int output_step, newdata_step, ltmcntl;
    };
    const Case cases[] = {
        {"passes the output time", 0.0, 100.0, 95.0, 1000.0, 95.0, 1, 0, 8},
        {"ends within 0.1 of its length before it", 0.0, 100.0, 108.0, 1000.0, 108.0, 1, 0, 8},
        {"ends 11% before it", 0.0, 100.0, 111.0, 1000.0, 100.0, 0, 0, -1},
        {"ends 5% before it", 50.0, 100.0, 155.0, 1000.0, 105.0, 1, 0, 8},
        {"output time at the period end", 0.0, 100.0, 95.0, 95.0, 95.0, 1, 1, 7},
        {"period end within 0.2 (tnext there too)", 0.0, 100.0, 118.0, 118.0, 118.0, 0, 1, 7},
        {"period end 15% after, no output before", 0.0, 100.0, 1e9, 115.0, 115.0, 0, 1, 7},
        {"period end 25% after", 0.0, 100.0, 1e9, 125.0, 100.0, 0, 0, -1},
        {"period end passed", 0.0, 100.0, 1e9, 60.0, 60.0, 0, 1, 7},
        // Aimed at the period end alone it may pass an output time close before it.
        {"output time 12% after, period end 18% after", 0.0, 100.0, 112.0, 118.0, 118.0, 0, 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run.tnext = c.tnext;
        run.period_end = c.period_end;
        run.ltmcntl = -1;
        double dt = c.dt;
        aim_step(c.t, dt);
        EXPECT_DOUBLE_EQ(dt, c.want_dt);
        EXPECT_EQ(run.output_step, c.output_step);
        EXPECT_EQ(run.newdata_step, c.newdata_step);
        EXPECT_EQ(run.ltmcntl, c.ltmcntl);
    }
}

TEST(StepAim, WindowsAreTheSinglePrecisionTenthAndFifth)
{
    EXPECT_EQ(aim_window_output, 0.10000000149011612);
    EXPECT_EQ(aim_window_period, 0.20000000298023224);
    // A step of 1 ending 0.1000000001 short of the target: inside the float window, outside 0.1.
    EXPECT_TRUE(step_reaches(0.0, 1.0, 1.1000000001, aim_window_output));
    EXPECT_FALSE(step_reaches(0.0, 1.0, 1.1000000001, 0.1));
}

}  // namespace
}  // namespace vk::test
