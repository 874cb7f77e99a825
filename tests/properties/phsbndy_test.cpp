// The saturation-line and 0 °C-line splines on synthetic curves: the first
// guess and the search, the spline formulas, the range checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "model/run.h"
#include "log_capture.h"
#include "platform/fio.h"
#include "properties/bndyt0.h"
#include "properties/phsbndy.h"
#include "synthetic_props.h"

namespace vk::test {
namespace {

constexpr double kScale = 1e8;  // u = P / 1e8 in the synthetic cubics

double cubic(const double c[4], double p)
{
    const double u = p / kScale;
    return c[0] + u * (c[1] + u * (c[2] + u * c[3]));
}
// The chain rule brings one division by kScale, because c is in u while the result is per unit of
// p. With c = {2, 2.5, 3, 3.5} and p = 1e8, u is 1 and the slope is (2.5 + 6 + 10.5) / 1e8 =
// 1.9e-7.
double dcubic(const double c[4], double p)
{
    const double u = p / kScale;
    return (c[1] + u * (2 * c[2] + 3 * u * c[3])) / kScale;
}
// Differentiating twice in p divides by kScale twice.
double d2cubic(const double c[4], double p) { return (2 * c[2] + 6 * c[3] * p / kScale) / (kScale * kScale); }

// Fixture whose curves are known cubics. The second derivative of a cubic is linear between knots,
// so a cubic spline reproduces it to round-off on whichever interval is used. That checks the
// formulas but not the choice of interval; tests of the interval call randomise first.
class SplineTest : public LogTest {
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        for (int q = 0; q < nsat_qty; ++q) {
            for (int k = 0; k < 4; ++k) {
                // The coefficients depend on q, so a result taken from the wrong quantity or the
                // wrong side of the line does not match: wc[0] is {1, 1.5, 2, 2.5} and sc[0] is
                // {2, 2.25, 3, 4.25}.
                wc[q][k] = 1.0 + q + 0.5 * k;
                sc[q][k] = 2.0 - 0.3 * q + 0.25 * k * k;
            }
            data.satw.set_cubic(q, wc[q][0], wc[q][1], wc[q][2], wc[q][3], kScale);
            data.sats.set_cubic(q, sc[q][0], sc[q][1], sc[q][2], sc[q][3], kScale);
        }
        for (int q = 0; q < nt0_qty; ++q) {
            for (int k = 0; k < 4; ++k) {
                zc[q][k] = 3.0 - q + 0.1 * k;
            }
            data.t0.set_cubic(q, zc[q][0], zc[q][1], zc[q][2], zc[q][3], kScale);
        }
    }

    // Every knot a random value and second derivative: a spline whose
    // intervals differ, so the interval used shows in the result.
    void randomise(SynthCurve& c)
    {
        // The fixed seed makes a failure repeatable.
        std::mt19937_64 rng(99);
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        for (double& y : c.y) {
            y = u(rng);
        }
        for (double& y : c.y2) {
            // The spline multiplies y2 by d * d / 6, so the factor keeps that term near the size
            // of the values: a knot spacing of 1e7 gives about 0.17.
            y = u(rng) * 1e-14;
        }
    }

    // The spline of quantity q of curve c at p, on the interval found by
    // bisection (the first or last interval outside the knots).
    static double spline_ref(SynthCurve& c, int q, double p)
    {
        const int n = static_cast<int>(c.x.size());
        // upper_bound counts the knots at or below p, which is the 1-based number of the left
        // knot. A pressure on a knot therefore starts the interval to its right, except at the
        // last knot, where the clamp falls back to interval n - 1.
        const int k = std::clamp(static_cast<int>(std::upper_bound(c.x.begin(), c.x.end(), p) - c.x.begin()), 1, n - 1);
        const double d = c.x[k] - c.x[k - 1];
        // x counts from 0 while val and d2 count from 1, so x[k - 1] belongs to val(q, k). The
        // weights sum to 1; outside the knots one of them turns negative and the same formula
        // extrapolates.
        const double a = (c.x[k] - p) / d, b = (p - c.x[k - 1]) / d;
        return a * c.val(q, k) + b * c.val(q, k + 1) +
               ((a * a * a - a) * c.d2(q, k) + (b * b * b - b) * c.d2(q, k + 1)) * d * d / 6.0;
    }

