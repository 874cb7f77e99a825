/*
 * Checks the water property code in two ways: against tables of reference numbers, and against
 * itself. The tables cover saturation, states found from pressure and enthalpy, and viscosity. The
 * self-checks compare two forms of the formulation, set derivatives beside central differences,
 * and send states from density and temperature to pressure and enthalpy and back. The last tests
 * cover the numerical tools: the truncated Taylor series, the bicubic patch and the natural
 * spline. Quantities are in cgs units, with temperatures in °C or K as each interface takes them,
 * so 273.15 is added wherever the two meet.
 */
#include "tools/water/water.h"

#include <gtest/gtest.h>

#include <cmath>

#include "properties/hgk.h"
#include "tools/water/helmholtz.h"
#include "tools/water/jet.h"
#include "tools/water/property_gen.h"
#include "tests/support/ph_check_values.h"

namespace vk::water {
namespace {

// Check values of an independent implementation of the formulation.

TEST(WaterSaturation, ReproducesTheCheckValues)
{
    struct Case {
        double p, t, rho_w, rho_s, h_w, h_s;
    };
    const Case cases[] = {
        {5e5, 81.33882417613, 0.9709574223525, 0.0003085609393592, 3405438279.151, 26453120934.63},
        {1e6, 99.63238257492, 0.9586559114267, 0.0005902068305892, 4175123616.35, 26751431683.63},
        {1e7, 179.9163123013, 0.8871520571893, 0.005144479243001, 7628792171.894, 27777109717.91},
        {2.7e7, 228.1187595371, 0.8297637718917, 0.01350167828017, 9812015171.596, 28028705599.86},
        {1e8, 311.0306323188, 0.6886277566745, 0.05547708076937, 14072755382.57, 27245045935.82},
        {2e8, 365.7997512979, 0.4911686807617, 0.1702464802359, 18267455202.17, 24135570630.94},
        {2.2e8, 373.7668576238, 0.3702194507458, 0.2737805492542, 20126995117.5, 21763171019.26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "P = " << c.p);
        Saturation s;
        // An assertion rather than an expectation, because the comparisons below would read an
        // unfilled state if the call refused the pressure.
        ASSERT_TRUE(saturation_at(c.p, s));
        // The table is in °C and the result in K, so the ratio is formed in kelvin: the first row
        // gives 81.3388 + 273.15 = 354.4888 K, and 1e-9 of that is about 4e-7 K.
        EXPECT_NEAR(s.tk / (c.t + 273.15), 1.0, 1e-9);
        EXPECT_NEAR(s.rho_w / c.rho_w, 1.0, 1e-9);
        EXPECT_NEAR(s.rho_s / c.rho_s, 1.0, 1e-9);
        EXPECT_NEAR(s.h_w / c.h_w, 1.0, 1e-9);
        EXPECT_NEAR(s.h_s / c.h_s, 1.0, 1e-9);
        // The flag tells which of two descriptions served the pressure. Of these rows only 2.2e8
        // lies above 2.1838e8; 2e8 must still come from the Gibbs line.
        EXPECT_EQ(s.band, c.p > 2.1838e8);
    }
}

TEST(WaterSaturation, NearCriticalBandJoinsTheGibbsLineAndEndsBelowTheCriticalPressure)
{
    // The band pressure at 647.126 K: that of the formulation at 0.322 g/cm3.
    EXPECT_NEAR(p_band_end() / 220549262.68540, 1.0, 1e-11);
    // The band starts 1.2e3 dyne/cm2 above the end of the Gibbs line; the gap
    // is served by the Gibbs line just above 646.3 K.
    const double pg = p_gibbs_end();
    // The factor 1e7 turns MPa into dyne/cm2, the unit of the Gibbs line's end pressure.
    const double pb = band_sat_t(t_band).p * 1e7;
    EXPECT_GT(pb - pg, 1.0e3);
    EXPECT_LT(pb - pg, 1.5e3);
    Saturation s;
    // The midpoint lies 500 to 750 dyne/cm2 above the end of the Gibbs line, inside the gap. It
    // must still give a state, not flagged as band, less than 1e-3 K above the temperature where
    // the band starts.
    ASSERT_TRUE(saturation_at(0.5 * (pg + pb), s));
    EXPECT_FALSE(s.band);
    EXPECT_GT(s.tk, t_band);
    EXPECT_LT(s.tk, t_band + 1e-3);
    // 2.2053e8 is just below the band's end at about 2.205493e8, so both phases still exist. In
    // the band their densities lie symmetrically about the critical one, hence the sum of twice
    // that density.
    ASSERT_TRUE(saturation_at(2.2053e8, s));
    EXPECT_TRUE(s.band);
    EXPECT_NEAR(s.rho_w + s.rho_s, 2.0 * rho_crit, 1e-15);
    // 2.2055e8 - 10 = 220549990 is some 730 dyne/cm2 above the band's end, where there is no
    // saturation state to return.
    EXPECT_FALSE(saturation_at(2.2055e8 - 10.0, s));
}

TEST(WaterPhState, ReproducesTheCheckValues)
{
    for (const test::PhCheck& c : test::ph_check_values(std::pow(10.0, 9.95))) {
        SCOPED_TRACE(testing::Message() << "P = " << c.p << ", H = " << c.h);
        Props s;
        ASSERT_TRUE(ph_state(c.p, c.h, s));
        EXPECT_NEAR(s.t, c.t, 1e-9);
        EXPECT_NEAR(s.rho / c.rho, 1.0, 1e-9);
        // Slot 0 of the derivative arrays holds density and slot 1 temperature. The tolerance
        // comes with the check value, so it can differ from state to state.
        EXPECT_NEAR(s.d_h[1] / c.dtdh, 1.0, c.dtol);
        EXPECT_NEAR(s.d_p[1] / c.dtdp, 1.0, c.dtol);
        EXPECT_NEAR(s.d_h[0] / c.drdh, 1.0, c.dtol);
        EXPECT_NEAR(s.d_p[0] / c.drdp, 1.0, c.dtol);
        // The pressure and enthalpy of the state found, to the round-off of
        // the formulation (the pressure of a liquid is a small difference of
        // large terms).
        EXPECT_NEAR(s.p / c.p, 1.0, 1e-7);
        EXPECT_NEAR(s.h, c.h, 100.0);
    }
}

TEST(WaterPhState, RefusesStatesInsideTheTwoPhaseRegion)
{
    Props s;
    // At 1e6 the saturated enthalpies in the table above are about 4.18e9 and 2.675e10, so 1e10 is
    // a mixture. At 2.2e8 they close up to 2.013e10 and 2.176e10, and 2.086e10 still falls between
    // them.
    EXPECT_FALSE(ph_state(1e6, 1e10, s));
    EXPECT_FALSE(ph_state(2.2e8, 2.086e10, s));
    // The same enthalpy is accepted here because the pressure is above the end of the band, where
    // no two-phase region is left.
    EXPECT_TRUE(ph_state(2.2055e8, 2.086e10, s));
}

TEST(WaterViscosity, ReproducesTheCheckValues)
{
    struct Case {
        double t, rho, mu;
    };
    const Case cases[] = {
        {0, 1, 0.0179190885036033},
        {25, 0.997, 0.00890521103204189},
        {81.33883411140529, 0.9709574222116192, 0.00348601459350319},
        {100, 0.0005975, 0.000122683806951564},
        {228.1187818135458, 0.8297637561831182, 0.00117012132367835},
        {373.976336474915, 0.3218674418865534, 0.000394178121091178},
        {400, 0.1, 0.000260130864795389},
        {600, 0.05, 0.000337556765831466},
        {0, 1.22454984164475, 0.0294058186045571},
    };
    for (const Case& c : cases) {
        // Density goes first and temperature, in kelvin, second. Values are in poise, about 0.0089
        // for water at 25 °C.
        EXPECT_NEAR(viscosity_at(c.rho, c.t + 273.15) / c.mu, 1.0, 1e-13) << c.t << " " << c.rho;
    }
}

// The program's explicit formulas and the generator's differentiated
// Helmholtz function are two writings of the same formulation.
TEST(WaterFormulation, ExplicitAndDifferentiatedFormsAgree)
{
    for (const double tk : {260.0, 300.0, 450.0, 640.0, 647.126, 700.0, 1200.0}) {
        // These terms depend on temperature alone, so one set serves all the densities of the
        // inner loop.
        const hgk::Temperature tt = hgk::temperature_terms(tk);
        for (const double rho : {1e-5, 0.01, 0.2, 0.322, 0.6, 0.9, 1.1, 1.25}) {
            const hgk::State a = hgk::state_at(rho, tt);
            const Point b = point(rho, tk);
            const double rt = hgk::r_gas * tk;
            // Round-off relative to the size of the terms: rho dP/drho for the
            // pressure, some 1e4 J/g for the energies.
            EXPECT_NEAR(a.p, b.p, 1e-11 * (std::fabs(b.p) + rho * std::fabs(b.dpdr) + rho * rt)) << tk << " " << rho;
            // The grid holds 647.126 K with 0.322 g/cm3, where dP/drho nearly vanishes. A purely
            // relative bound would shrink to nothing there, so RT is added as a floor.
            EXPECT_NEAR(a.dpdr, b.dpdr, 1e-11 * (std::fabs(b.dpdr) + rt)) << tk << " " << rho;
            // The explicit form returns enthalpy and Gibbs energy divided by RT, so they are
            // multiplied back before comparing.
            EXPECT_NEAR(a.hr * rt, b.h, 1e-11 * (std::fabs(b.h) + 1e4)) << tk << " " << rho;
            EXPECT_NEAR(a.gr * rt, b.g, 1e-11 * (std::fabs(b.g) + 1e4)) << tk << " " << rho;
        }
    }
}

// The derivatives of the inversion against central differences of the state
// itself: first derivatives from values, the mixed one from d/dH over P.
TEST(WaterPhState, DerivativesMatchDifferences)
{
    struct Case {
        double p, h;
    };
    const Case cases[] = {{5e5, 1e7}, {1e7, 1e9}, {1e8, 1e10}, {2.35e8, 2.55e10}, {5e5, 3e10},
                          {2.3e8, 4.8e10}, {3e9, 5e9}, {1e10, 5.2e10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "P = " << c.p << ", H = " << c.h);
        // Steps large against the round-off of the states (the density of a
        // liquid at low pressure is found only to about 1e-12).
        Props s, hp, hm, pp, pm;
        // The constant parts keep the steps usable when h or p is small: for h = 1e7 the step is
        // 2e6 + 1e4 = 2.01e6, for p = 5e5 it is 1e4 + 1e3 = 1.1e4. All five states must be
        // single-phase, or an assertion below stops the test.
        const double dh = 2e6 + 1e-3 * c.h, dp = 1e4 + 2e-3 * c.p;
        ASSERT_TRUE(ph_state(c.p, c.h, s));
        ASSERT_TRUE(ph_state(c.p, c.h + dh, hp));
        ASSERT_TRUE(ph_state(c.p, c.h - dh, hm));
        ASSERT_TRUE(ph_state(c.p + dp, c.h, pp));
        ASSERT_TRUE(ph_state(c.p - dp, c.h, pm));
        for (int q = 0; q < 3; ++q) {
            const double fh = (hp.value(q) - hm.value(q)) / (2.0 * dh);
            const double fp = (pp.value(q) - pm.value(q)) / (2.0 * dp);
            const double fhp = (pp.d_h[q] - pm.d_h[q]) / (2.0 * dp);
            EXPECT_NEAR(s.d_h[q], fh, 1e-4 * std::fabs(s.d_h[q])) << q;
            EXPECT_NEAR(s.d_p[q], fp, 1e-4 * std::fabs(s.d_p[q])) << q;
            // The mixed derivative gets a bound ten times wider than the first derivatives.
            EXPECT_NEAR(s.d_hp[q], fhp, 1e-3 * std::fabs(s.d_hp[q])) << q;
        }
    }
}

TEST(WaterPhState, InvertsTheStateAtDensityAndTemperature)
{
    struct Case {
        double tk, rho;
    };
    // Stable states: compressed liquid, vapour, supercritical fluid.
    const Case cases[] = {{300.0, 1.0}, {450.0, 0.95}, {400.0, 0.001}, {600.0, 0.02},
                          {700.0, 0.3}, {700.0, 0.001}, {1200.0, 0.001}, {1500.0, 0.2}};
    for (const Case& c : cases) {
        // The forward evaluation supplies the pressure and enthalpy, so this round trip needs no
        // table: the inversion has to return to the density and temperature it started from.
        const Props a = props_at(c.rho, c.tk);
        Props b;
        ASSERT_TRUE(ph_state(a.p, a.h, b)) << c.tk << " " << c.rho;
        EXPECT_NEAR(b.rho / c.rho, 1.0, 1e-11) << c.tk << " " << c.rho;
        EXPECT_NEAR(b.t + 273.15, c.tk, 1e-9 * c.tk) << c.tk << " " << c.rho;
    }
}

// Second derivatives of a truncated Taylor series against the closed forms.
TEST(WaterJet, DifferentiatesProductsQuotientsAndFunctions)
{
    // The second argument numbers the independent variable, so x is 0 and y is 1. In f.d(i, j)
    // below, i counts derivatives in x and j those in y.
    const Jet<3> x = Jet<3>::variable(0.7, 0);
    const Jet<3> y = Jet<3>::variable(1.3, 1);
    const Jet<3> f = exp(x * y) / (1.0 + x) + log(y) * sqrt(x) - pow(y, -2);
    const double a = 0.7, b = 1.3;
    EXPECT_NEAR(f.value(), std::exp(a * b) / (1 + a) + std::log(b) * std::sqrt(a) - 1 / (b * b), 1e-15);
    // d/dx
    const double fx = b * std::exp(a * b) / (1 + a) - std::exp(a * b) / ((1 + a) * (1 + a)) +
                      std::log(b) * 0.5 / std::sqrt(a);
    EXPECT_NEAR(f.d(1, 0), fx, 1e-14);
    // d2/dx dy
    const double fxy = (std::exp(a * b) + a * b * std::exp(a * b)) / (1 + a) -
                       a * std::exp(a * b) / ((1 + a) * (1 + a)) + 0.5 / (b * std::sqrt(a));
    EXPECT_NEAR(f.d(1, 1), fxy, 1e-14);
    // d3/dy3
    const double fyyy = a * a * a * std::exp(a * b) / (1 + a) + 2.0 / (b * b * b) * std::sqrt(a) + 24.0 / std::pow(b, 5);
    // The closed form has no division by 3!, so d() must return the derivative itself and not the
    // Taylor coefficient, which is six times smaller.
    EXPECT_NEAR(f.d(0, 3), fyyy, 1e-13);
}

// The patch of the corner data of a bicubic is that bicubic.
TEST(WaterFit, HermitePatchReproducesABicubic)
{
    double c0[16];
    for (int k = 0; k < 16; ++k) {
        // The second factor takes the values -1.2, -0.2 and 0.8, so no coefficient is zero and a
        // misplaced one shows up.
        c0[k] = std::sin(1.0 + k) * (k % 3 - 1.2);
    }
    auto val = [&](double x, double y, int dx, int dy) {
        double s = 0.0;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                // Differentiation removes these terms. Skipping them also avoids 0 times pow(0,
                // -1), which would give NaN at the corners on the axes.
                if (i < dx || j < dy) {
                    continue;
                }
                const double ci = dx ? i : 1.0, cj = dy ? j : 1.0;
                s += c0[i + 4 * j] * ci * cj * std::pow(x, i - dx) * std::pow(y, j - dy);
            }
        }
        return s;
    };
    double f[2][2], fx[2][2], fy[2][2], fxy[2][2];
    for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < 2; ++b) {
            // The first index is the corner in x, the second in y, on the unit square. Value, two
            // slopes and mixed derivative at four corners make 16 data for 16 coefficients.
            f[a][b] = val(a, b, 0, 0);
            fx[a][b] = val(a, b, 1, 0);
            fy[a][b] = val(a, b, 0, 1);
            fxy[a][b] = val(a, b, 1, 1);
        }
    }
    double c[16];
    hermite_patch(f, fx, fy, fxy, c);
    for (int k = 0; k < 16; ++k) {
        EXPECT_NEAR(c[k], c0[k], 1e-13) << k;
    }
}

