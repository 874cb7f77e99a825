// The property lookup, the saturation line and the 0 deg C line on the
// compiled data, against the formulation they were generated from.
#include <gtest/gtest.h>

#include <cmath>

#include "model/run.h"
#include "model/controls.h"
#include "properties/bndyt0.h"
#include "properties/phsbndy.h"
#include "properties/property_data.h"
#include "properties/tblookup.h"
#include "properties/tp_to_rhoh.h"
#include "tools/water/water.h"
#include "tests/support/ph_check_values.h"

namespace vk {
namespace {

class CompiledProperties : public ::testing::Test {
protected:
    void SetUp() override
    {
        propdata = propdata_compiled();
        ctl.unconfined = false;
        clear_errflags();
    }
    void TearDown() override { clear_errflags(); }

    struct Result {
        double rho, drdh, drdp, t, dtdh, dtdp, mu, dmdh, dmdp;
        bool ierr;
    };
    static Result lookup(double p, double h)
    {
        Result r{};
        tblookup(p, h, r.rho, r.drdh, r.drdp, r.t, r.dtdh, r.dtdp, r.mu, r.dmdh, r.dmdp, r.ierr);
        return r;
    }
};

// The check points are table nodes, where the patches carry the states and
// slopes of the formulation itself.
TEST_F(CompiledProperties, LookupAtTableNodesGivesTheCheckValues)
{
    for (const test::PhCheck& c : test::ph_check_values(tbl4_pnode[32])) {
        SCOPED_TRACE(testing::Message() << "P = " << c.p << ", H = " << c.h);
        const Result r = lookup(c.p, c.h);
        ASSERT_FALSE(r.ierr);
        EXPECT_NEAR(r.t, c.t, 1e-9);
        EXPECT_NEAR(r.rho / c.rho, 1.0, 1e-9);
        EXPECT_NEAR(r.dtdh / c.dtdh, 1.0, c.dtol);
        EXPECT_NEAR(r.dtdp / c.dtdp, 1.0, c.dtol);
        EXPECT_NEAR(r.drdh / c.drdh, 1.0, c.dtol);
        EXPECT_NEAR(r.drdp / c.drdp, 1.0, c.dtol);
    }
}

// An enthalpy from the equation of state for a temperature is looked up at
// that temperature again, within the accuracy of the tables: the two lie on
// one enthalpy scale.
TEST_F(CompiledProperties, EnthalpyOfTheEquationOfStateLooksUpItsTemperature)
{
    struct Case {
        double t, p, tol;
    };
    const Case cases[] = {
        {20.0, 1e6, 2e-3},    {150.0, 1e7, 2e-3},  {300.0, 5e5, 0.02},  {99.0, 1e6, 0.05},
        {101.0, 1e6, 0.05},   {360.0, 2e8, 0.02},  {500.0, 2e8, 0.02},  {380.0, 2.3e8, 0.02},
        {1000.0, 1e9, 0.05},  {0.0, 6e8, 0.01},    {0.0, 1e9, 0.01},    {0.0, 5e9, 0.05},
        {25.0, 3e9, 0.05},
    };
    for (const Case& c : cases) {
        double rho = 0.0, h = 0.0;
        tp_to_rhoh(c.t, c.p, rho, h);
        const Result r = lookup(c.p, h);
        ASSERT_FALSE(r.ierr);
        EXPECT_NEAR(r.t, c.t, c.tol) << c.t << " " << c.p;
        EXPECT_NEAR(r.rho / rho, 1.0, 1e-3) << c.t << " " << c.p;
    }
}

// Between the knots the natural splines stay within these of the saturation
// states: worst in the first interval, whose end condition y'' = 0 the
// steep low-pressure line does not meet, where the knot spacing grows at 3e6,
// across the join of the Gibbs line and the near-critical band (2.1838e8),
// and towards the critical point.
TEST_F(CompiledProperties, SaturationLineFollowsTheFormulationBetweenKnots)
{
    struct Range {
        double p1, p2;
        double h, rho, t;  // relative, relative, kelvin
    };
    const Range ranges[] = {
        {5e5, 1e6, 1e-3, 3e-4, 0.1},         {1e6, 3e6, 2e-6, 3e-7, 2e-4},
        {3e6, 3e7, 6e-5, 1e-5, 1e-2},        {3e7, 2.1e8, 3e-5, 1.5e-4, 1e-3},
        {2.1e8, 2.18e8, 5e-6, 2e-5, 3e-5},   {2.18e8, 2.19e8, 2e-4, 1e-3, 1e-3},
        {2.19e8, 2.2e8, 5e-6, 2e-5, 1e-6},   {2.2e8, 2.2049e8, 5e-5, 2e-4, 2e-5},
        {2.2049e8, 2.2053e8, 2e-4, 1e-3, 1e-4},
    };
    for (const Range& r : ranges) {
        for (int i = 1; i < 40; ++i) {
            const double p = r.p1 + (r.p2 - r.p1) * i / 40.0;
            SCOPED_TRACE(testing::Message() << "P = " << p);
            water::Saturation s;
            ASSERT_TRUE(water::saturation_at(p, s));
            double hw = 0.0, hs = 0.0;
            phsbndy1(p, hw, hs);
            EXPECT_NEAR(hw / s.h_w, 1.0, r.h);
            EXPECT_NEAR(hs / s.h_s, 1.0, r.h);
            BndyState w{}, st{};
            phsbndy2(p, w, st);
            EXPECT_EQ(w[0], hw);
            EXPECT_NEAR(w[4] + 273.15, s.tk, r.t);
            EXPECT_NEAR(st[4] + 273.15, s.tk, r.t);
            EXPECT_NEAR(w[1] / s.rho_w, 1.0, r.rho);
            EXPECT_NEAR(st[1] / s.rho_s, 1.0, r.rho);
        }
    }
    EXPECT_FALSE(any_errflag());
}

TEST_F(CompiledProperties, ZeroCelsiusLineFollowsTheEquationOfStateBetweenKnots)
{
    for (const double p : {2.4e8, 3.3e8, 1.234e9, 3.3e9, 7.7e9, 9.99e9, 1e10}) {
        double h = 0.0, rho = 0.0, t = -1.0, mu = 0.0;
        bndyt0(p, h, rho, t, mu);
        double rho_e = 0.0, h_e = 0.0;
        tp_to_rhoh(0.0, p, rho_e, h_e);
        EXPECT_EQ(t, 0.0);
        // The knot values carry the stop tolerance of the density iteration
        // (a few 1e-7), which the spline passes on between the knots.
        EXPECT_NEAR(h / h_e, 1.0, 1e-5) << p;
        EXPECT_NEAR(rho / rho_e, 1.0, 2e-6) << p;
        EXPECT_NEAR(mu / water::viscosity_at(rho_e, 273.15), 1.0, 1e-5) << p;
    }
    EXPECT_FALSE(any_errflag());
}

}  // namespace
}  // namespace vk
