// The property lookup on synthetic data: limits with their flags and
// messages, the table chosen, and the walk out of cells without a patch with
// the blend to the saturation line or the 0 °C line.
//
// The synthetic fluid: density quadratic in H and linear in P, viscosity
// linear in both, each table cell's temperature a constant that names the
// table and the cell. The saturation line and the 0 °C line carry the same
// density and viscosity, with T = 0 there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/run.h"
#include "model/controls.h"
#include "log_capture.h"
#include "platform/fio.h"
#include "properties/tblookup.h"
#include "synthetic_props.h"

namespace vk::test {
namespace {

constexpr double r0 = 1.2, r1 = -3e-11, r2 = 2e-22, r3 = 1e-11;  // density
constexpr double m0 = 0.02, m1 = -3e-13, m2 = 1e-13;             // viscosity
constexpr double dtdp_sat = 1e-8;                                // ∂T/∂P on the saturation line

double rho(double h, double p) { return r0 + r1 * h + r2 * h * h + r3 * p; }
double drho_dh(double h) { return r1 + 2 * r2 * h; }
double vis(double h, double p) { return m0 + m1 * h + m2 * p; }

// Saturation line and 0 °C line enthalpies, linear in u = P/1e8.
constexpr double hw_a = 3.43e9, hw_b = 7.77e9;
constexpr double hs_a = 2.653e10, hs_b = -2.57e9;
constexpr double h0_a = 2.4e7, h0_b = 0.9e8;
double hw(double p) { return hw_a + hw_b * p / 1e8; }
double hs(double p) { return hs_a + hs_b * p / 1e8; }
double h0(double p) { return h0_a + h0_b * p / 1e8; }

double marker(int t, int g, int v) { return 1000.0 * t + g + 0.001 * v; }

// Fills table t with the synthetic fluid and removes the patches of the
// cells that meet the two-phase band (tables 1 to 3; the rows of table 2
// below 1.65e8 entirely) or lie partly below the 0 °C line (table 4).
void fill_table(SynthTable& tb, int t)
{
    for (int v = 1; v < tb.np; ++v) {
        for (int g = 1; g < tb.nh; ++g) {
            const double h = tb.h[g - 1], dh = tb.h[g] - h;
            const double p = tb.p[v - 1], dp = tb.p[v] - p;
            bool usable;
            if (t == 4) {
                usable = !(h < h0(tb.p[v]));
            } else if (t == 2 && p < 1.65e8) {
                usable = false;
            } else {
                usable = !(p < 2.2055e8 && tb.h[g] > hw(p) && h < hs(p));
            }
            if (!usable) {
                tb.clear_cell(g, v);
                continue;
            }
            tb.c(0, 0, 0, g, v) = rho(h, p);
            tb.c(1, 0, 0, g, v) = drho_dh(h) * dh;
            tb.c(2, 0, 0, g, v) = r2 * dh * dh;
            tb.c(0, 1, 0, g, v) = r3 * dp;
            tb.c(0, 0, 1, g, v) = marker(t, g, v);
            tb.c(0, 0, 2, g, v) = vis(h, p);
            tb.c(1, 0, 2, g, v) = m1 * dh;
            tb.c(0, 1, 2, g, v) = m2 * dp;
        }
    }
}

// A phase on the saturation line: H = a + b u, the fluid's values there.
void fill_sat(SynthCurve& c, double a, double b)
{
    const double s = 1e8;
    c.set_cubic(0, a, b, 0, 0, s);
    // ρ(a + b u, u s)
    c.set_cubic(1, r0 + r1 * a + r2 * a * a, r1 * b + 2 * r2 * a * b + r3 * s, r2 * b * b, 0, s);
    c.set_cubic(2, r1 + 2 * r2 * a, 2 * r2 * b, 0, 0, s);
    c.set_cubic(3, r3, 0, 0, 0, s);
    c.set_cubic(4, 0, 0, 0, 0, s);
    c.set_cubic(5, 0, 0, 0, 0, s);
    c.set_cubic(6, dtdp_sat, 0, 0, 0, s);
    c.set_cubic(7, m0 + m1 * a, m1 * b + m2 * s, 0, 0, s);
    c.set_cubic(8, m1, 0, 0, 0, s);
    c.set_cubic(9, m2, 0, 0, 0, s);
}

// Cubic Hermite interpolation between (hb, yb, slope db) and (ha, ya, da).
double hermite(double h, double hb, double yb, double db, double ha, double ya, double da)
{
    const double d = ha - hb, s = (h - hb) / d;
    return (2 * s * s * s - 3 * s * s + 1) * yb + (s * s * s - 2 * s * s + s) * d * db +
           (-2 * s * s * s + 3 * s * s) * ya + (s * s * s - s * s) * d * da;
}

struct Result {
    double v[9];
    bool ierr = false;
};

Result lookup(double p, double h)
{
    Result r;
    tblookup(p, h, r.v[0], r.v[1], r.v[2], r.v[3], r.v[4], r.v[5], r.v[6], r.v[7], r.v[8], r.ierr);
    return r;
}

std::string g14(double x) { return fio::format("(1P,G14.7)", {x}); }

class TblookupTest : public LogTest {
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        ctl.unconfined = false;
        run.nreason(20) = 0;
        for (int t = 1; t <= 4; ++t) {
            fill_table(data.tbl[t - 1], t);
        }
        fill_sat(data.satw, hw_a, hw_b);
        fill_sat(data.sats, hs_a, hs_b);
        const double s = 1e8;
        data.t0.set_cubic(0, h0_a, h0_b, 0, 0, s);
        data.t0.set_cubic(1, r0 + r1 * h0_a + r2 * h0_a * h0_a, r1 * h0_b + 2 * r2 * h0_a * h0_b + r3 * s,
                          r2 * h0_b * h0_b, 0, s);
        data.t0.set_cubic(2, m0 + m1 * h0_a, m1 * h0_b + m2 * s, 0, 0, s);
        guard.refresh();
    }
    void TearDown() override
    {
        ctl.unconfined = false;
        run.nreason(20) = 0;
        LogTest::TearDown();
    }