TEST(WaterFit, NaturalSplineHasContinuousSlopesAndFreeEnds)
{
    // The knots are unevenly spaced, with gaps from 0.3 to 2.0, so an error in the interval widths
    // cannot cancel.
    const std::vector<double> x = {0.0, 0.5, 1.7, 2.0, 3.5, 4.0, 6.0};
    std::vector<double> y;
    for (const double v : x) {
        y.push_back(std::exp(0.3 * v) * std::cos(v));
    }
    const std::vector<double> y2 = natural_spline(x, y);
    EXPECT_EQ(y2.front(), 0.0);
    EXPECT_EQ(y2.back(), 0.0);
    for (std::size_t k = 1; k + 1 < x.size(); ++k) {
        const double dl = x[k] - x[k - 1], dr = x[k + 1] - x[k];
        // The spline's slope at knot k seen from the interval on its left, written with the second
        // derivatives at both ends; the next line does the same from the right. Only inner knots
        // have both.
        const double left = (y[k] - y[k - 1]) / dl + dl * (2.0 * y2[k] + y2[k - 1]) / 6.0;
        const double right = (y[k + 1] - y[k]) / dr - dr * (2.0 * y2[k] + y2[k + 1]) / 6.0;
        EXPECT_NEAR(left, right, 1e-13) << k;
    }
    // These values are 1 + 2x at the knots, for example 1 + 2 * 1.7 = 4.4. A straight line has no
    // curvature, so each second derivative must vanish.
    const std::vector<double> line = {1.0, 2.0, 4.4, 5.0, 8.0, 9.0, 13.0};
    for (const double v : natural_spline(x, line)) {
        EXPECT_NEAR(v, 0.0, 1e-13);
    }
}

}  // namespace
}  // namespace vk::water
