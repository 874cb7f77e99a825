// Under-relaxation factors of the Newton corrections against hand values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "control/under_relax.h"
#include "model/controls.h"
#include "model/run.h"
#include "tests/support/small_grid.h"

namespace vk::test {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(RelaxFactor, SameDirectionIsFullAndReversalsAreDamped)
{
    const struct {
        double r, f;
    } cases[] = {
        {0.0, 1.0}, {2.5, 1.0}, {1e6, 1.0}, {-0.5, 2.5 / 3.5}, {-1.0, 0.5}, {-4.0, 0.125}, {-100.0, 0.005},
        {nan, 1.0}, {inf, 1.0}, {-inf, 1.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(relax_factor(c.r), c.f) << c.r;
    }
}

class UnderRelaxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        make_small_grid(3, 1, 1);
        ctl.dp_max = 1e5;
        ctl.dh_max = 5.0;
        run.hmax_init = 2e9;  // enthalpy bound 1e8 erg/g
        run.relax_p = run.relax_h = 1.0;
        run.dpcorr_prev = run.dhcorr_prev = 0.0;
    }
    void TearDown() override
    {
        run.relax_p = run.relax_h = 1.0;
        run.dpcorr_prev = run.dhcorr_prev = 0.0;
        run.itnr = 0;
        run.hmax_init = 0.0;
        reset_modules();
    }
    // Corrections of the three cells.
    static void corrections(double p1, double p2, double p3, double h1, double h2, double h3)
    {
        variables.delp(1) = p1;
        variables.delp(2) = p2;
        variables.delp(3) = p3;
        variables.delh(1) = h1;
        variables.delh(2) = h2;
        variables.delh(3) = h3;
    }
};

TEST_F(UnderRelaxTest, FirstIterationOfATryIsFullUnlessTheBoundIsPassed)
{
    run.itnr = 1;
    run.dpcorr_prev = -7e4;  // ignored in the first iteration
    corrections(2e4, -5e4, 5e4, 1e7, -2e7, 3e6);
    under_relax();
    EXPECT_EQ(run.relax_p, 1.0);
    EXPECT_EQ(run.relax_h, 1.0);
    // The largest with its sign; the earlier of two equal magnitudes.
    EXPECT_EQ(run.dpcorr_prev, -5e4);
    EXPECT_EQ(run.dhcorr_prev, -2e7);

    corrections(0.0, 4e5, -1e5, 4e8, 0.0, 0.0);
    under_relax();
    EXPECT_EQ(run.relax_p, 0.25);  // 1e5 / 4e5: the largest correction meets the bound exactly
    EXPECT_EQ(run.relax_h, 0.25);  // 1e8 / 4e8
}

TEST_F(UnderRelaxTest, LaterIterationsCompareWithTheChangeApplied)
{
    run.itnr = 3;
    const struct {
        double relax_prev, prev, now, want;
    } cases[] = {
        {1.0, 2e4, 3e4, 1.0},      // same direction
        {1.0, 2e4, -2e4, 0.5},     // reversal of the applied size
        {0.5, 2e4, -4e4, 0.125},   // applied 1e4, ratio -4
        {1.0, 0.0, 3e4, 1.0},      // no previous change: no ratio
        {0.0, 2e4, 3e4, 1.0},      // nothing applied before
        {1.0, 9e4, -9e4, 0.5},     // 0.5 * 9e4 = 4.5e4 stays within the bound
        {1.0, 4e5, -4e5, 0.25},    // the bound acts on the damped factor: 1e5 / 4e5
    };
    for (const auto& c : cases) {
        run.relax_p = c.relax_prev;
        run.dpcorr_prev = c.prev;
        run.relax_h = 1.0;
        run.dhcorr_prev = 1e6;
        corrections(c.now, 0.0, 0.0, 1e6, 0.0, 0.0);
        under_relax();
        EXPECT_DOUBLE_EQ(run.relax_p, c.want) << c.prev << " " << c.now;
        EXPECT_EQ(run.relax_h, 1.0);
        EXPECT_EQ(run.dpcorr_prev, c.now);
    }
}

TEST_F(UnderRelaxTest, NonFiniteCorrectionsGiveFiniteFactors)
{
    run.itnr = 2;
    run.dpcorr_prev = 1e4;
    run.dhcorr_prev = 1e6;
    corrections(nan, nan, nan, inf, 0.0, 0.0);
    under_relax();
    EXPECT_TRUE(std::isfinite(run.relax_p));
    EXPECT_TRUE(std::isfinite(run.relax_h));
    EXPECT_EQ(run.relax_h, 0.0);  // an infinite correction is not applied
    // The next call divides by what was kept: still finite.
    corrections(1e4, 0.0, 0.0, 1e6, 0.0, 0.0);
    under_relax();
    EXPECT_EQ(run.relax_p, 1.0);
    EXPECT_EQ(run.relax_h, 1.0);
}

}  // namespace
}  // namespace vk::test
