// Rock parameters as functions of temperature and time, and the rock
// enthalpy, on a row of three cells of rock types 3, 3 and 5 (no rock type 1).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/run.h"
#include "properties/hrock_update.h"
#include "properties/rtftemp.h"
#include "properties/rtftime.h"
#include "tests/support/small_grid.h"

namespace vk::test {
namespace {

// Each test starts on a fresh grid at time 0 with the dynamic permeability off, and TearDown
// resets the shared modules. Several tests depend on cell 1 having rock type 3, because the first
// cell's type decides which functions run.
class RockFunctionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        make_small_grid(3, 1, 1);
        parameters.irock(1) = 3;
        parameters.irock(2) = 3;
        parameters.irock(3) = 5;
        run.qrm_on = false;
        run.simtime = 0.0;
    }
    void TearDown() override
    {
        run.qrm_on = false;
        run.simtime = 0.0;
        reset_modules();
    }
    // Temperature function of parameter p for rock type rt: points V1, T1, ...
    static void temp_fun(int p, int rt, int opt, int npt, std::vector<double> pts)
    {
        // Option 1 is a constant, 2 a step function, 3 log-linear and 4 linear. The tests use p =
        // 1 for phi, 2 for xperm and 5 to 8 for thcond, cprock, rhorock and beta.
        parameters.rtft_opt(p, rt) = opt;
        parameters.rtft_npt(p, rt) = npt;
        // The point arrays count from 1. Entries past the end of pts keep what an earlier call
        // stored, so npt has to match the new list.
        for (std::size_t i = 0; i < pts.size(); ++i) {
            parameters.rtft_pts(p, rt, static_cast<int>(i) + 1) = pts[i];
        }
    }
    static void time_fun(int q, int rt, int opt, int npt, std::vector<double> pts)
    {
        // The time options are numbered differently: here 2 is linear, not a step. q = 1, 2 and 3
        // stand for the x, y and z permeabilities.
        parameters.rtfm_opt(q, rt) = opt;
        parameters.rtfm_npt(q, rt) = npt;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            parameters.rtfm_pts(q, rt, static_cast<int>(i) + 1) = pts[i];
        }
    }
};

struct TempCase {
    const char* what;
    int opt, npt;
    std::vector<double> pts;
    double t, expect;
};