    // Coefficients behind the curves, kept for the expected values. They no longer describe a
    // curve once randomise has overwritten it.
    double wc[nsat_qty][4], sc[nsat_qty][4], zc[nt0_qty][4];
    SynthData data;
    // Must stay below data: members are built in order of declaration and destroyed in reverse, so
    // the guard is built from a finished data and goes first.
    PropDataGuard guard{data};
};

TEST_F(SplineTest, KnotLayoutsHaveTheDeclaredCounts)
{
    EXPECT_EQ(data.satw.x.size(), static_cast<size_t>(nsat_knot));
    EXPECT_EQ(data.satw.x.back(), 2.2055e8);
    EXPECT_EQ(data.t0.x.size(), static_cast<size_t>(nt0_knot));
    EXPECT_EQ(data.t0.x.back(), 1e10);
}

TEST_F(SplineTest, FirstGuessIsAtMostOneIntervalFromTheInterval)
{
    std::mt19937_64 rng(3);
    // Drawing the logarithm evenly puts about half of the samples below 1e7; drawing the pressure
    // evenly would put only some 4 % there.
    std::uniform_real_distribution<double> lp(std::log(5e5), std::log(2.2055e8));
    const std::vector<double>& pk = data.satw.x;
    for (int n = 0; n < 100000; ++n) {
        const double p = std::exp(lp(rng));
        int k = 0;
        phsbnklo(1, p, k);
        // The 134 knots bound 133 intervals, hence the upper limit.
        const int found = std::clamp(static_cast<int>(std::upper_bound(pk.begin(), pk.end(), p) - pk.begin()), 1, 133);
        ASSERT_LE(std::abs(k - found), 1) << "P=" << p;
    }
    int k = 0;
    phsbnklo(1, 2.2e8, k);
    EXPECT_EQ(k, 119);
    phsbnklo(1, 2.2052e8, k);
    EXPECT_EQ(k, 131);
    EXPECT_TRUE(flags().empty());
}

TEST_F(SplineTest, GuessStaysOnTheKnotListAtAndAboveTheCriticalPressure)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The spline reads knots k and k + 1, so even an infinite, negative or NaN pressure has to
    // give a k from 1 to 133.
    for (double p : {2.2055e8, 2.2056e8, 2.3e8, 1e10, 1e300, inf, nan, -inf, -1.0, 0.0}) {
        int k = 0;
        phsbnklo(2, p, k);
        EXPECT_GE(k, 1) << "P=" << p;
        EXPECT_LE(k, 133) << "P=" << p;
    }
    int k = 0;
    phsbnklo(2, 2.2055e8, k);
    EXPECT_EQ(k, 133);
}

TEST_F(SplineTest, SaturatedStatesFollowTheCubicsWithTheirDerivatives)
{
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> up(5e5, 2.2055e8);
    for (int n = 0; n < 2000; ++n) {
        const double p = up(rng);
        BndyState w, s;
        phsbndy2(p, w, s);
        for (int q = 0; q < nsat_qty; ++q) {
            ASSERT_NEAR(w[q], cubic(wc[q], p), 1e-12 * std::fabs(cubic(wc[q], p))) << "q " << q;
            ASSERT_NEAR(s[q], cubic(sc[q], p), 1e-12 * std::fabs(cubic(sc[q], p))) << "q " << q;
        }
        double hw, hs;
        phsbndy1(p, hw, hs);
        // Exact equality: both entry points must give the same bits for quantity 0, the enthalpy.
        EXPECT_EQ(hw, w[0]);
        EXPECT_EQ(hs, s[0]);

        double r[15];
        phsbndy3(p, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11], r[12], r[13], r[14]);
        // Expected values in the argument order of phsbndy3: both enthalpies, then their slopes,
        // then density and viscosity with slopes for water and for steam, and last the steam
        // temperature with its first and second derivatives.
        const double e[15] = {cubic(wc[0], p),  cubic(sc[0], p),  dcubic(wc[0], p), dcubic(sc[0], p),
                              cubic(wc[1], p),  dcubic(wc[1], p), cubic(wc[7], p),  dcubic(wc[7], p),
                              cubic(sc[1], p),  dcubic(sc[1], p), cubic(sc[7], p),  dcubic(sc[7], p),
                              cubic(sc[4], p),  dcubic(sc[4], p), d2cubic(sc[4], p)};
        for (int k = 0; k < 15; ++k) {
            // Looser than the 1e-12 above, because a slope divides the difference of nearly equal
            // knot values by a small spacing and loses digits.
            ASSERT_NEAR(r[k], e[k], 1e-9 * std::fabs(e[k])) << "P=" << p << " result " << k;
        }
    }
    EXPECT_TRUE(flags().empty());
}

