// Computed array forms against values worked by hand: the depth
// interpolation, the temperature profiles, the pressure forms (the top
// pressure of the hydrostatic profile in particular), the permeability
// factors, the boundary fluxes linear in x and the radial node positions.
#include <cmath>
#include <string>
#include <vector>

#include "input/arrays/inputph.h"
#include "input/arrays/lin_interp.h"
#include "tests/input/arrays/arrays_fixture.h"

namespace vk::test {
namespace {

// Outside the table the nearest segment is extended. With a slope of 10 per unit, x = -5 gives 100
// - 50 = 50 and x = 20 gives 200 + 100 = 300. With three points the slope changes from 1 to 3 at x
// = 10, so x = 15 gives 10 + 5 * 3 = 25.
TEST(LinInterp, InterpolatesAndExtrapolatesAlongTheEndSegments)
{
    Array1<double> xs(2), ys(2);
    xs(1) = 0, xs(2) = 10, ys(1) = 100, ys(2) = 200;
    EXPECT_DOUBLE_EQ(lin_interp(5, 2, xs, ys), 150);
    EXPECT_DOUBLE_EQ(lin_interp(-5, 2, xs, ys), 50);
    EXPECT_DOUBLE_EQ(lin_interp(20, 2, xs, ys), 300);
    Array1<double> x3(3), y3(3);
    x3(1) = 0, x3(2) = 10, x3(3) = 20, y3(1) = 0, y3(2) = 10, y3(3) = 40;
    EXPECT_DOUBLE_EQ(lin_interp(10, 3, x3, y3), 10);
    EXPECT_DOUBLE_EQ(lin_interp(15, 3, x3, y3), 25);
    EXPECT_DOUBLE_EQ(lin_interp(0, 3, x3, y3), 0);
}

// Layers of 100 m: centres at 50, 150, 250 and 350 m above the bottom,
// 350, 250, 150 and 50 m below the top face; ZSPA was given in m.
class CalcTest : public ArraysTest {
protected:
    void SetUp() override
    {
        ArraysTest::SetUp();
        grid(2, 1, 4, 1.0e4, 1.0e4);
        // Depths in the records are converted with the factor of ZSPA. No ZSPA record is read in
        // these tests, so the factor is set by hand.
        units.unitfac(kind::ZSPA) = 100.0;
    }
    // The values of layer k of column i (slice 1).
    static double at(const Array1<double>& a, int i, int k) { return a(cell_of(i, 1, k)); }
    // Lists a column from the top layer down, so the wanted values read in order of depth although
    // layer 1 is the bottom.
    static std::vector<double> column(const Array1<double>& a, int i)
    {
        std::vector<double> v;
        for (int k = mesh.nz; k >= 1; --k) {
            v.push_back(at(a, i, k));
        }
        return v;
    }
};

// The tolerance is relative for values above 1 and absolute below, which lets a wanted zero be
// compared. A size mismatch ends this helper, not the test that called it.
void expect_near(const std::vector<double>& got, const std::vector<double>& want, double tol = 1e-9)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t e = 0; e < want.size(); ++e) {
        EXPECT_NEAR(got[e], want[e], tol * std::max(1.0, std::abs(want[e]))) << "entry " << e + 1;
    }
}

TEST_F(CalcTest, TemperatureLinearBetweenTopAndBottomLayers)
{
    inactive(1, 1, 2);
    // Option 1 takes the temperatures of the top and bottom layers: four layers make three steps
    // of (40 - 10) / 3 = 10 degrees. The inactive cell in column 1 gets its value like the others.
    read(1, {"TEMP (C)", "CALC", "1 10 40", "NEXT"});
    expect_near(column(bc.tspec, 1), {10, 20, 30, 40});
    expect_near(column(bc.tspec, 2), {10, 20, 30, 40});
    EXPECT_EQ(units.kod(kind::ENTH), 3);
    EXPECT_EQ(units.kod_th, 1);
    EXPECT_EQ(next_record(), "NEXT");
}

