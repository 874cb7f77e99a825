// The hydrostatic profile down the columns from the top pressure, densities
// from the equation of state.
#include <gtest/gtest.h>

#include "input/arrays/preshydro.h"
#include "properties/tp_to_rhoh.h"
#include "tests/input/arrays/state_fixture.h"
#include "tests/support/capture.h"
#include "tests/support/table_point.h"

namespace vk {
namespace {

class Preshydro : public test::StateTest {};

double rho_eos(double t, double p)
{
    double rho = 0.0, h = 0.0;
    tp_to_rhoh(t, p, rho, h);
    return rho;
}

// One estimate and two corrections of the pressure of a cell below a cell at
// pressure pa, density ra; d_up and d are the thicknesses of the two layers.
double step_down(double pa, double ra, double d_up, double d, double t)
{
    const double g = 980.665;
    double p = pa + g * 0.5 * ra * (d_up + d);
    double rn = rho_eos(t, p);
    p = pa + g * 0.5 * (ra * d_up + rn * d);
    rn = rho_eos(t, p);
    return pa + g * 0.5 * (ra * d_up + rn * d);
}

TEST_F(Preshydro, ColumnWithInactiveCellsFollowsTheEquationOfState)
{
    // Column 1: layer 5 inactive (above the top), layer 2 inactive inside the
    // column. Column 2 has no active cell at all.
    grid(2, 1, 5);
    const double dz[] = {300.0, 400.0, 1000.0, 2500.0, 800.0};
    for (int k = 1; k <= 5; ++k) {
        mesh.dz(k) = dz[k - 1];
    }
    deactivate(1, 1, 5);
    deactivate(1, 1, 2);
    for (int k = 1; k <= 5; ++k) {
        deactivate(2, 1, k);
    }
    ASSERT_EQ(variables.ktop(1), 4);
    ASSERT_EQ(variables.ktop(2), 0);
    const double temp[] = {90.0, 0.0, 60.0, 20.0, 15.0};
    Array1<double> t(10), h(10), p(10);
    for (int k = 1; k <= 5; ++k) {
        t(cell_of(1, 1, k)) = temp[k - 1];
        t(cell_of(2, 1, k)) = 50.0;
        p(cell_of(2, 1, k)) = 7.0;  // overwritten with 0
    }
    p(cell_of(1, 1, 5)) = 3.0;
    bc.ptop_col(1) = 2.0e6;
    bc.ptop_col(2) = 4.0e6;

    preshydro(1, h, t, p);

    // By hand: layer 4 holds the top pressure; layer 3 from it; the inactive
    // layer 2 is passed with the density of layer 3; layer 1 from there.
    const double p4 = 2.0e6;
    const double p3 = step_down(p4, rho_eos(20.0, p4), dz[3], dz[2], 60.0);
    const double r3 = rho_eos(60.0, p3);
    const double p2_pass = p3 + 980.665 * 0.5 * r3 * (dz[2] + dz[1]);
    const double p1 = step_down(p2_pass, r3, dz[1], dz[0], 90.0);
    EXPECT_EQ(p(cell_of(1, 1, 5)), 0.0);
    EXPECT_EQ(p(cell_of(1, 1, 4)), p4);
    EXPECT_DOUBLE_EQ(p(cell_of(1, 1, 3)), p3);
    EXPECT_EQ(p(cell_of(1, 1, 2)), 0.0);
    EXPECT_DOUBLE_EQ(p(cell_of(1, 1, 1)), p1);
    // Water of about 1 g/cm^3 over the 28 m between the centres of layers 4 and 1.
    EXPECT_NEAR(p1 - p4, 980.665 * (0.5 * 2500.0 + 1000.0 + 400.0 + 150.0), 0.02 * (p1 - p4));
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(p(cell_of(2, 1, k)), 0.0) << "k=" << k;
    }
    EXPECT_TRUE(flags().empty());
}

TEST_F(Preshydro, TopActiveCellBelowInactiveLayersGetsTheTopPressure)
{
    grid(1, 2, 3);
    deactivate(1, 2, 3);
    Array1<double> t(6), h(6), p(6);
    t.fill(25.0);
    bc.ptop_col(1) = 1.0e6;
    bc.ptop_col(2) = 3.0e6;
    preshydro(1, h, t, p);
    EXPECT_EQ(p(cell_of(1, 1, 3)), 1.0e6);
    EXPECT_EQ(p(cell_of(1, 2, 3)), 0.0);
    EXPECT_EQ(p(cell_of(1, 2, 2)), 3.0e6);
    EXPECT_GT(p(cell_of(1, 2, 1)), 3.0e6);
    EXPECT_GT(p(cell_of(1, 1, 2)), 1.0e6);
}

TEST_F(Preshydro, OneLayerGridTakesTheColumnTopPressures)
{
    grid(3, 1, 1);
    Array1<double> t(3), h(3), p(3);
    t.fill(10.0);
    for (int c = 1; c <= 3; ++c) {
        bc.ptop_col(c) = c * 1.0e6;
    }
    preshydro(1, h, t, p);
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(p(c), c * 1.0e6);
    }
}

