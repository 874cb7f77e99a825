// Boundary codes 2 and 20 of the basal heat flux and the precipitation, the
// precipitation water, the ponding check and the echo of the fluxes.
#include <gtest/gtest.h>

#include "input/arrays/bc_flux_setup.h"
#include "properties/tp_to_rhoh.h"
#include "tests/input/arrays/state_fixture.h"
#include "tests/support/capture.h"

namespace vk {
namespace {

const std::string T10(10, ' ');

// The helpers write fluxes and input codes straight into the shared state, in cgs, so
// bc_flux_setup is tested without the reader. A test sizes the grid, sets cell codes and fluxes,
// makes the call, and then looks at the codes, the counts, the log or the echo.
class BcFluxSetup : public test::StateTest {
protected:
    // Code 2 declares the flux uniform, which the echo prints as one value. Tests that change
    // single columns afterwards pass 1, so that the columns are echoed separately.
    void cond(double q, int kod = 2)
    {
        bc.qcond.fill(q);
        units.kod(9) = kod;
    }
    // Also sets a vertical permeability high enough for the small fluxes of most tests to pass the
    // ponding check. A test that needs its own zperm has to set it after this call, because the
    // fill overwrites it.
    void prec(double q, double t, int kod = 2)
    {
        bc.qprec.fill(q);
        bc.tprec.fill(t);
        units.kod(18) = kod;
        parameters.zperm.fill(1e-9);
    }
};

TEST_F(BcFluxSetup, BasalFluxMarksBottomCellsOfCodeZeroOnly)
{
    grid(7, 1, 2);
    // Only columns 1 and 7 have a free bottom cell. The others hold a code that the basal flux
    // must leave alone, -1 being an inactive cell.
    const int bottom[] = {0, 10, 11, 30, 50, -1, 0};
    for (int i = 1; i <= 7; ++i) {
        code(i, 1, 1) = bottom[i - 1];
    }
    cond(0.0, 1);
    bc.qcond(1) = 0.08;
    bc.qcond(2) = 0.08;
    bc.qcond(3) = 0.08;
    bc.qcond(4) = 0.08;
    bc.qcond(5) = 0.08;
    bc.qcond(6) = 0.08;
    bc.qcond(7) = -0.02;  // heat loss through the base is marked too
    bc_flux_setup(true);
    const int want[] = {2, 10, 11, 30, 50, -1, 2};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(code(i, 1, 1), want[i - 1]) << "i=" << i;
        EXPECT_EQ(code(i, 1, 2), 0) << "i=" << i;
    }
    // Counts the two cells marked here, not the seven columns with a flux. The precipitation count
    // differs in this: it includes columns whose cell keeps its code.
    EXPECT_EQ(ctl.nbasal, 2);
}

TEST_F(BcFluxSetup, ZeroBasalFluxMarksNothingButIsEchoed)
{
    grid(2, 1, 2);
    // The flux is given but zero: no cell is marked or counted, while the echo still shows the
    // value.
    cond(0.0);
    bc_flux_setup(true);
    EXPECT_EQ(code(1, 1, 1), 0);
    EXPECT_EQ(ctl.nbasal, 0);
    const auto e = echo();
    EXPECT_TRUE(test::contains_block(e, {"", "--- Basal Heat Flux ---  (cgs)        ", T10 + "Uniform Value -    0.000    "}))
        << test::joined(e);
}

TEST_F(BcFluxSetup, PrecipitationMarksTheTopActiveCellUnlessItHoldsItsOwnState)
{
    // Columns 1..6 of one slice, three layers; column 2 topped in layer 2,
    // column 6 without any active cell.
    grid(6, 1, 3);
    // The top layer of column 2 is inactive, so the precipitation has to enter through layer 2,
    // the first active cell from above.
    deactivate(2, 1, 3);
    for (int k = 1; k <= 3; ++k) {
        deactivate(6, 1, k);
    }
    // Codes 30, 50 and 11 must survive the precipitation, whereas 10 in column 1 gives way to 20.
    code(3, 1, 3) = 30;
    code(4, 1, 3) = 50;
    code(5, 1, 3) = 11;
    code(1, 1, 3) = 10;
    prec(1e-8, 10.0, 1);
    bc.qprec(5) = 1e-8;
    bc_flux_setup(true);
    EXPECT_EQ(code(1, 1, 3), 20);  // specified pressure takes the inflow
    EXPECT_EQ(code(2, 1, 3), -1);
    EXPECT_EQ(code(2, 1, 2), 20);
    EXPECT_EQ(code(3, 1, 3), 30);
    EXPECT_EQ(code(4, 1, 3), 50);
    EXPECT_EQ(code(5, 1, 3), 11);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(code(6, 1, k), -1);
    }
    EXPECT_EQ(ctl.nprecip, 5);  // kept codes counted; the empty column not
    EXPECT_TRUE(flags().empty());
}