TEST_F(CalcTest, TemperatureByGradientDownEachColumn)
{
    // An inactive cell gets 0 and adds no step: the cell below it in column 1 has 18, one step
    // from 15, where column 2 has 21.
    inactive(1, 1, 3);
    read(1, {"TEMP (C)", "CALC", "2 15 30"});
    // 30 degrees per km over 100 m between centres: 3 degrees a layer.
    expect_near(column(bc.tspec, 1), {15, 0, 18, 21});
    expect_near(column(bc.tspec, 2), {15, 18, 21, 24});
    EXPECT_EQ(units.kod(kind::ENTH), 1);
    EXPECT_EQ(units.kod_th, 1);
}

TEST_F(CalcTest, TemperatureByGradientFromTopTemperaturesPerColumn)
{
    inactive(2, 1, 4);
    // Option 21 reads a top temperature per column from the next line, and the 99 in the option
    // line has no effect. In column 2 the top cell is inactive, so its 14 degrees go to layer 3.
    read(1, {"TEMP (C)", "CALC", "21 99 30", "12 14"});
    expect_near(column(bc.tspec, 1), {12, 15, 18, 21});
    expect_near(column(bc.tspec, 2), {0, 14, 17, 20});
    EXPECT_EQ(units.kod(kind::ENTH), 1);
}

TEST_F(CalcTest, BoilingPointOptionOnlyLeavesItsCodes)
{
    bc.tspec.fill(7.0);
    // No temperatures are computed while reading. The option is only recorded in the two codes,
    // and tspec keeps the 7 it had.
    read(1, {"TEMP (C)", "CALC", "3 0 0", "NEXT"});
    EXPECT_EQ(units.kod_th, 3);
    EXPECT_EQ(units.kod(kind::ENTH), 70);
    EXPECT_DOUBLE_EQ(bc.tspec(1), 7.0);
    EXPECT_EQ(next_record(), "NEXT");
}

TEST_F(CalcTest, TemperatureThroughDepthPointsWithExtrapolation)
{
    // Layers of 1000 m: centres 500 m and 1500 m below the top face.
    grid(1, 1, 2, 1.0e5, 1.0e5);
    units.unitfac(kind::ZSPA) = 100.0;
    // The pairs may share the line of their count or follow one to a line. Both give 10 + 30 * 0.5
    // = 25 at 500 m and, beyond the last point, 55 at 1500 m.
    for (const std::vector<std::string>& points :
         {std::vector<std::string>{"2 0 10 1000 40"}, std::vector<std::string>{"2", "0 10", "1000 40"}}) {
        // Without this the second layout could pass on the temperatures left by the first.
        bc.tspec.fill(0.0);
        std::vector<std::string> lines = {"TEMP (C)", "CALC", "11 0 0"};
        lines.insert(lines.end(), points.begin(), points.end());
        lines.push_back("NEXT");
        read(1, lines);
        expect_near(column(bc.tspec, 1), {25, 55});
        EXPECT_EQ(units.kod(kind::ENTH), 1);
        EXPECT_EQ(next_record(), "NEXT");
        EXPECT_TRUE(flags().empty());
    }
}

