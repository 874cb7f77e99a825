// Relative permeabilities, the unsaturated saturation function and the
// supercritical split, against values worked by hand from their formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/run.h"
#include "model/controls.h"
#include "log_capture.h"
#include "properties/relperm.h"
#include "properties/supercrit_split.h"

namespace vk::test {
namespace {

// Each result is preset to -9, so one that a call leaves unset still reads -9 and shows up in the
// comparison.
struct Kr {
    double krw = -9, dkrw_dp = -9, dkrw_dh = -9, krs = -9, dkrs_dp = -9, dkrs_dh = -9;
};

// The functions under test take their settings from the global ctl. It is saved after the base
// SetUp and restored before the base TearDown; otherwise the residuals and pressures of one test
// would carry over into the next.
class RelpermTest : public LogTest {
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        saved = ctl;
    }
    void TearDown() override
    {
        ctl = saved;
        LogTest::TearDown();
    }
    static Kr rp(int type, double sw, double dsw_dp, double dsw_dh)
    {
        Kr k;
        relperm(type, 1e6, sw, dsw_dp, dsw_dh, k.krw, k.dkrw_dp, k.dkrw_dh, k.krs, k.dkrs_dp, k.dkrs_dh);
        return k;
    }
    Controls saved;
};

// The index printed on failure runs through krw, its P and H derivatives, then krs and its two.
// The tolerance is relative, so an expected 0 must in practice be met exactly.
void expect_kr(const Kr& k, const Kr& e, const std::string& what)
{
    const double got[] = {k.krw, k.dkrw_dp, k.dkrw_dh, k.krs, k.dkrs_dp, k.dkrs_dh};
    const double want[] = {e.krw, e.dkrw_dp, e.dkrw_dh, e.krs, e.dkrs_dp, e.dkrs_dh};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(got[i], want[i], 1e-13 * std::fabs(want[i]) + 1e-300) << what << ", result " << i;
    }
}

TEST_F(RelpermTest, EachTypeBetweenTheResiduals)
{
    // swr 0.2, ssr 0.1: c = 0.7, and Sw = 0.55 is S* = 0.5.
    ctl.swr = 0.2;
    ctl.ssr = 0.1;
    // Divided by c = 0.7 these give slopes of S* of 1e-8 in P and -2e-10 in H.
    const double dp = 7e-9, dh = -1.4e-10;
    // Corey: krw = 1/16, krs = (3/4)(1/4); dkrw = 4 (1/8) dSw / 0.7; dkrs = -dSw/0.7 (2 (1/2)(3/4) + 2 (1/2)(1/4)).
    const Kr corey{0.0625, 5e-9, -1e-10, 0.1875, -1e-8, 2e-10};
    expect_kr(rp(1, 0.55, dp, dh), corey, "Corey");
    expect_kr(rp(3, 0.55, dp, dh), corey, "Corey with Cooley saturation");
    // The fracture type shares krw = S*^4 with Corey but takes krs = 1 - krw, so its krs
    // derivatives are those of krw with the sign turned.
    expect_kr(rp(2, 0.55, dp, dh), {0.0625, 5e-9, -1e-10, 0.9375, -5e-9, 1e-10}, "fracture");
    expect_kr(rp(0, 0.55, dp, dh), {0.5, 1e-8, -2e-10, 0.5, -1e-8, 2e-10}, "linear");

    ctl.swr = ctl.ssr = 0.0;
    expect_kr(rp(0, 0.3, 2e-9, -3e-11), {0.3, 2e-9, -3e-11, 0.7, -2e-9, 3e-11}, "linear without residuals");
    EXPECT_TRUE(flags().empty());
}

TEST_F(RelpermTest, AtTheResidualsEveryTypeGivesTheEndValues)
{
    ctl.swr = 0.2;
    ctl.ssr = 0.1;
    // Type 4 is flagged between the residuals but must pass here without a flag, so the end values
    // have to be settled before the type matters. The saturation slopes passed in are nonzero, yet
    // each derivative must be 0.
    for (int type : {0, 1, 2, 3, 4, 7, -1}) {
        expect_kr(rp(type, 0.9, 1e-9, 1e-9), {1, 0, 0, 0, 0, 0}, "Sw = 1 - ssr, type " + std::to_string(type));
        expect_kr(rp(type, 0.2, 1e-9, 1e-9), {0, 0, 0, 1, 0, 0}, "Sw = swr, type " + std::to_string(type));
        expect_kr(rp(type, 1.0, 1e-9, 1e-9), {1, 0, 0, 0, 0, 0}, "Sw = 1, type " + std::to_string(type));
    }
    EXPECT_TRUE(flags().empty());
}

TEST_F(RelpermTest, TypeWithoutFormulasIsFlaggedAndLeavesTheOutputs)
{
    ctl.swr = 0.2;
    ctl.ssr = 0.1;
    const Kr k = rp(4, 0.55, 1e-9, 1e-9);
    expect_kr(k, Kr{}, "van Genuchten-Mualem");
    EXPECT_EQ(flags(), std::vector<int>{51});
    EXPECT_EQ(log_lines(), std::vector<std::string>{" *** STOP ***   ERROR with relative permeability type:  4"});
}