TEST_F(BcFluxSetup, NegativePrecipitationIsNotMarked)
{
    grid(2, 1, 2);
    // Unlike a negative basal flux, which is marked as heat loss, a negative precipitation leaves
    // both the code and the count at zero.
    prec(-1e-8, 10.0);
    bc_flux_setup(true);
    EXPECT_EQ(code(1, 1, 2), 0);
    EXPECT_EQ(ctl.nprecip, 0);
}

TEST_F(BcFluxSetup, CodesStayWhenALaterPeriodMakesTheFluxesZero)
{
    grid(1, 1, 1);  // one layer: the bottom cell is also the top cell
    cond(0.05);
    prec(2e-8, 12.0);
    bc_flux_setup(true);
    // The order matters for the count: the basal flux marks only cells of code 0, so it must come
    // before the precipitation. The other way round the cell would already hold 20 and nbasal
    // would stay 0.
    EXPECT_EQ(code(1, 1, 1), 20);  // 2 from the basal flux, then 20
    EXPECT_EQ(ctl.nbasal, 1);
    EXPECT_EQ(ctl.nprecip, 1);

    cond(0.0);
    prec(0.0, 12.0);
    bc_flux_setup(false);
    EXPECT_EQ(code(1, 1, 1), 20);
    // The two counts behave differently in a later period: nbasal keeps the cells marked before,
    // while nprecip is counted anew and falls to 0 with the flux.
    EXPECT_EQ(ctl.nbasal, 1);
    EXPECT_EQ(ctl.nprecip, 0);
}

TEST_F(BcFluxSetup, LaterPeriodsKeepCodesAndAddNewOnes)
{
    grid(2, 1, 2);
    cond(0.0, 1);
    bc.qcond(1) = 0.06;
    prec(0.0, 10.0, 1);
    bc.qprec(2) = 1e-8;
    bc_flux_setup(true);
    ASSERT_EQ(code(1, 1, 1), 2);
    ASSERT_EQ(code(2, 1, 2), 20);

    // The fluxes change columns: the basal flux moves from column 1 to 2 and the precipitation
    // from column 2 to 1. The old codes remain beside the new ones.
    cond(0.0, 1);
    bc.qcond(2) = 0.07;
    prec(0.0, 10.0, 1);
    bc.qprec(1) = 1e-8;
    bc_flux_setup(false);
    EXPECT_EQ(code(1, 1, 1), 2);
    EXPECT_EQ(code(2, 1, 1), 2);
    EXPECT_EQ(code(1, 1, 2), 20);
    EXPECT_EQ(code(2, 1, 2), 20);
    // One cell from the first period plus one new cell. nprecip below stays 1, because only column
    // 1 receives precipitation now although two cells carry code 20.
    EXPECT_EQ(ctl.nbasal, 2);
    EXPECT_EQ(ctl.nprecip, 1);
    // A period that gives neither leaves the counts.
    units.kod(9) = -1;
    units.kod(18) = -1;
    bc_flux_setup(false);
    EXPECT_EQ(ctl.nbasal, 2);
    EXPECT_EQ(ctl.nprecip, 1);
}

TEST_F(BcFluxSetup, PrecipitationWaterAtAtmosphericPressure)
{
    grid(2, 1, 1);
    ctl.patm = 1.01325e6;
    prec(1e-8, 10.0, 1);
    // A second temperature makes the columns differ, so a density or enthalpy taken from the wrong
    // column would show.
    bc.tprec(2) = 80.0;
    bc_flux_setup(true);
    for (int c = 1; c <= 2; ++c) {
        double rho = 0.0, h = 0.0;
        tp_to_rhoh(bc.tprec(c), 1.01325e6, rho, h);
        // Exact equality is intended: the set-up must pass the column's temperature and the
        // atmospheric pressure to the same routine.
        EXPECT_EQ(bc.rhoprec(c), rho);
        EXPECT_EQ(bc.hprec(c), h);
    }
    EXPECT_GT(bc.rhoprec(1), bc.rhoprec(2));
}

