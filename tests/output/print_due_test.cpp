#include "output/print_due.h"

#include <gtest/gtest.h>

namespace vk {
namespace {

struct DueCase {
    double interval, time;
    int step;
    double period_end, next;
    bool due;
    double next_after;
};

TEST(PrintDue, DecidesAndAdvancesTheNextTime)
{
    const DueCase cases[] = {
        {3600, 7200, 5, 1e99, 7200, true, 10800},             // on a print time
        {3600, 7200.5, 5, 1e99, 7200, false, 7200},           // 0.5 s past it
        {3600, 5000, 5, 5000, 7200, true, 7200},              // period end between print times
        {3600, 0, 0, 1e99, 3600, true, 3600},                 // step 0 keeps the next time
        {3600, 7199.9999995, 7, 1e99, 7200, true, 7200},      // a hair short: the same print time
        {3600, 7200 - 2.0e-6, 7, 1e99, 7200, false, 7200},    // 2e-6 s away is not a print step
        {3.0e9, 6.0e9, 3, 1e99, 6.0e9, true, 9.0e9},          // absolute tolerance at large times
        {-3, 10, 3, 1e99, 1e99, true, 1e99},
        {-3, 10, 6, 1e99, 1e99, true, 1e99},
        {-3, 10, 9, 1e99, 1e99, true, 1e99},
        {-3, 10, 1, 1e99, 1e99, false, 1e99},
        {-3, 10, 4, 1e99, 1e99, false, 1e99},
        {-3, 10, 4, 10, 10, true, 10},                        // period end
        {-3.7, 10, 6, 1e99, 1e99, true, 1e99},                // integer part of the magnitude
        {0, 0, 0, 1e99, 5, true, 5},                          // callers skip interval 0 themselves
        {0, 20, 3, 20, 5, true, 5},
        {0, 10, 3, 20, 5, false, 5},
    };
    for (const DueCase& c : cases) {
        double next = c.next;
        bool due = !c.due;
        print_due(c.interval, c.time, c.step, c.period_end, next, due);
        EXPECT_EQ(due, c.due) << "interval " << c.interval << " time " << c.time << " step " << c.step;
        EXPECT_DOUBLE_EQ(next, c.next_after) << "interval " << c.interval << " time " << c.time;
    }
}

TEST(PrintDue, SecondTestOfTheSameStepAnswersFalseAfterAHit)
{
    double next = 7200;
    bool due = false;
    print_due(3600, 7200, 5, 1e99, next, due);
    EXPECT_TRUE(due);
    print_due(3600, 7200, 5, 1e99, next, due);
    EXPECT_FALSE(due);
    EXPECT_DOUBLE_EQ(next, 10800);
}

}  // namespace
}  // namespace vk