TEST_F(Preshydro, EnthalpiesGiveTheDensitiesFromTheTables)
{
    // Mode 2 throughout; mode 3 where the temperature marks the cell.
    for (const int mode : {2, 3}) {
        reset_all();
        restart_files();
        grid(1, 1, 3);
        deactivate(1, 1, 2);
        Array1<double> t(3), h(3), p(3);
        t.fill(mode == 3 ? -99.0 : 500.0);  // a temperature that mode 2 must not use
        h(3) = 4.2e8;
        h(2) = 0.0;  // inactive: no lookup of its own
        h(1) = 1.2e9;
        bc.ptop_col(1) = 1.5e6;
        preshydro(mode, h, t, p);
        const double r3 = test::table_point(1.5e6, 4.2e8).rho;
        const double p2_pass = 1.5e6 + 980.665 * 0.5 * r3 * 200.0;
        double p1 = p2_pass + 980.665 * 0.5 * r3 * 200.0;
        for (int pass = 0; pass < 2; ++pass) {
            p1 = p2_pass + 980.665 * 0.5 * (r3 * 100.0 + test::table_point(p1, 1.2e9).rho * 100.0);
        }
        EXPECT_EQ(p(2), 0.0);
        EXPECT_DOUBLE_EQ(p(1), p1) << mode;
        EXPECT_TRUE(flags().empty()) << mode;
    }
}

TEST_F(Preshydro, MixedModeTakesTemperaturesWhereTheyAreGiven)
{
    grid(1, 1, 2);
    Array1<double> t(2), h(2), p(2);
    t(2) = 20.0;   // by the equation of state
    t(1) = -99.5;  // by its enthalpy
    h(1) = 8.4e8;
    h(2) = 3.0e10;  // steam: not used for the top cell
    bc.ptop_col(1) = 1.0e6;
    preshydro(3, h, t, p);
    const double r2 = rho_eos(20.0, 1.0e6);
    double p1 = 1.0e6 + 980.665 * 0.5 * r2 * 200.0;
    for (int pass = 0; pass < 2; ++pass) {
        p1 = 1.0e6 + 980.665 * 0.5 * (r2 * 100.0 + test::table_point(p1, 8.4e8).rho * 100.0);
    }
    EXPECT_DOUBLE_EQ(p(1), p1);
}

TEST_F(Preshydro, PointOutsideTheTablesNamesBothCells)
{
    grid(1, 1, 3);
    Array1<double> t(3), h(3), p(3);
    h(3) = 8.4e8;
    h(2) = 6.0e10;  // beyond the tables
    h(1) = 8.4e8;
    bc.ptop_col(1) = 1.0e6;
    const std::string screen = test::terminal_output([&] { preshydro(2, h, t, p); });
    EXPECT_FALSE(flags().empty());
    const std::string msg = "***** ERROR: Pressure-Enthalpy out of range for table for cell no.      2 or     3 *****";
    EXPECT_TRUE(test::contains_block(log(), {msg})) << test::joined(log());
    EXPECT_NE(screen.find(msg), std::string::npos);
    EXPECT_GT(p(1), p(2));
}

}  // namespace
}  // namespace vk