TEST_F(BcFluxSetup, PondingIsReportedForEveryColumnThatCannotTakeTheFlux)
{
    grid(3, 2, 2);
    ctl.patm = 1.01325e6;
    prec(1e-4, 10.0);
    // Has to follow prec(), which fills zperm itself.
    parameters.zperm.fill(1e-8);  // takes up to about 1e-3 cm/s
    // Four powers of ten less permeability takes only about 1e-7 cm/s, far below the flux of 1e-4
    // cm/s, so these two columns pond.
    parameters.zperm(cell_of(2, 2, 2)) = 1e-12;
    parameters.zperm(cell_of(3, 1, 2)) = 1e-12;
    // The cell below stays permeable: the top cell alone is enough to cause the report.
    parameters.zperm(cell_of(3, 1, 1)) = 1e-8;
    const std::string screen = test::terminal_output([] { bc_flux_setup(true); });
    EXPECT_EQ(flags(), std::vector<int>{68});
    // Messages come in column order: (3,1) is column 3 and (2,2) is column 5. Each is followed by
    // a blank line, in the log as on the screen, and one flag covers both.
    const std::string m1 = "     Precipitation flux too large, ponding problem; i,j,k:    3   1   2  Precipitation flux:   1.000000E-04";
    const std::string m2 = "     Precipitation flux too large, ponding problem; i,j,k:    2   2   2  Precipitation flux:   1.000000E-04";
    const auto lg = log();
    EXPECT_TRUE(test::contains_block(lg, {m1, "", m2, ""})) << test::joined(lg);
    EXPECT_EQ(screen, m1 + "\n\n" + m2 + "\n\n");
}

TEST_F(BcFluxSetup, EchoByColumnsOfTwoSlices)
{
    grid(2, 2, 1, 100.0, 50.0, 10.0);
    // Unequal widths make the areas differ: 100 * 50 = 5000 and 200 * 50 = 10000 cm^2. Code 12 is
    // therefore 1 below, and the areas are printed cell by cell.
    mesh.dx(2) = 200.0;
    units.kod(12) = 1;
    units.kod(13) = 2;
    // The echo divides by this factor, so 60 in cgs is printed as 0.06 W/m^2. The flow rates stay
    // in cgs: 60 * 5000 = 3.0E+05 erg/s in the first cell.
    units.unitfac(9) = 1e3;
    units.unitlab(9) = pad_label("(W/m^2)");
    cond(0.0, 1);
    bc.qcond(1) = 60.0;
    bc.qcond(2) = 70.0;
    bc.qcond(3) = 80.0;
    bc.qcond(4) = 90.0;
    bc_flux_setup(true);
    const auto e = echo();
    const std::vector<std::string> want = {
        "",
        "--- Basal Heat Flux ---  (W/m^2)      ",
        " ",
        T10 + "--- Slice   1 ---",
        "Row  1 ->  6.0000E-02 7.0000E-02",
        " ",
        T10 + "--- Slice   2 ---",
        "Row  1 ->  8.0000E-02 9.0000E-02",
        "",
        T10 + "Basal Surface Area per Cell for Cartesian Coordinates (cm^2)",
        " ",
        T10 + "--- Slice   1 ---",
        "Row  1 ->   5000.     1.0000E+04",
        " ",
        T10 + "--- Slice   2 ---",
        "Row  1 ->   5000.     1.0000E+04",
        "",
        T10 + "Heat Input flow rate per cell (erg/s)",
        " ",
        T10 + "--- Slice   1 ---",
        "Row  1 ->  3.0000E+05 7.0000E+05",
        " ",
        T10 + "--- Slice   2 ---",
        "Row  1 ->  4.0000E+05 9.0000E+05",
    };
    EXPECT_EQ(e, want) << test::joined(e);
}