TEST_F(CalcTest, DepthPointsBeyondTheTableOrTooFewAreRefused)
{
    // Seven pairs are one more than the table holds. The flag is set, but the line is consumed and
    // the temperatures are still computed; the top centre at 50 m gets the 11 of the second pair.
    read(1, {"TEMP (C)", "CALC", "11 0 0", "7 0 10 50 11 100 12 150 13 200 14 250 15 300 16", "NEXT"});
    EXPECT_EQ(flags(), std::vector<int>{67});
    // The first six points are used.
    EXPECT_NEAR(at(bc.tspec, 1, 4), 11.0, 1e-9);
    EXPECT_EQ(next_record(), "NEXT");

    // Pairs beyond the table spread over lines are all read.
    clear_errflags();
    read(1, {"TEMP (C)", "CALC", "11 0 0", "8", "0 10", "50 11", "100 12", "150 13", "200 14", "250 15", "300 16",
             "350 17", "NEXT"});
    EXPECT_EQ(flags(), std::vector<int>{67});
    EXPECT_NEAR(at(bc.tspec, 1, 4), 11.0, 1e-9);
    EXPECT_EQ(next_record(), "NEXT");

    clear_errflags();
    bc.tspec.fill(5.0);
    // One pair gives no slope, so the option is refused with flag 67. Flag 56, the one for a top
    // pressure beyond the limits, is raised in the same call.
    const std::string screen = read(1, {"PRES (bar)", "CALC", "11 1", "1 0 1", "NEXT"});
    EXPECT_EQ(flags(), (std::vector<int>{56, 67}));
    EXPECT_NE(screen.find("**** INPUT ERROR: CALC option 11 for PRES needs at least 2 pairs of depth and value ***"),
              std::string::npos)
        << screen;
    EXPECT_EQ(next_record(), "NEXT");
}