TEST_F(RelpermTest, UnsaturatedSaturationByType)
{
    ctl.patm = 1.01325e6;
    ctl.pbub = 9e5;  // entry suction pcb = 1.1325e5
    ctl.p_resid = 3e5;
    ctl.swr = 0.2;
    struct Case {
        const char* what;
        int type;
        double p, sat_a, sat_c;
        double sw, dsw_dp;
    };
    const double pcb = 1.01325e6 - 9e5;
    // The linear function has slope 0.8 / 6e5, and both its end points still count as sloping.
    // Corey gives 0.2 + 0.8 (pcb/pc)^2, which is 0.4 at pc = 2 pcb. Cooley gives 0.2 + 0.8 A / (A
    // + (pc - pcb)^c), which is 0.6 when both terms of the denominator are equal. These two
    // already have slope 0 at pbub.
    const Case cases[] = {
        {"linear: above pbub", 0, 9.5e5, 0, 0, 1.0, 0.0},
        {"linear: at pbub", 0, 9e5, 0, 0, 1.0, 0.8 / 6e5},
        {"linear: between", 0, 6e5, 0, 0, 0.6, 0.8 / 6e5},
        {"linear: at p_resid", 0, 3e5, 0, 0, 0.2, 0.8 / 6e5},
        {"linear: below p_resid", 0, 2e5, 0, 0, 0.2, 0.0},
        {"Corey: pc = 2 pcb", 1, 1.01325e6 - 2 * pcb, 0, 0, 0.4, 0.2 / pcb},
        {"Corey: at pbub", 1, 9e5, 0, 0, 1.0, 0.0},
        {"Cooley c = 1: pc - pcb = A", 3, 8e5, 1e5, 1.0, 0.6, 0.2 / 1e5},
        {"Cooley c = 2", 3, 8e5, 1e10, 2.0, 0.6, 0.8 * 1e10 * 2 * 1e5 / 4e20},
        {"Cooley: at pbub", 3, 9e5, 1e5, 1.0, 1.0, 0.0},
        {"fracture: no function, saturated", 2, 5e5, 0, 0, 1.0, 0.0},
        {"van Genuchten-Mualem: no function, saturated", 4, 5e5, 0, 0, 1.0, 0.0},
    };
    for (const Case& c : cases) {
        ctl.sat_a = c.sat_a;
        ctl.sat_c = c.sat_c;
        double sw = -1, dp = -1, dh = -1;
        unsat_sat(c.type, c.p, 1e9, sw, dp, dh);
        EXPECT_NEAR(sw, c.sw, 1e-14) << c.what;
        EXPECT_NEAR(dp, c.dsw_dp, 1e-13 * std::fabs(c.dsw_dp)) << c.what;
        EXPECT_EQ(dh, 0.0) << c.what;
    }
}

TEST_F(RelpermTest, LinearUnsaturatedFunctionWithEqualPressures)
{
    ctl.patm = 1.01325e6;
    // The linear slope would divide by pbub - p_resid = 0 here, so the function has to become a
    // step: 1 at the common pressure, swr below it.
    ctl.pbub = ctl.p_resid = 9e5;
    ctl.swr = 0.2;
    double sw, dp, dh;
    unsat_sat(0, 9e5, 1e9, sw, dp, dh);
    EXPECT_EQ(sw, 1.0);
    EXPECT_EQ(dp, 0.0);
    unsat_sat(0, 8.9e5, 1e9, sw, dp, dh);
    EXPECT_EQ(sw, 0.2);
}

// krw goes in as well as out, because at the critical enthalpy up to 2.2e8 the split keeps the
// caller's value and sets krs to 1 - krw.
Kr split(double p, double h, double krw_in = -9)
{
    Kr k;
    k.krw = krw_in;
    supercrit_split(p, h, k.krw, k.dkrw_dp, k.dkrw_dh, k.krs, k.dkrs_dp, k.dkrs_dh);
    return k;
}

TEST_F(RelpermTest, SupercriticalSplit)
{
    const double r2 = std::sqrt(2.0);
    const double pc = 2.2e8, hc = 2.086e10;
    // Up to 2.2e8 the fixed split; on the line H = 2.086e10 krw is kept.
    expect_kr(split(pc, 1e10), {1, 0, 0, 0, 0, 0}, "water side at 2.2e8");
    expect_kr(split(pc, 3e10), {0, 0, 0, 1, 0, 0}, "steam side at 2.2e8");
    expect_kr(split(1e8, hc, 0.3), {0.3, 0, 0, 0.7, 0, 0}, "critical enthalpy at 1e8");
    expect_kr(split(2.3e8, hc), {0.5, 0, 0, 0.5, 0, 0}, "critical enthalpy above 2.2e8");
    // At 45 degrees: θ = ∓π/4, w = 0.5 sin θ / 2.
    const double w = r2 / 8, d = 1e6;
    // Equal offsets in P and H give the 45 degrees. The expected krw is (1 - sin θ)/2, about 0.854
    // here and 0.146 on the steam side, and a rise in P moves both towards 0.5.
    expect_kr(split(pc + d, hc - d), {(2 + r2) / 4, -w / d, -w / d, (2 - r2) / 4, w / d, w / d}, "water side");
    expect_kr(split(pc + d, hc + d), {(2 - r2) / 4, w / d, -w / d, (2 + r2) / 4, -w / d, w / d}, "steam side");

    // Just above 2.2e8: close to the fixed split on either side.
    const Kr lo = split(pc + 1, 1e10);
    EXPECT_GT(lo.krw, 1 - 1e-9);
    const Kr hi = split(pc + 1, 5e10);
    EXPECT_EQ(hi.krw, 0.0);
    EXPECT_EQ(hi.krs, 1.0);
    EXPECT_GT(hi.dkrw_dp, 0.0);  // the derivatives are not cut with krw
}

}  // namespace
}  // namespace vk::test