TEST_F(BcFluxSetup, EchoOfUniformPrecipitationOnUniformSpacing)
{
    grid(2, 1, 1, 100.0, 100.0, 10.0);
    units.kod(12) = 2;
    units.kod(13) = -2;  // given as CONS in an earlier period
    ctl.patm = 1.01325e6;
    prec(1e-7, 20.0);
    units.unitfac(18) = 1e-1;
    units.unitlab(18) = pad_label("(mm/s)");
    // The argument false marks a later period, which changes the heading to "New values for".
    bc_flux_setup(false);
    double rho = 0.0, h = 0.0;
    tp_to_rhoh(20.0, 1.01325e6, rho, h);
    const auto e = echo();
    // With flux and spacing both uniform, each block shrinks to one value: 1e-7 / 0.1 = 1e-6 mm/s,
    // an area of 100 * 100 = 1e4 cm^2 and a flow of 1e-7 * 1e4 = 1e-3 cm^3/s. The heat input
    // multiplies that flow by density and enthalpy.
    const std::vector<std::string> want = {
        "",
        "--- New values for Precipitation Flux ---  (mm/s)       ",
        T10 + "Uniform Value -   1.0000E-06",
        "",
        T10 + "Top Surface Area per Cell for Cartesian Coordinates (cm^2)",
        T10 + "Uniform Value -   1.0000E+04",
        "",
        T10 + "Fluid Input Flow Rate per cell",
        "",
        T10 + "(cm^3/s)",
        T10 + "Uniform Value -   1.0000E-03",
        "",
        T10 + "Precipitation Heat Input flow rate per cell (erg/s)",
        T10 + fio::format("(A,1P,G11.4)", {"Uniform Value -  ", 1e-7 * rho * h * 1e4}),
    };
    EXPECT_EQ(e, want) << test::joined(e);
}

TEST_F(BcFluxSetup, EchoOfCylindricalRingsInOneRow)
{
    grid(3, 1, 2);
    ctl.cylind = true;
    // The faces hold squared radii here, so a ring's area is pi times the difference of its two
    // faces: 400 - 100 gives 300 pi for the second ring. The flux of 0.1 then brings in 30 pi
    // erg/s.
    variables.xface(1) = 0.0;
    variables.xface(2) = 100.0;
    variables.xface(3) = 400.0;
    variables.xface(4) = 900.0;
    cond(0.1);
    bc_flux_setup(true);
    const auto e = echo();
    const double pi = 3.1415926535898;
    const std::vector<std::string> want = {
        "",
        "--- Basal Heat Flux ---  (cgs)        ",
        T10 + "Uniform Value -   0.1000    ",
        "",
        T10 + "Basal Surface Area per Cell for Cylindrical Coordinates (cm^2)",
        std::string(15, ' ') + " (Calculated from squared nodal cell boundaries)",
        " ",
        fio::format("('Row  1 -> ',1P,3G11.4)", {100 * pi, 300 * pi, 500 * pi}),
        "",
        T10 + "Heat Input flow rate per cell (erg/s)",
        " ",
        fio::format("('Row  1 -> ',1P,3G11.4)", {10 * pi, 30 * pi, 50 * pi}),
    };
    EXPECT_EQ(e, want) << test::joined(e);
}

TEST_F(BcFluxSetup, WideRowsWrapAfterElevenValues)
{
    grid(12, 1, 1);
    // Width 1 allows eleven values a row. Each takes 11 characters after a label of 10, which
    // makes a full row 10 + 121 = 131 characters long; the twelfth value goes on the next line,
    // indented by the label's width.
    prt.iprtwidth = 1;
    cond(0.0, 1);
    for (int c = 1; c <= 12; ++c) {
        // Each value equals its column number, which shows directly where the row breaks.
        bc.qcond(c) = c;
    }
    bc_flux_setup(true);
    const auto e = echo();
    ASSERT_GE(e.size(), 6u);
    EXPECT_EQ(e[4].substr(0, 21), "Row  1 ->   1.000    ");
    EXPECT_EQ(e[4].size(), 10u + 11 * 11);
    EXPECT_EQ(e[5], T10 + "  12.00    ");
}

TEST_F(BcFluxSetup, WidthAboveTwoTakesTheWidestRows)
{
    grid(14, 1, 1);
    // A width of 3 is treated as the widest setting: thirteen values in 10 + 13 * 11 = 153
    // characters, with the fourteenth on the next line.
    prt.iprtwidth = 3;
    cond(0.0, 1);
    for (int c = 1; c <= 14; ++c) {
        bc.qcond(c) = c;
    }
    bc_flux_setup(true);
    const auto e = echo();
    ASSERT_GE(e.size(), 6u);
    EXPECT_EQ(e[4].size(), 10u + 13 * 11);
    EXPECT_EQ(e[5], T10 + "  14.00    ");
}

}  // namespace
}  // namespace vk