TEST_F(SplineTest, EveryPressureUsesItsOwnInterval)
{
    randomise(data.satw);
    randomise(data.sats);
    randomise(data.t0);
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> lp(std::log(5e5), std::log(2.2055e8));
    std::uniform_real_distribution<double> lz(std::log(2.4e8), std::log(1e10));
    for (int n = 0; n < 50000; ++n) {
        const double p = std::exp(lp(rng));
        BndyState w, s;
        phsbndy2(p, w, s);
        // The tolerance is absolute because random values can lie near zero, where a relative one
        // would shrink to nothing.
        ASSERT_NEAR(w[3], spline_ref(data.satw, 3, p), 1e-12) << "P=" << p;
        ASSERT_NEAR(s[8], spline_ref(data.sats, 8, p), 1e-12) << "P=" << p;
        BndyState ws, ss;
        // The flag selects the side, false for water and true for steam, and one side alone must
        // equal the pair bit for bit.
        phsbndy2_side(p, false, ws);
        phsbndy2_side(p, true, ss);
        for (int q = 0; q < nsat_qty; ++q) {
            ASSERT_EQ(ws[q], w[q]) << "P=" << p;
            ASSERT_EQ(ss[q], s[q]) << "P=" << p;
        }

        const double pz = std::exp(lz(rng));
        double h, rho, t, vis;
        bndyt0(pz, h, rho, t, vis);
        ASSERT_NEAR(rho, spline_ref(data.t0, 1, pz), 1e-12) << "P=" << pz;
        ASSERT_EQ(t, 0.0);
    }
}

TEST_F(SplineTest, KnotPressuresReturnTheStoredValues)
{
    randomise(data.satw);
    randomise(data.sats);
    for (int k = 1; k <= nsat_knot; ++k) {
        const double p = data.satw.x[k - 1];
        BndyState w, s;
        phsbndy2(p, w, s);
        for (int q = 0; q < nsat_qty; ++q) {
            // At a knot one weight is 1 and the other 0, so both cubic terms vanish and the stored
            // value comes back without round-off, whichever neighbouring interval is used.
            ASSERT_EQ(w[q], data.satw.val(q, k)) << "knot " << k;
            ASSERT_EQ(s[q], data.sats.val(q, k)) << "knot " << k;
        }
    }
}

TEST_F(SplineTest, PressuresBelowTheFloorUseTheFloor)
{
    double hw0, hs0, hw, hs;
    phsbndy1(5e5, hw0, hs0);
    phsbndy1(0.0, hw, hs);
    EXPECT_EQ(hw, hw0);
    EXPECT_EQ(hs, hs0);
    double a[15], b[15];
    phsbndy3(5e5, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12], a[13], a[14]);
    phsbndy3(-3e5, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14]);
    for (int k = 0; k < 15; ++k) {
        EXPECT_EQ(a[k], b[k]);
    }
    // phsbndy1 and phsbndy3 raise low pressures to 5e5 silently, whereas phsbndy2 reports them, as
    // RangeMessageNamesTheCaller shows at 4e5.
    EXPECT_TRUE(flags().empty());
    EXPECT_TRUE(log_lines().empty());
}

