// The lithostatic pressure limit: the pressure of the top active cell plus
// the weight of rock and pore fluid down to each cell centre.
#include <gtest/gtest.h>

#include "input/arrays/calc_plith.h"
#include "tests/input/arrays/state_fixture.h"
#include "tests/support/capture.h"
#include "tests/support/table_point.h"

namespace vk {
namespace {

constexpr double kGrav = 980.665;

double fluid_rho(double p, double h)
{
    const test::TablePoint s = test::table_point(p, h);
    EXPECT_FALSE(s.outside);
    return s.rho;
}

class CalcPlith : public test::StateTest {
protected:
    // Water at about 20 C and 1 bar in every cell, rock of 2.65 g/cm^3.
    void column(int nz, double phi)
    {
        grid(1, 1, nz);
        variables.h.fill(8.4e8);
        variables.p.fill(1.0e6);
        parameters.phi.fill(phi);
        parameters.rhorock.fill(2.65);
    }
};

TEST_F(CalcPlith, RockWithoutPoresWeighsByItsDensityAlone)
{
    column(3, 0.0);
    mesh.dz(1) = 300.0;
    mesh.dz(2) = 200.0;
    mesh.dz(3) = 100.0;
    variables.p(3) = 2.0e6;
    calc_plith();
    const double p2 = 2.0e6 + kGrav * 0.5 * 2.65 * (100.0 + 200.0);
    EXPECT_EQ(ic.plith(3), 2.0e6);
    EXPECT_DOUBLE_EQ(ic.plith(2), p2);
    EXPECT_DOUBLE_EQ(ic.plith(1), p2 + kGrav * 0.5 * 2.65 * (200.0 + 300.0));
}

TEST_F(CalcPlith, FullPorosityWeighsByTheFluidAtTheLithostaticPressure)
{
    column(2, 1.0);
    calc_plith();
    const double rg = fluid_rho(1.0e6, 8.4e8);
    double p = 1.0e6 + kGrav * 0.5 * (rg * 100.0 + rg * 100.0);
    for (int pass = 0; pass < 2; ++pass) {
        p = 1.0e6 + kGrav * 0.5 * (rg * 100.0 + fluid_rho(p, 8.4e8) * 100.0);
    }
    EXPECT_DOUBLE_EQ(ic.plith(1), p);
    EXPECT_NEAR(ic.plith(1) - 1.0e6, kGrav * 100.0, 0.01 * kGrav * 100.0);
}

TEST_F(CalcPlith, InactiveCellsAboveAndInsideTheColumn)
{
    column(4, 0.2);
    deactivate(1, 1, 4);
    deactivate(1, 1, 2);
    variables.p(3) = 3.0e6;
    variables.h(1) = 2.0e9;
    calc_plith();
    EXPECT_EQ(ic.plith(4), 0.0);
    EXPECT_EQ(ic.plith(3), 3.0e6);
    EXPECT_EQ(ic.plith(2), 0.0);
    // From layer 3 to layer 1 over the thicknesses of layers 2 and 1.
    const double rg = fluid_rho(3.0e6, 8.4e8);
    const double bulk_g = 0.2 * rg + 0.8 * 2.65;
    auto step = [&](double rho) { return 3.0e6 + kGrav * 0.5 * (bulk_g * 100.0 + (0.2 * rho + 0.8 * 2.65) * 100.0); };
    double p = step(rg);
    p = step(fluid_rho(p, 2.0e9));
    p = step(fluid_rho(p, 2.0e9));
    EXPECT_DOUBLE_EQ(ic.plith(1), p);
    EXPECT_TRUE(flags().empty());
}

TEST_F(CalcPlith, PointOutsideTheTablesIsReportedAndTheWalkGoesOn)
{
    column(3, 0.5);
    variables.h(2) = 1.0e6;  // below the lowest enthalpy of the tables
    const std::string screen = test::terminal_output([] { calc_plith(); });
    EXPECT_FALSE(flags().empty());
    EXPECT_TRUE(test::contains_block(log(), {"***** Pressure-Enthalpy table error for cell no.      2 *****"}))
        << test::joined(log());
    EXPECT_NE(screen.find("table error for cell no.      2"), std::string::npos);
    EXPECT_GT(ic.plith(1), ic.plith(2));
    EXPECT_GT(ic.plith(2), ic.plith(3));
}

}  // namespace
}  // namespace vk
