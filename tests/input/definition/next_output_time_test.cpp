/*
 * Pins next_output_time as the whole intervals elapsed plus one, times the interval: 25 with
 * interval 10 gives (2 + 1) * 10 = 30.
 */
#include <gtest/gtest.h>

#include "model/next_output_time.h"

namespace vk {
namespace {

TEST(NextOutputTime, IsTheNextMultipleOfTheIntervalAfterTheTime)
{
    EXPECT_EQ(next_output_time(0.0, 10.0), 10.0);
    EXPECT_EQ(next_output_time(25.0, 10.0), 30.0);
    EXPECT_EQ(next_output_time(20.0, 10.0), 30.0);
    EXPECT_EQ(next_output_time(19.9999999, 10.0), 20.0);
}

TEST(NextOutputTime, StaysDefinedBeyondTheRangeOfAnInteger)
{
    // 1e12 intervals elapsed: more than a 32-bit count holds.
    EXPECT_EQ(next_output_time(1.0e12, 1.0), 1.0e12 + 1.0);
    // At 1e20 one interval is far below the spacing of doubles, so the result equals the time.
    EXPECT_DOUBLE_EQ(next_output_time(1.0e20, 1.0e-3), 1.0e20);
}

TEST(NextOutputTime, CountOfIntervalsIsTruncatedTowardZero)
{
    // -2.5 is cut to -2, and one more gives -1 * 10.
    EXPECT_EQ(next_output_time(-25.0, 10.0), -10.0);
}

}  // namespace
}  // namespace vk