TEST_F(RockFunctionTest, EachTemperatureOptionAtAndBetweenItsPoints)
{
    // A step function ends on a value without a temperature: 1 below 100, 2 from 100 on, 3 from
    // 200 on.
    const std::vector<double> step = {1.0, 100.0, 2.0, 200.0, 3.0};
    // The logarithm runs linearly, so halfway, at 200, the result is 1e-13; a plain linear run
    // would give 5.05e-13.
    const std::vector<double> loglin = {1e-12, 100.0, 1e-14, 300.0};
    const std::vector<double> lin = {10.0, 0.0, 20.0, 100.0, 40.0, 200.0, 0.0, 300.0};
    const TempCase cases[] = {
        {"constant", 1, 1, {7.5}, 999.0, 7.5},
        {"step below T1", 2, 3, step, 50.0, 1.0},
        {"step at T1", 2, 3, step, 100.0, 2.0},
        {"step inside", 2, 3, step, 150.0, 2.0},
        {"step at T2", 2, 3, step, 200.0, 3.0},
        {"step above", 2, 3, step, 1e4, 3.0},
        {"log-linear below", 3, 2, loglin, 50.0, 1e-12},
        {"log-linear middle", 3, 2, loglin, 200.0, 1e-13},
        {"log-linear at Tn", 3, 2, loglin, 300.0, 1e-14},
        {"linear below", 4, 4, lin, -5.0, 10.0},
        {"linear at T1", 4, 4, lin, 0.0, 10.0},
        {"linear segment 1", 4, 4, lin, 50.0, 15.0},
        {"linear segment 2", 4, 4, lin, 150.0, 30.0},
        {"linear segment 3", 4, 4, lin, 250.0, 20.0},
        {"linear at Tn", 4, 4, lin, 300.0, 0.0},
        {"no function", 0, 0, {}, 150.0, -1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        temp_fun(5, 3, c.opt, c.npt, c.pts);
        variables.t(1) = c.t;
        // The -1 marks a cell that was not written to, which is the result wanted for option 0.
        parameters.thcond(1) = -1.0;
        rtftemp_eval(parameters.thcond, 5);
        EXPECT_NEAR(parameters.thcond(1), c.expect, 1e-12 * std::abs(c.expect));
    }
}

TEST_F(RockFunctionTest, TheDynamicPermeabilityOwnsThePermeabilitiesButNotPorosity)
{
    temp_fun(2, 3, 4, 2, {1e-12, 0.0, 3e-12, 100.0});
    temp_fun(1, 3, 4, 2, {0.1, 0.0, 0.3, 100.0});
    // At 50 degrees the functions give 2e-12 and 0.2. While qrm_on is set the permeability must
    // keep its 5e-13, but porosity is still evaluated.
    variables.t(1) = 50.0;
    parameters.xperm(1) = 5e-13;
    run.qrm_on = true;
    rtftemp_eval(parameters.xperm, 2);
    EXPECT_EQ(parameters.xperm(1), 5e-13);
    rtftemp_eval(parameters.phi, 1);
    EXPECT_DOUBLE_EQ(parameters.phi(1), 0.2);
    run.qrm_on = false;
    rtftemp_eval(parameters.xperm, 2);
    EXPECT_DOUBLE_EQ(parameters.xperm(1), 2e-12);
}

// The y and z factors are set only for the rock types in use (3 and 5 here):
// they follow x although rock type 1 has no factor.
TEST_F(RockFunctionTest, YAndZFollowXByTheFactorsOfTheRockTypesInUse)
{
    for (int rt : {3, 5}) {
        temp_fun(2, rt, 4, 2, {1e-12, 0.0, 3e-12, 100.0});
        parameters.rock_yrat(rt) = 0.5;
        parameters.rock_zrat(rt) = 0.1;
    }
    // The test proves its point only while rock type 1 has factor 0: code that looked at that type
    // alone would then skip the copies.
    ASSERT_EQ(parameters.rock_yrat(1), 0.0);
    for (int n = 1; n <= 3; ++n) {
        variables.t(n) = 50.0 * n;
    }
    rtftemp_update();
    const double x[] = {2e-12, 3e-12, 3e-12};
    for (int n = 1; n <= 3; ++n) {
        EXPECT_DOUBLE_EQ(parameters.xperm(n), x[n - 1]);
        EXPECT_DOUBLE_EQ(parameters.yperm(n), 0.5 * x[n - 1]);
        EXPECT_DOUBLE_EQ(parameters.zperm(n), 0.1 * x[n - 1]);
    }

    // With the dynamic permeability on, x stays and the factor copies still run.
    parameters.xperm(1) = 8e-13;
    run.qrm_on = true;
    rtftemp_update();
    EXPECT_EQ(parameters.xperm(1), 8e-13);
    EXPECT_DOUBLE_EQ(parameters.yperm(1), 4e-13);
    EXPECT_DOUBLE_EQ(parameters.zperm(1), 8e-14);
}

TEST_F(RockFunctionTest, TheFirstListedCellsRockTypeDecidesWhatIsEvaluated)
{
    // Rock type 5 has a conductivity function, rock type 3 (first cell) none.
    temp_fun(5, 5, 1, 1, {3e5});
    temp_fun(6, 3, 1, 1, {9e6});
    temp_fun(6, 5, 1, 1, {1.1e7});
    temp_fun(7, 3, 4, 2, {2.0, 0.0, 3.0, 100.0});
    temp_fun(7, 5, 4, 2, {2.0, 0.0, 3.0, 100.0});
    temp_fun(8, 3, 2, 2, {1e-9, 100.0, 2e-9});
    temp_fun(8, 5, 2, 2, {1e-9, 100.0, 2e-9});
    // The function of cell 3 would give 3e5, but the parameter is skipped as a whole because cell
    // 1 has none, so the 1.0 stays.
    parameters.thcond(3) = 1.0;
    for (int n = 1; n <= 3; ++n) {
        variables.t(n) = 50.0 * n;
    }
    rtftemp_update();
    EXPECT_EQ(parameters.thcond(3), 1.0);
    EXPECT_EQ(parameters.cprock(1), 9e6);
    EXPECT_EQ(parameters.cprock(3), 1.1e7);
    // Cell 2 sits exactly at 100, the last point of the density line and the first step of beta,
    // so it takes 3.0 and the upper value 2e-9.
    EXPECT_DOUBLE_EQ(parameters.rhorock(2), 3.0);
    EXPECT_DOUBLE_EQ(parameters.rhorock(1), 2.5);
    EXPECT_EQ(parameters.beta(1), 1e-9);
    EXPECT_EQ(parameters.beta(2), 2e-9);
}

TEST_F(RockFunctionTest, LinearTimeFunctionInEachSegmentAndFactorCopies)
{
    const std::vector<double> four = {1e-13, 0.0, 3e-13, 100.0, 2e-13, 300.0, 4e-13, 400.0};
    for (int rt : {3, 5}) {
        time_fun(1, rt, 2, 4, four);
        parameters.rock_yrat(rt) = 2.0;
    }
    time_fun(3, 3, 1, 1, {5e-15});
    time_fun(3, 5, 1, 1, {6e-15});
    // Outside the points the end values hold: 1e-13 before time 0 and 4e-13 after 400. Time 200 is
    // halfway from 3e-13 to 2e-13, giving 2.5e-13.
    struct {
        double s, x;
    } cases[] = {{-1.0, 1e-13}, {50.0, 2e-13}, {200.0, 2.5e-13}, {350.0, 3e-13}, {400.0, 4e-13}, {1e9, 4e-13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        run.simtime = c.s;
        rtftime_update();
        EXPECT_NEAR(parameters.xperm(2), c.x, 1e-25);
        EXPECT_NEAR(parameters.yperm(3), 2.0 * c.x, 1e-25);
        EXPECT_EQ(parameters.zperm(1), 5e-15);
        EXPECT_EQ(parameters.zperm(3), 6e-15);
    }
}

TEST_F(RockFunctionTest, TimeFunctionWithoutAnXFunctionLeavesYAlone)
{
    // Only y has a function, which gives 2e-13 at time 50. The z factor must not act without an x
    // function: a copy would turn zperm into 0.1 * 1e-12.
    time_fun(2, 3, 2, 2, {1e-13, 0.0, 3e-13, 100.0});
    time_fun(2, 5, 2, 2, {1e-13, 0.0, 3e-13, 100.0});
    parameters.rock_zrat(3) = parameters.rock_zrat(5) = 0.1;
    parameters.xperm(1) = 1e-12;
    parameters.zperm(1) = 7.0;
    run.simtime = 50.0;
    rtftime_update();
    EXPECT_DOUBLE_EQ(parameters.yperm(1), 2e-13);
    EXPECT_EQ(parameters.xperm(1), 1e-12);
    EXPECT_EQ(parameters.zperm(1), 7.0);
}

TEST_F(RockFunctionTest, RockEnthalpyOfConstantStepAndLinearSpecificHeat)
{
    // Constant specific heat (no function): Ta cp.
    parameters.cprock(1) = 1e7;
    variables.t(1) = 0.0;
    // Preset to 5 so that the test sees hrock_update set the slope to 0.
    parameters.dcprock_dt(1) = 5.0;
    hrock_update();
    EXPECT_DOUBLE_EQ(variables.hrock(1), 273.15 * 1e7);
    EXPECT_EQ(parameters.dcprock_dt(1), 0.0);

    struct Case {
        const char* what;
        int opt, npt;
        std::vector<double> pts;
        double t, h, dc;
    };
    // Enthalpy is the specific heat integrated from absolute zero, with the first value held below
    // T1. The step case at 250 adds 373.15 * 8e6, 100 * 1e7 and 50 * 1.2e7, about 4.585e9.
    const std::vector<double> step = {8e6, 100.0, 1e7, 200.0, 1.2e7};
    // This line rises by 4e6 / 200 = 2e4 per degree between its points; outside them dcprock_dt is
    // 0.
    const std::vector<double> lin = {8e6, 100.0, 1.2e7, 300.0};
    const Case cases[] = {
        {"step below T1", 2, 3, step, 50.0, 323.15 * 8e6, 0.0},
        {"step in the second", 2, 3, step, 150.0, 373.15 * 8e6 + 50.0 * 1e7, 0.0},
        {"step above the last", 2, 3, step, 250.0, 373.15 * 8e6 + 100.0 * 1e7 + 50.0 * 1.2e7, 0.0},
        {"linear below T1", 4, 2, lin, 50.0, 323.15 * 8e6, 0.0},
        // (T1 + 273.15) V1 + (T - T1)(V1 + cp(T)) / 2, cp(200) = 1e7.
        {"linear inside", 4, 2, lin, 200.0, 373.15 * 8e6 + 100.0 * (8e6 + 1e7) / 2.0, 2e4},
        {"linear above Tn", 4, 2, lin, 400.0, 373.15 * 8e6 + 200.0 * 1e7 + 100.0 * 1.2e7, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        temp_fun(6, 3, c.opt, c.npt, c.pts);
        temp_fun(6, 5, 1, 1, {9e6});
        parameters.cprock(3) = 9e6;
        variables.t(1) = c.t;
        variables.t(3) = 100.0;
        hrock_update();
        EXPECT_NEAR(variables.hrock(1), c.h, 1e-12 * c.h);
        EXPECT_NEAR(parameters.dcprock_dt(1), c.dc, 1e-9);
        // A rock type with a constant specific heat takes cprock.
        EXPECT_DOUBLE_EQ(variables.hrock(3), 373.15 * 9e6);
    }

    // Without a function in the first cell's rock type every cell takes cprock.
    temp_fun(6, 3, 0, 0, {});
    // Integrating this function up to 200 would give 3.8852e9; the value expected from cprock is
    // 473.15 * 9e6 = 4.25835e9.
    temp_fun(6, 5, 4, 2, lin);
    parameters.cprock(3) = 9e6;
    variables.t(3) = 200.0;
    hrock_update();
    EXPECT_DOUBLE_EQ(variables.hrock(3), 473.15 * 9e6);
}

}  // namespace
}  // namespace vk::test
