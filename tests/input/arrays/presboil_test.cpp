// The boiling-point-with-depth profile: each cell just below the saturation
// line at its own pressure, the pressures from the saturated-water density.
#include <gtest/gtest.h>

#include "input/arrays/presboil.h"
#include "properties/phsbndy.h"
#include "tests/input/arrays/state_fixture.h"
#include "tests/support/capture.h"
#include "tests/support/table_point.h"

namespace vk {
namespace {

constexpr double kGrav = 980.665;

struct Sat {
    double hw = 0, hs = 0, dhw = 0, dhs = 0, rhow = 0, drhow = 0, visw = 0, dvisw = 0;
    double rhos = 0, drhos = 0, viss = 0, dviss = 0, tsat = 0, dtsat = 0, d2tsat = 0;
    explicit Sat(double p)
    {
        phsbndy3(p, hw, hs, dhw, dhs, rhow, drhow, visw, dvisw, rhos, drhos, viss, dviss, tsat, dtsat, d2tsat);
    }
};

double table_t(double p, double h)
{
    const test::TablePoint s = test::table_point(p, h);
    EXPECT_FALSE(s.outside) << p << " " << h;
    return s.t;
}

// The pressure of a cell below a cell at pressure pg over the distance d
// between their centres, by hand: a first density corrected by its slope,
// then five passes at the mean pressure.
double below(double pg, double d)
{
    const Sat g(pg);
    const double rho0 = g.rhow + g.drhow * 0.25 * g.rhow * kGrav * d;
    double p = pg + kGrav * 0.5 * rho0 * d;
    for (int pass = 0; pass < 5; ++pass) {
        p = pg + kGrav * 0.5 * Sat(0.5 * (pg + p)).rhow * d;
    }
    return p;
}

class Presboil : public test::StateTest {};

TEST_F(Presboil, ColumnFollowsTheSaturationLineWithAnInactiveCellInside)
{
    grid(2, 1, 4, 100.0, 100.0, 5000.0);
    mesh.dz(2) = 10000.0;
    deactivate(1, 1, 3);
    for (int k = 1; k <= 4; ++k) {
        deactivate(2, 1, k);
    }
    array_input.ptop = 1.0e6;
    Array1<double> p(8), h(8), t(8);
    presboil(p, h, t, 0, 0);
    EXPECT_TRUE(flags().empty());

    // Layer 4 at the top pressure; layer 3 inactive; layer 2 from layer 4
    // over the thicknesses of layers 3 and 2; layer 1 from layer 2.
    const double p4 = 1.0e6;
    const double p2 = below(p4, mesh.dz(3) + mesh.dz(2));
    const double p1 = below(p2, mesh.dz(2) + mesh.dz(1));
    EXPECT_EQ(p(cell_of(1, 1, 4)), p4);
    EXPECT_EQ(p(cell_of(1, 1, 3)), 0.0);
    EXPECT_DOUBLE_EQ(p(cell_of(1, 1, 2)), p2);
    EXPECT_DOUBLE_EQ(p(cell_of(1, 1, 1)), p1);
    for (const int k : {1, 2, 4}) {
        const int n = cell_of(1, 1, k);
        const Sat s(p(n));
        EXPECT_DOUBLE_EQ(h(n), s.hw - 1e7) << k;
        EXPECT_EQ(t(n), table_t(p(n), h(n))) << k;
        // Just below boiling: 1 kJ/kg under the saturated water.
        EXPECT_LT(t(n), s.tsat) << k;
        EXPECT_GT(t(n), s.tsat - 0.5) << k;
    }
    // Saturated water from 100 to about 190 C, 0.96 to 0.87 g/cm^3, over the
    // two steps of 75 m each.
    EXPECT_LT(p1 - p4, kGrav * 15000.0 * 0.96);
    EXPECT_GT(p1 - p4, kGrav * 15000.0 * 0.87);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(p(cell_of(2, 1, k)), 0.0);
        EXPECT_EQ(h(cell_of(2, 1, k)), 0.0);
    }
}

TEST_F(Presboil, TopPressureAtTheCriticalPointIsRefused)
{
    grid(1, 1, 2);
    array_input.ptop = 2.2055e8;
    Array1<double> p(2), h(2), t(2);
    p.fill(1.0);
    h.fill(2.0);
    t.fill(3.0);
    const std::string screen = test::terminal_output([&] { presboil(p, h, t, 0, 0); });
    EXPECT_EQ(flags(), std::vector<int>{73});
    const std::vector<std::string> want = {
        " ***** ERROR: Problem defining boiling point temperature with depth conditions *****",
        std::string(11, ' ') + "Input pressure along top greater than critical point pressure",
        std::string(11, ' ') + "Ptop=  2.2055E+08    Pcritical=  2.2055E+08"};
    EXPECT_EQ(log(), want) << test::joined(log());
    EXPECT_NE(screen.find("Pcritical="), std::string::npos);
    for (int n = 1; n <= 2; ++n) {
        EXPECT_EQ(p(n), 1.0);
        EXPECT_EQ(h(n), 2.0);
        EXPECT_EQ(t(n), 3.0);
    }
}

TEST_F(Presboil, DeepCellsBeyondTheCriticalPressureAreSupercritical)
{
    // 40 layers of 100 m below a top at 200 bar: the critical pressure is
    // passed within the first few hundred metres.
    grid(1, 1, 40, 100.0, 100.0, 10000.0);
    array_input.ptop = 2.0e8;
    Array1<double> p(40), h(40), t(40);
    presboil(p, h, t, 0, 0);
    EXPECT_TRUE(flags().empty());
    int first_super = 0;
    for (int k = 40; k >= 1; --k) {
        if (p(k) >= 2.2055e8) {
            first_super = k;
            break;
        }
    }
    ASSERT_GT(first_super, 30);
    for (int k = first_super; k >= 1; --k) {
        EXPECT_EQ(h(k), 2.2e10 - 1e7) << k;
        EXPECT_GT(p(k), k < 40 ? p(k + 1) : 0.0) << k;
    }
    // The column goes on growing by the weight of the fluid above.
    EXPECT_GT(p(1), 2.2055e8 + 0.3 * kGrav * 30 * 10000.0);
}

TEST_F(Presboil, SingleColumnLeavesTheOthers)
{
    grid(2, 2, 2);
    array_input.ptop = 5.0e6;
    Array1<double> p(8), h(8), t(8);
    presboil(p, h, t, 2, 1);
    for (int j = 1; j <= 2; ++j) {
        for (int i = 1; i <= 2; ++i) {
            const bool chosen = i == 2 && j == 1;
            EXPECT_EQ(p(cell_of(i, j, 2)) == 5.0e6, chosen) << i << " " << j;
            EXPECT_EQ(h(cell_of(i, j, 1)) != 0.0, chosen) << i << " " << j;
        }
    }
}

}  // namespace
}  // namespace vk
