// The table limits of a solved cell after an iteration: each bound on both
// sides, the inclusive corner of the high-pressure table and NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "control/step_table_limits.h"

namespace vk::test {
namespace {

TEST(StepTableLimits, EachBoundOnBothSides)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double up = 1.0 + 1e-12;
    const struct {
        double p, h;
        bool unconfined, within;
    } cases[] = {
        {5e5, 1e9, false, true},          // the lowest pressure
        {5e5 / up, 1e9, false, false},
        {0.0, 1e9, true, true},           // unconfined: down to 0
        {-1e-3, 1e9, true, false},
        {1e10, 1e9, false, true},         // the highest pressure
        {1e10 * up, 1e9, false, false},
        {1e7, 1e7, false, true},          // the lowest enthalpy
        {1e7, 1e7 / up, false, false},
        {1e7, 5.2e10, false, true},       // the highest enthalpy
        {1e7, 5.2e10 * up, false, false},
        {2.4e8, 5e8, false, false},       // high pressure, low enthalpy: both inclusive
        {2.4e8, 5e8 * up, false, true},
        {2.4e8 / up, 5e8, false, true},
        {3e8, 2e8, false, false},
        {nan, 1e9, false, false},
        {1e7, nan, false, false},
        {nan, 1e9, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p << ' ' << c.h << ' ' << c.unconfined);
        EXPECT_EQ(within_table_limits(c.p, c.h, c.unconfined), c.within);
    }
}

}  // namespace
}  // namespace vk::test