// From 2.2055e8 on the first guess would point past the knots: flag 72, and
// the last interval is extrapolated (here the cubics themselves).
TEST_F(SplineTest, AtAndAboveTheCriticalPressureFlagAndUseTheLastInterval)
{
    for (double p : {2.2055e8, 2.21e8, 3e8, 1e10}) {
        // Cleared on each pass so that the flag seen belongs to this pressure.
        clear_errflags();
        double hw, hs;
        phsbndy1(p, hw, hs);
        EXPECT_EQ(flags(), std::vector<int>{72}) << "P=" << p;
        // Far outside the knots the weights are large and of opposite sign, and their terms
        // cancel. With a last interval from 2.2053e8 to 2.2055e8, b is about 4.9e5 at 1e10, so the
        // tolerance is wider than inside the range.
        EXPECT_NEAR(hw, cubic(wc[0], p), 1e-11 * std::fabs(cubic(wc[0], p))) << "P=" << p;
        EXPECT_NEAR(hs, cubic(sc[0], p), 1e-11 * std::fabs(cubic(sc[0], p))) << "P=" << p;

        BndyState w, s;
        phsbndy2(p, w, s);
        double r[15];
        phsbndy3(p, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11], r[12], r[13], r[14]);
        EXPECT_NEAR(r[12], cubic(sc[4], p), 1e-11 * std::fabs(cubic(sc[4], p)));
    }
    BndyState w, s;
    phsbndy2(2.2055e8, w, s);
    EXPECT_EQ(w[4], data.satw.val(4, nsat_knot));
}

TEST_F(SplineTest, RangeMessageNamesTheCaller)
{
    double hw, hs;
    phsbndy1(2.2055e8, hw, hs);
    BndyState w, s;
    phsbndy2(4e5, w, s);
    // Each call out of range writes four lines, the second one empty. The two calls cover both
    // ends: the last knot itself already counts as outside, and 4e5 lies below the first.
    const std::vector<std::string> expect = {
        " ***ERROR:Pressure beyond limits of cubic spline in ",
        "",
        " phsbnklo",
        "          Called by PHSBNDY1 P=" + fio::format("(1P,G14.6)", {2.2055e8}),
        " ***ERROR:Pressure beyond limits of cubic spline in ",
        "",
        " phsbnklo",
        "          Called by PHSBNDY2 P=" + fio::format("(1P,G14.6)", {4e5}),
    };
    EXPECT_EQ(log_lines(), expect);
}

TEST_F(SplineTest, ZeroDegreeLineKeepsItsRangeAndItsEnds)
{
    double h = -1, rho = -1, t = -1, vis = -1;
    // Unlike the saturation line, this range includes its upper end: 1e10 returns the last stored
    // values and raises no flag.
    bndyt0(1e10, h, rho, t, vis);
    EXPECT_EQ(h, data.t0.val(0, nt0_knot));
    EXPECT_EQ(rho, data.t0.val(1, nt0_knot));
    EXPECT_EQ(vis, data.t0.val(2, nt0_knot));
    EXPECT_EQ(t, 0.0);
    bndyt0(2.4e8, h, rho, t, vis);
    EXPECT_EQ(h, data.t0.val(0, 1));
    EXPECT_TRUE(flags().empty());

    for (double p : {2.39e8, 1.0001e10, std::numeric_limits<double>::quiet_NaN()}) {
        clear_errflags();
        // Marker values no evaluation would leave behind: a rejected pressure, NaN included, must
        // leave all four outputs untouched, even t, which is otherwise set to 0.
        h = rho = t = vis = -7.0;
        bndyt0(p, h, rho, t, vis);
        EXPECT_EQ(flags(), std::vector<int>{70});
        EXPECT_EQ(h, -7.0);
        EXPECT_EQ(rho, -7.0);
        EXPECT_EQ(t, -7.0);
        EXPECT_EQ(vis, -7.0);
    }
    const std::vector<std::string> lines = log_lines();
    // Three rejected pressures with two lines each; the accepted calls at both ends wrote nothing.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], " **** ERROR:Pressure beyond limits of cubic spline in bndyT0");
    EXPECT_EQ(lines[1], "          P= " + fio::format("(1P,G13.6)", {2.39e8}));
}

}  // namespace
}  // namespace vk::test