TEST_F(CalcTest, DisabledAndUnknownTemperatureOptionsEndTheCall)
{
    struct Case {
        const char* option;
        int flag;
        std::string message;
    };
    const Case cases[] = {
        {"22 0 0", 173, "*** ERROR - Option no. 22 for calculating temperature distribution is currently disabled. "
                        "Please use an alternative option.  ***\n"},
        {"33 0 0", 174, "*** ERROR - Option no. 33 for calculating temperature distribution is currently disabled. "
                        "Please use an alternative option.  ***\n"},
        {"4 0 0", 59, "**** INPUT ERROR: CALC    format not valid for TEMP ***\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        clear_errflags();
        // After a refused option the rest of the call is dropped: the second record asked for is
        // still unread.
        const std::string screen = read(2, {"TEMP (C)", "CALC", c.option, "PORO (-)", "CONS", "0.3"});
        EXPECT_EQ(flags(), std::vector<int>{c.flag});
        EXPECT_NE(screen.find(c.message), std::string::npos) << screen;
        EXPECT_EQ(next_record(), "PORO (-)");
    }
}

TEST_F(CalcTest, HydrostaticOptionSetsTheTopPressureOfEveryColumnOnce)
{
    struct Case {
        int ifmtver;
        std::vector<std::string> record;
        double ptop;
        std::vector<int> flags;
    };
    // Bar and MPa are converted to dyne/cm^2, with 1 bar = 1.0e6 and 0.5 MPa = 5.0e6. In the last
    // case the missing units text is itself reported, hence flag 11.
    const std::vector<Case> cases = {
        {3, {"PRES (bar)", "CALC", "1 1.0"}, 1.0e6, {}},
        {3, {"PRES (MPa)", "CALC", "1 0.5"}, 5.0e6, {}},
        {2, {"PRES (bars)", "CALC", "1 2.0"}, 2.0e6, {}},
        // Format 2FOR gives the top pressure alone, and cgs units without a units text.
        {1, {"PRES", "CALC", "1.5e6"}, 1.5e6, {11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record[0] + " " + c.record[2]);
        clear_errflags();
        // Clears the factor and codes left by the case before; the last case gives no units of its
        // own.
        units.reset();
        ctl.ifmtver = c.ifmtver;
        // A marker value: if reading the record computed the profile at once, it would be
        // overwritten.
        variables.p.fill(3.0);
        bc.ptop_col.fill(0.0);
        std::vector<std::string> lines = c.record;
        lines.push_back("NEXT");
        read(1, lines);
        EXPECT_EQ(units.kod(kind::PRES), 60);
        EXPECT_DOUBLE_EQ(array_input.ptop, c.ptop);
        for (int col = 1; col <= mesh.nxy; ++col) {
            EXPECT_DOUBLE_EQ(bc.ptop_col(col), c.ptop);
        }
        // The profile itself is computed with the initial state.
        EXPECT_DOUBLE_EQ(variables.p(1), 3.0);
        EXPECT_EQ(flags(), c.flags);
        EXPECT_EQ(next_record(), "NEXT");
    }
}

TEST_F(CalcTest, HydrostaticProfileStartsFromTheTopPressureInCgs)
{
    // A column of 100 m layers of water at 20 C under 1 bar at its top cell.
    grid(1, 1, 3, 1.0e4, 1.0e4);
    // Fixed here because the expected pressure step below is worked out with the same value.
    ctl.grav = 980.0;
    // The temperatures are given as well, since the weight of the water depends on them. Reading
    // only stores the top pressure; the profile appears when inputph runs.
    read(2, {"TEMP (C)", "CALC", "1 20 20", "PRES (bar)", "CALC", "1 1.0"});
    ASSERT_TRUE(flags().empty()) << ::testing::PrintToString(flags());
    inputph(true);
    // The top pressure belongs to the centre of the top cell, not to its upper face, so no half
    // layer is added.
    EXPECT_DOUBLE_EQ(variables.p(3), 1.0e6);
    // About 9.8 bar per 100 m with the density of water at 20 C, 0.9982 g/cm^3.
    const double step = 980.0 * 0.9982 * 1.0e4;
    // The 0.2 percent allowed covers the small change of density with pressure, which the hand
    // value leaves out.
    EXPECT_NEAR(variables.p(2) - variables.p(3), step, 2e-3 * step);
    EXPECT_NEAR(variables.p(1) - variables.p(2), step, 2e-3 * step);
}

TEST_F(CalcTest, TopPressureOutsideTheTablesIsReportedByColumn)
{
    // 0.1 bar is 1.0e5 dyne/cm^2, too low for the tables.
    std::string screen = read(1, {"PRES (bar)", "CALC", "1 0.1"});
    EXPECT_EQ(flags(), std::vector<int>{56});
    EXPECT_NE(screen.find("**** INPUT ERROR: P at top of mesh is beyond table limits ***\n"
                          "           P=   1.00000E+05 for I,J=    2   1\n"),
              std::string::npos)
        << screen;

    clear_errflags();
    // An unconfined top drops the lower limit only: 0.1 bar now passes, while 10001 bar is still
    // reported.
    ctl.unconfined = true;
    read(1, {"PRES (bar)", "CALC", "1 0.1"});
    EXPECT_TRUE(flags().empty());
    read(1, {"PRES (bar)", "CALC", "1 10001"});
    EXPECT_EQ(flags(), std::vector<int>{56});
}

TEST_F(CalcTest, PressureThroughDepthPointsConvertedOnce)
{
    inactive(1, 1, 4);
    // The pressure grows by 40 bar over 400 m, so the top centre at 50 m has 1 + 5 = 6 bar. A
    // second conversion would multiply these values by 1.0e6 once more.
    read(1, {"PRES (bar)", "CALC", "11 0", "2 0 1 400 41"});
    // 1 bar at the top face, 41 bar 400 m below it: 6, 16, 26, 36 bar at the centres.
    expect_near(column(variables.p, 2), {6e6, 16e6, 26e6, 36e6});
    expect_near(column(variables.p, 1), {0, 16e6, 26e6, 36e6});
    // The top pressure of a column is that of its highest active cell, layer 3 in column 1. The
    // inactive cell above holds 0 and would fail the limits.
    EXPECT_DOUBLE_EQ(bc.ptop_col(1), 16e6);
    EXPECT_DOUBLE_EQ(bc.ptop_col(2), 6e6);
    EXPECT_EQ(units.kod(kind::PRES), 3);
    EXPECT_TRUE(flags().empty());
}

TEST_F(CalcTest, DepthProfileGivesAColumnWithoutActiveCellsTheTopLayerPressure)
{
    for (int k = 1; k <= 4; ++k) {
        inactive(1, 1, k);
    }
    read(1, {"PRES (bar)", "CALC", "11 0", "2 0 1 400 41"});
    // With no active cell to take it from, the top pressure falls back to the profile value at the
    // top layer, 6 bar, which keeps the column inside the limits.
    EXPECT_DOUBLE_EQ(bc.ptop_col(1), 6e6);
    EXPECT_TRUE(flags().empty());
}

TEST_F(CalcTest, LinearTemperatureOnASingleLayerTakesTheTopValue)
{
    grid(2, 1, 1);
    // One layer leaves no interval between top and bottom, so the step per layer would divide by
    // zero; the top value is used and the 40 ignored.
    read(1, {"TEMP (C)", "CALC", "1 10 40"});
    EXPECT_DOUBLE_EQ(bc.tspec(1), 10.0);
    EXPECT_DOUBLE_EQ(bc.tspec(2), 10.0);
}

TEST_F(CalcTest, TopPressuresPerColumn)
{
    // The pressures come from the second line, one per column, and the 0 beside the option is not
    // used. 10 bar becomes 1e7.
    read(1, {"PRES (bar)", "CALC", "21 0", "10 20"});
    EXPECT_DOUBLE_EQ(bc.ptop_col(1), 1e7);
    EXPECT_DOUBLE_EQ(bc.ptop_col(2), 2e7);
    EXPECT_EQ(units.kod(kind::PRES), 60);
}

TEST_F(CalcTest, TopPressureRecordsOfSingleColumns)
{
    // Option 22 first gives every column 1.0e6, then single records replace it. A record with
    // pressure 0 leaves the column at that first value, and a record of zeros ends the list.
    read(1, {"PRES (dyne/cm2)", "CALC", "22 1.0e6", "2 1 2.0e6", "1 1 0", "0 0 0", "NEXT"});
    EXPECT_DOUBLE_EQ(bc.ptop_col(1), 1.0e6);
    EXPECT_DOUBLE_EQ(bc.ptop_col(2), 2.0e6);
    EXPECT_EQ(units.kod(kind::PRES), 60);
    EXPECT_TRUE(flags().empty());
    EXPECT_EQ(next_record(), "NEXT");

    // J=0 and I=3 both lie outside the 2 x 1 columns. They share flag 130, and the list is still
    // read to its end.
    std::string screen = read(1, {"PRES (dyne/cm2)", "CALC", "22 1.0e6", "2 0 5.0", "3 1 5.0", "0 0 0"});
    EXPECT_EQ(flags(), std::vector<int>{130});
    EXPECT_NE(screen.find("\n     **** INPUT ERROR: pressure ***\n          Column designation is invalid for I,J=    2   0\n"),
              std::string::npos)
        << screen;

    clear_errflags();
    // Records are counted, not distinct columns: the third one names column 1 again and still
    // exceeds the two columns of the mesh.
    screen = read(1, {"PRES (dyne/cm2)", "CALC", "22 1.0e6", "1 1 2e6", "2 1 2e6", "1 1 3e6", "0 0 0"});
    EXPECT_EQ(flags(), std::vector<int>{131});
    EXPECT_NE(screen.find("          Data input for more columns (   3) than exist in mesh (   2)"), std::string::npos)
        << screen;
}

TEST_F(CalcTest, PressureOptionThatIsUnknownOrUnreadableEndsTheCall)
{
    bc.ptop_col.fill(2.0e6);
    std::string screen = read(2, {"PRES (bar)", "CALC", "5 1.0", "PORO (-)", "CONS", "0.3"});
    EXPECT_EQ(flags(), std::vector<int>{60});
    EXPECT_NE(screen.find("**** INPUT ERROR: CALC option for Pressure not valid, option =     5"), std::string::npos)
        << screen;
    EXPECT_DOUBLE_EQ(bc.ptop_col(1), 2.0e6);
    EXPECT_EQ(next_record(), "PORO (-)");

    clear_errflags();
    // An option that is not a number gets its own message but the same flag as an unknown number,
    // and it ends the call in the same way.
    screen = read(2, {"PRES (bar)", "CALC", "one 1.0", "PORO (-)", "CONS", "0.3"});
    EXPECT_EQ(flags(), std::vector<int>{60});
    EXPECT_NE(screen.find("\n**** INPUT ERROR: Data for CALC option for Pressure *** \n"), std::string::npos) << screen;
    EXPECT_EQ(next_record(), "PORO (-)");
}

TEST_F(CalcTest, PermeabilityFactorOfTheXPermeabilityAsItStands)
{
    rock_types({1, 1, 1, 1, 2, 2, 2, 2});
    parameters.xperm.fill(5.0);
    // The order of the records decides the result. ZPER is taken from the 5.0 that XPER holds at
    // that moment and stays 2.5 when XPER changes. YPER comes after the new XPER, 1.0e-12 m^2 =
    // 1.0e-8 cm^2, and gets a tenth of that.
    read(3, {"ZPER (m2)", "CALC", "0.5", "XPER (m2)", "CONS", "1.0e-12", "YPER (m2)", "CALC", "0.1"});
    for (int n = 1; n <= mesh.nxyz; ++n) {
        EXPECT_DOUBLE_EQ(parameters.zperm(n), 2.5);
        EXPECT_DOUBLE_EQ(parameters.yperm(n), 1.0e-9);
    }
    EXPECT_EQ(units.kod(kind::YPER), 90);
    EXPECT_EQ(units.kod(kind::ZPER), 90);
    EXPECT_DOUBLE_EQ(array_input.yfac, 0.1);
    EXPECT_DOUBLE_EQ(array_input.zfac, 0.5);
    // The factor and the resulting permeability are also entered for each rock type in use, not
    // just for the cells.
    for (int rt : {1, 2}) {
        EXPECT_DOUBLE_EQ(parameters.rock_yrat(rt), 0.1);
        EXPECT_DOUBLE_EQ(parameters.rock_val(kind::YPER, rt), 1.0e-9);
        EXPECT_DOUBLE_EQ(parameters.rock_zrat(rt), 0.5);
    }
}

TEST_F(CalcTest, BoundaryFluxConstantOrLinearInTheNodeCoordinate)
{
    grid(3, 2, 2);
    variables.x(1) = 0, variables.x(2) = 50, variables.x(3) = 100;
    // Equal end values make the flux constant, so the code is 2 as for CONS. Different ones make
    // it linear and give code 1.
    read(1, {"COND (W/m^2)", "CALC", "1 0.06 0.06"});
    EXPECT_EQ(units.kod(kind::COND), 2);
    for (int c = 1; c <= 6; ++c) {
        EXPECT_DOUBLE_EQ(bc.qcond(c), 60.0);
    }
    read(1, {"COND (W/m^2)", "CALC", "1 0.05 0.07"});
    EXPECT_EQ(units.kod(kind::COND), 1);
    // The flux depends on x alone: the middle node gets 50 + 20 * 50 / 100 = 60, and the second
    // slice repeats the first.
    expect_near({bc.qcond(1), bc.qcond(2), bc.qcond(3), bc.qcond(4), bc.qcond(5), bc.qcond(6)},
                {50, 60, 70, 50, 60, 70});
    read(1, {"TFLU (C)", "CALC", "1 10 30"});
    expect_near({bc.tprec(1), bc.tprec(2), bc.tprec(3)}, {10, 20, 30});
    EXPECT_EQ(units.kod(kind::TFLU), 1);
    read(1, {"PREC (m/s)", "CALC", "1 1e-9 1e-9"});
    EXPECT_DOUBLE_EQ(bc.qprec(4), 1e-7);
    EXPECT_EQ(units.kod(kind::PREC), 2);
    EXPECT_TRUE(flags().empty());

    read(2, {"COND (W/m^2)", "CALC", "2 0.05 0.07", "PORO (-)", "CONS", "0.3"});
    EXPECT_EQ(flags(), std::vector<int>{59});
    EXPECT_EQ(next_record(), "PORO (-)");
}

// With one column there is no distance in x between the end nodes, so two different values cannot
// be interpolated. Each array reports this with its own flag.
TEST_F(CalcTest, BoundaryFluxOfTwoValuesOnOneColumn)
{
    grid(1, 1, 2);
    struct Case {
        const char* name;
        int flag;
        std::string message;
        // True where the call must end at the faulty record; the test then looks for the second
        // record still unread.
        bool returns;
    };
    const Case cases[] = {
        {"COND (W/m^2)", 50,
         "\n**** INPUT ERROR: Spatially variable conductive heat flux is not appropriate for NX=1 ***\n", false},
        {"PREC (m/s)", 57, "\n**** INPUT ERROR: Spatially Variable Precipitation flux is not valid for NX=1 ***\n",
         false},
        {"TFLU (C)", 58, "\n**** INPUT ERROR: Spatially Variable associated temperature is not valid for NX=1 ***\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_errflags();
        const std::string screen = read(2, {c.name, "CALC", "1 10 20", "PORO (-)", "CONS", "0.3"});
        EXPECT_EQ(flags(), std::vector<int>{c.flag});
        EXPECT_NE(screen.find(c.message), std::string::npos) << screen;
        if (c.returns) {
            EXPECT_EQ(next_record(), "PORO (-)");
        }
    }
    // Dividing by the zero distance between first and last node would leave an infinite value or
    // NaN here.
    EXPECT_TRUE(std::isfinite(bc.qcond(1)));
}

TEST_F(CalcTest, RadialNodePositionsGrowGeometrically)
{
    ctl.cylind = true;
    grid(3, 1, 1);
    variables.xface(4) = 1000.0;
    read(1, {"XSPA (m)", "CALC", "1.0"});
    // The ratio follows from the first node at 100 cm and the outer boundary at 1000 cm: n nodes
    // span n - 1 ratio steps plus a half step to the boundary, so for three nodes r = 10^(1/2.5),
    // about 2.51. The nodes lie near 100, 251 and 631 cm.
    const double r = std::pow(10.0, 1.0 / 2.5);
    EXPECT_DOUBLE_EQ(variables.x(1), 100.0);
    EXPECT_NEAR(variables.x(2), 100.0 * r, 1e-9);
    EXPECT_NEAR(variables.x(3), 100.0 * r * r, 1e-9);
    // The outer boundary half a ratio step beyond the last node.
    EXPECT_NEAR(std::log(1000.0 / variables.x(3)), std::log(r) / 2, 1e-12);
    EXPECT_DOUBLE_EQ(mesh.dx(1), -1.0);
    EXPECT_EQ(units.kod(kind::XSPA), 1);

    // A single ring has no second node to space, so its node stays at the 2 m given.
    grid(1, 1, 1);
    variables.xface(2) = 1000.0;
    read(1, {"XSPA (m)", "CALC", "2.0"});
    EXPECT_DOUBLE_EQ(variables.x(1), 200.0);
    EXPECT_DOUBLE_EQ(mesh.dx(1), -1.0);

    ctl.cylind = false;
    // The form needs cylindrical coordinates; on the same one-cell grid without them it is
    // refused.
    read(1, {"XSPA (m)", "CALC", "2.0"});
    EXPECT_EQ(flags(), std::vector<int>{59});
}

TEST_F(CalcTest, ArraysWithoutAComputedFormRefuseIt)
{
    for (const char* name : {"THER (W/M K)", "PORO (-)", "ENTH (kJ/kg)", "ZSPA (m)"}) {
        SCOPED_TRACE(name);
        clear_errflags();
        // The refusal must end the call before the second record. In the PORO case that record has
        // the same name, so the flag shows that the first one was turned down.
        const std::string screen = read(2, {name, "CALC", "PORO (-)", "CONS", "0.3"});
        EXPECT_EQ(flags(), std::vector<int>{59});
        EXPECT_EQ(next_record(), "PORO (-)");
    }
}

}  // namespace
}  // namespace vk::test