    SynthData data;
    PropDataGuard guard{data};
};

TEST_F(TblookupTest, UsableCellsGiveTheirPatchAndTheirTable)
{
    struct Case {
        double p, h;
        int t, g, v;
    };
    const Case cases[] = {
        {5e5, 1e7, 1, 1, 1},            // first corner of table 1
        {2.39999e8, 1e7, 1, 1, 42},     // just below 2.4e8: tables 1-3, lowest enthalpy 1e7
        {2.32e8, 1.6e10, 2, 1, 43},     // H = 1.6e10 is table 2
        {2.32e8, 2.6e10, 3, 1, 36},     // H = 2.6e10 is table 3
        {2.4e8, 9.2e9, 4, 18, 1},       // P = 2.4e8 is table 4
        {1e10, 5.2e10, 4, 37, 33},      // both upper limits pass
        {2.2055e8, 2.0861e10, 2, 14, 29},
    };
    for (const Case& c : cases) {
        const Result r = lookup(c.p, c.h);
        EXPECT_FALSE(r.ierr);
        EXPECT_EQ(r.v[3], marker(c.t, c.g, c.v)) << "P=" << c.p << " H=" << c.h;
        EXPECT_NEAR(r.v[0], rho(c.h, c.p), 1e-13);
        EXPECT_NEAR(r.v[1], drho_dh(c.h), 1e-24);
        EXPECT_NEAR(r.v[2], r3, 1e-24);
        EXPECT_NEAR(r.v[6], vis(c.h, c.p), 1e-15);
        EXPECT_NEAR(r.v[7], m1, 1e-26);
        EXPECT_NEAR(r.v[8], m2, 1e-26);
    }
    EXPECT_TRUE(flags().empty());
    EXPECT_TRUE(log_lines().empty());
}

// Each failed limit: its flag, its message, the indicator, the nine results
// untouched.
TEST_F(TblookupTest, LimitsAreRefusedWithFlagAndMessage)
{
    const double nan = std::nan("");
    struct Case {
        double p, h;
        int flag;
        std::vector<std::string> msg;
    };
    const std::vector<Case> cases = {
        {4.99999e5, 1e9, 135,
         {" *****ERROR: Pressure too low for limits of the table, for P= " + g14(4.99999e5) + " (dyne/cm^2) *****"}},
        {nan, 1e9, 135,
         {" *****ERROR: Pressure too low for limits of the table, for P= " + g14(nan) + " (dyne/cm^2) *****"}},
        {1.00001e10, 1e9, 123,
         {" *****ERROR: Pressure too high for limits of the table, for P= " + g14(1.00001e10) + "(dyne/cm^2) *****"}},
        {1e8, 5.20001e10, 124,
         {" *****ERROR: Enthalpy too high for limits of the table, for H= " + g14(5.20001e10) + "(erg/g) *****"}},
        {1e8, nan, 124, {" *****ERROR: Enthalpy too high for limits of the table, for H= " + g14(nan) + "(erg/g) *****"}},
        {2.39999e8, 9.99e6, 132,
         {" *****ERROR: Enthalpy too low for limits of the table, for H= " + g14(9.99e6) + "(erg/g)",
          "           and P= " + g14(2.39999e8) + "(dyne/cm^2) *****"}},
        {2.4e8, 4.999e8, 132,
         {" *****ERROR: Enthalpy too low for limits of the table, for H= " + g14(4.999e8) + "(erg/g)",
          "           and P= " + g14(2.4e8) + "(dyne/cm^2) *****"}},
        // Within the table but below the 0 °C line: ice.
        {5e9, 3.2e9, 132,
         {" *****ERROR: Enthalpy too low for limits of the table, for H= " + g14(3.2e9) + "(erg/g)",
          "           and P= " + g14(5e9) + "(dyne/cm^2) *****"}},
        {1e10, 5e8, 132,
         {" *****ERROR: Enthalpy too low for limits of the table, for H= " + g14(5e8) + "(erg/g)",
          "           and P= " + g14(1e10) + "(dyne/cm^2) *****"}},
    };
    for (const Case& c : cases) {
        clear_errflags();
        Result r;
        for (double& x : r.v) {
            x = -42.0;
        }
        tblookup(c.p, c.h, r.v[0], r.v[1], r.v[2], r.v[3], r.v[4], r.v[5], r.v[6], r.v[7], r.v[8], r.ierr);
        EXPECT_TRUE(r.ierr) << "P=" << c.p << " H=" << c.h;
        EXPECT_EQ(flags(), std::vector<int>{c.flag}) << "P=" << c.p << " H=" << c.h;
        for (double x : r.v) {
            EXPECT_EQ(x, -42.0);
        }
        EXPECT_EQ(log_lines(), c.msg);
    }
    // The indicator is cleared by the next good call.
    Result r = lookup(1e8, 1e9);
    EXPECT_FALSE(r.ierr);
}

TEST_F(TblookupTest, LimitValuesThemselvesPass)
{
    for (auto [p, h] : {std::pair{5e5, 1e7}, {1e10, h0(1e10)}, {1e10, 5.2e10}, {2.4e8, 5e8}, {2.39999e8, 1e7}}) {
        EXPECT_FALSE(lookup(p, h).ierr) << "P=" << p << " H=" << h;
    }
    EXPECT_TRUE(flags().empty());
}

TEST_F(TblookupTest, UnconfinedRunsLookUpLowPressuresAtTheFloorAndCountThem)
{
    ctl.unconfined = true;
    const Result at_floor = lookup(5e5, 1e9);
    for (int n = 1; n <= 2001; ++n) {
        const Result r = lookup(1e5 + n, 1e9);
        ASSERT_FALSE(r.ierr);
        for (int k = 0; k < 9; ++k) {
            ASSERT_EQ(r.v[k], at_floor.v[k]);
        }
    }
    EXPECT_EQ(run.nreason(20), 2001);
    EXPECT_TRUE(flags().empty());
    const std::vector<std::string> lines = log_lines();
    std::vector<std::string> expect;
    for (int n : {1, 1001, 2001}) {
        expect.push_back(" ***** Pressure too low for limits of the table, for P= " + g14(1e5 + n) + " (dyne/cm^2);");
        expect.push_back("          Low limit will be used; occurrence " + fio::format("(I8)", {n}) + " *****");
    }
    EXPECT_EQ(lines, expect);

    // Counted first, then refused for its enthalpy.
    const Result r = lookup(1e5, 9e6);
    EXPECT_TRUE(r.ierr);
    EXPECT_EQ(run.nreason(20), 2002);
    EXPECT_EQ(flags(), std::vector<int>{132});
}

// Points in cells without a patch: the table state found by the walk (its
// enthalpy hb and its cell) and the boundary it is joined to.
TEST_F(TblookupTest, WalkAndBlendReachTheBoundaryOnTheRightSide)
{
    enum Side { Water, Steam, Zero };
    struct Case {
        const char* what;
        double p, h;
        Side side;
        double hb;
        int t, g, v;
    };
    const Case cases[] = {
        {"table 1 inside the dome, beyond Hw", 1e6, 1e10, Water, 3e9 - 1e5, 1, 6, 3},
        {"table 2 down into table 1", 1.52e8, 1.8e10, Water, 1.5e10 - 1e5, 1, 30, 34},
        {"table 2 at 2.086e10 walks down", 2.01e8, 2.086e10, Water, 1.85e10 - 1e5, 2, 5, 11},
        {"table 2 just above 2.086e10 walks up", 2.01e8, 2.0861e10, Steam, 2.15e10 + 1e5, 2, 18, 11},
        {"table 2 below its rows up into table 3", 1.02e8, 2.2e10, Steam, 2.6e10 + 1e5, 3, 1, 23},
        {"table 3 walks up", 6e5, 2.62e10, Steam, 2.7e10 + 1e5, 3, 3, 1},
        {"table 4 between the 0 °C line and the first patch walks up", 5e9, 4.6e9, Zero, 5e9 + 1e5, 4, 10, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result r = lookup(c.p, c.h);
        ASSERT_FALSE(r.ierr);
        // The boundary state a.
        double ha, ra, dra, rpa, tpa, va, dva, vpa;
        if (c.side == Zero) {
            ha = h0(c.p);
            ra = rho(ha, c.p);
            va = vis(ha, c.p);
            dra = rpa = tpa = dva = vpa = 0.0;
        } else {
            ha = c.side == Water ? hw(c.p) : hs(c.p);
            ra = rho(ha, c.p);
            dra = drho_dh(ha);
            rpa = r3;
            tpa = dtdp_sat;
            va = vis(ha, c.p);
            dva = m1;
            vpa = m2;
        }
        const double wa = (c.h - c.hb) / (ha - c.hb), wb = 1.0 - wa;
        const double rb = rho(c.hb, c.p), vb = vis(c.hb, c.p), tb = marker(c.t, c.g, c.v);
        const double e[9] = {
            hermite(c.h, c.hb, rb, drho_dh(c.hb), ha, ra, dra),
            drho_dh(c.hb) * wb + dra * wa,
            r3 * wb + rpa * wa,
            hermite(c.h, c.hb, tb, 0.0, ha, 0.0, 0.0),
            0.0,
            tpa * wa,
            hermite(c.h, c.hb, vb, m1, ha, va, dva),
            m1 * wb + dva * wa,
            m2 * wb + vpa * wa,
        };
        for (int k = 0; k < 9; ++k) {
            EXPECT_NEAR(r.v[k], e[k], 1e-9 * std::fabs(e[k]) + 1e-30) << "result " << k;
        }
        if (c.side != Zero) {
            // With the boundary on the same fluid, the blend is the fluid.
            EXPECT_NEAR(r.v[0], rho(c.h, c.p), 1e-9 * rho(c.h, c.p));
            EXPECT_NEAR(r.v[1], drho_dh(c.h), 1e-9 * std::fabs(drho_dh(c.h)));
        }
    }
    EXPECT_TRUE(flags().empty());
}

}  // namespace
}  // namespace vk::test
