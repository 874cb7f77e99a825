#include "properties/tp_to_rhoh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "model/file_units.h"
#include "properties/dfind.h"
#include "properties/hgk.h"
#include "properties/hgk_coefficients.h"
#include "tests/support/capture.h"
#include "tests/support/tmpdir.h"

namespace vk {
namespace {

// Check values of an independent implementation of the same algorithm (same
// start values, iterations and stop tests), and the density root of the
// formulation solved to machine precision with its enthalpy.
struct TpCase {
    double t, p;
    double rho, h;              // the algorithm
    double rho_exact, h_exact;  // the exact root
};

constexpr TpCase tp_cases[] = {
    {20, 1e6, 0.998231944233973, 839272220.6798, 0.998231944258495, 839272221.2117},
    {20, 5e5, 0.998209060722983, 838802014.031, 0.99820906073517, 838802014.2455},
    {20, 1e5, 0.998209060722983, 838802014.031, 0.99820906073517, 838802014.2455},
    {20, 0, 0.998209060722983, 838802014.031, 0.99820906073517, 838802014.2455},
    {200, 5e5, 0.000229568535043428, 28771770735.58, 0.000229568533274716, 28771770735.76},
    {100, 1013250, 0.958392580239998, 4190635334.673, 0.958392580251862, 4190635334.854},
    {10, 1e8, 1.0044132126215, 516854027.4183, 1.00441321494998, 516854075.6068},
    {300, 5e7, 0.0220734687319938, 29235048638.34, 0.0220734688850369, 29235048627.36},
    {300, 2e8, 0.735023052285579, 13334461040.23, 0.735023044811355, 13334461069.93},
    {350, 2e8, 0.600776356520018, 16453652619.08, 0.600776353241998, 16453652649.49},
    {373.5, 2.2e8, 0.413055083591469, 19553050113.56, 0.413055013552144, 19553051012.87},
    {373.5, 2.1e8, 0.162085140644496, 24777523058.11, 0.16208514308493, 24777522974.27},
    {373.976, 2.5e8, 0.51341983713198, 18357122558.49, 0.513419827895591, 18357122662.58},
    {400, 1e8, 0.0378674110221029, 30960922713.27, 0.0378674114500831, 30960922692.82},
    {400, 3e8, 0.358054399757547, 21506762061.1, 0.358054401028862, 21506762041},
    {0, 2.4e8, 1.01166157005567, 240376867.0365, 1.01166157466181, 240376961.4249},
    {0, 1e10, 1.22637058935207, 9290613676.02, 1.22637056722886, 9290611299.685},
    {25, 5e9, 1.14785852855051, 5176084133.489, 1.14785846245836, 5176081824.002},
    {1000, 1e9, 0.175612692945066, 43626012107.04, 0.175612691779675, 43626012122.87},
    {1500, 1e7, 0.00122160018167186, 59523011380.25, 0.00122160017200289, 59523011380.34},
};

TEST(TpToRhoH, ReproducesTheAlgorithmCheckValues)
{
    for (const TpCase& c : tp_cases) {
        SCOPED_TRACE(testing::Message() << "T = " << c.t << ", P = " << c.p);
        double rho = 0.0, h = 0.0;
        tp_to_rhoh(c.t, c.p, rho, h);
        EXPECT_NEAR(rho / c.rho, 1.0, 1e-9);
        EXPECT_NEAR(h / c.h, 1.0, 1e-9);
        // The stop tests of the density iteration leave the result within a
        // few 1e-7 of the exact root.
        EXPECT_NEAR(rho / c.rho_exact, 1.0, 1e-6);
        EXPECT_NEAR(h / c.h_exact, 1.0, 1e-6);
    }
}

TEST(TpToRhoH, PressuresBelowTheFloorAreEvaluatedAtTheFloor)
{
    double rho5 = 0.0, h5 = 0.0;
    tp_to_rhoh(150.0, 5e5, rho5, h5);
    for (const double p : {0.0, 1e5, 4.999e5, -3e6}) {
        double rho = 0.0, h = 0.0;
        tp_to_rhoh(150.0, p, rho, h);
        EXPECT_EQ(rho, rho5) << p;
        EXPECT_EQ(h, h5) << p;
    }
}

TEST(TpToRhoH, KeepsNoStateBetweenCalls)
{
    double rho1 = 0.0, h1 = 0.0, rho2 = 0.0, h2 = 0.0, x = 0.0, y = 0.0;
    tp_to_rhoh(300.0, 2e8, rho1, h1);
    tp_to_rhoh(373.5, 2.1e8, x, y);
    tp_to_rhoh(20.0, 5e5, x, y);
    tp_to_rhoh(300.0, 2e8, rho2, h2);
    EXPECT_EQ(rho1, rho2);
    EXPECT_EQ(h1, h2);

    // A repeated call takes the last result; a call that differs from the
    // last one in either argument by one unit in the last place is solved
    // anew and gives the same as when solved after another state.
    const double t_next = std::nextafter(300.0, 400.0);
    const double p_next = std::nextafter(2e8, 3e8);
    double rho_t = 0.0, h_t = 0.0, rho_p = 0.0, h_p = 0.0;
    tp_to_rhoh(300.0, 2e8, x, y);
    tp_to_rhoh(t_next, 2e8, rho_t, h_t);
    tp_to_rhoh(300.0, 2e8, x, y);
    tp_to_rhoh(300.0, p_next, rho_p, h_p);
    for (const auto& [t, p, rho, h] : {std::tuple{t_next, 2e8, rho_t, h_t}, std::tuple{300.0, p_next, rho_p, h_p}}) {
        tp_to_rhoh(20.0, 5e5, x, y);
        double rho_fresh = 0.0, h_fresh = 0.0;
        tp_to_rhoh(t, p, rho_fresh, h_fresh);
        EXPECT_EQ(rho, rho_fresh);
        EXPECT_EQ(h, h_fresh);
    }
}

// Between 647.126 K and 647.1260000001 K the base of the power law of the
// near-critical band is negative by round-off; it is taken as 0 instead of
// giving NaN.
TEST(TpToRhoH, JustAboveTheCriticalTemperatureTheBandIsClampedAtZero)
{
    double rho = 0.0, h = 0.0;
    tp_to_rhoh(373.97600000005, 2.5e8, rho, h);
    ASSERT_TRUE(std::isfinite(rho) && std::isfinite(h));
    EXPECT_NEAR(rho / 0.5134198371316, 1.0, 1e-9);
    EXPECT_NEAR(h / 18357122558.497, 1.0, 1e-9);
}

// The reference terms put the internal energy and the entropy of the
// saturated liquid at the triple point at zero.
TEST(HgkFormulation, ReferenceStateIsTheTriplePointLiquid)
{
    const double tk = 273.16;
    double rho = 0.0, dpd = 0.0;
    dfind(rho, 0.000611731, 1.0, tk, dpd);
    EXPECT_NEAR(rho, 0.999778, 1e-6);
    const hgk::State s = hgk::state_at(rho, hgk::temperature_terms(tk));
    const double u = s.ur * hgk::r_gas * tk;       // J/g
    const double entropy = (s.ur - s.ar) * hgk::r_gas;  // J/(g K)
    EXPECT_NEAR(u, 0.0, 1e-6);
    EXPECT_NEAR(entropy, 0.0, 1e-8);
}

TEST(Dfind, ConvergesFromEitherSideAndFromNoStartValue)
{
    struct Case {
        double pt, d0, tk;
    };
    const Case cases[] = {
        {10.0, 1.0, 300.0},     // dense liquid from above
        {10.0, 0.5, 300.0},     // dense liquid from below
        {0.05, 0.0, 400.0},     // vapour, no start value
        {0.05, -1.0, 400.0},    // vapour, negative start value
        {100.0, 5.0, 500.0},    // start above the cap of 1.9
    };
    for (const Case& c : cases) {
        double d = 0.0, dpd = 0.0;
        dfind(d, c.pt, c.d0, c.tk, dpd);
        const hgk::State s = hgk::state_at(d, hgk::temperature_terms(c.tk));
        const double tol = c.d0 > 0.7 ? 1e-6 : (c.d0 > 0.3 ? 1e-7 : 1e-8);
        EXPECT_LT(std::fabs(1.0 - s.p / c.pt), 10.0 * tol) << c.pt << " " << c.d0;
        EXPECT_GT(dpd, 0.0);
    }
}

class DfindFailure : public test::TmpDirTest {};

// An unreachable pressure: the density runs into the cap of 1.9 and the
// iteration gives up after 31 passes with the message, keeping the last
// iterate.
TEST_F(DfindFailure, WritesTheMessageToTheTerminalAndTheLog)
{
    ASSERT_EQ(fio::open(unit_log, "Calc_log", fio::Status::Replace, fio::Action::Write), 0);
    double d = 0.0, dpd = 0.0;
    const std::string out = test::terminal_output([&] { dfind(d, 1e5, 1.0, 300.0, dpd); });
    fio::close(unit_log);
    const std::string expect =
        "***Convergence failure in DFIND\n"
        " PX =   100000.0     T =   300.0000     D =   1.000000    \n";
    EXPECT_EQ(out, expect);
    EXPECT_EQ(test::file_text("Calc_log"), expect);
    EXPECT_GE(d, 1.9);
    EXPECT_GT(dpd, 0.0);
}

// A conversion whose density iteration fails is not taken from the last call:
// every cell of that state writes the failure again.
TEST_F(DfindFailure, ARepeatedFailingConversionWritesItsMessageEveryTime)
{
    double rho = 0.0, h = 0.0;
    const std::string once = test::terminal_output([&] { tp_to_rhoh(26.85, 1e12, rho, h); });
    ASSERT_NE(once.find("***Convergence failure in DFIND"), std::string::npos);
    double rho2 = 0.0, h2 = 0.0;
    const std::string again = test::terminal_output([&] { tp_to_rhoh(26.85, 1e12, rho2, h2); });
    EXPECT_EQ(again, once);
    EXPECT_EQ(rho2, rho);
    EXPECT_EQ(h2, h);
}

}  // namespace
}  // namespace vk
