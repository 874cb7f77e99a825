// The initial and new state from the input codes: the temperature branch,
// the incomplete and inconsistent inputs, and the pressure echo.
#include <gtest/gtest.h>

#include "input/arrays/inputph.h"
#include "input/arrays/presboil.h"
#include "input/arrays/preshydro.h"
#include "properties/phsbndy.h"
#include "properties/tp_to_rhoh.h"
#include "tests/input/arrays/state_fixture.h"
#include "tests/support/capture.h"
#include "tests/support/table_point.h"

namespace vk {
namespace {

// Blank margins of 10 and 15 columns that open the message and echo lines compared below.
const std::string T10(10, ' ');
const std::string T15(15, ' ');

// Each test sets the input codes and source arrays by hand, calls inputph once per setup and
// checks the state, the codes, the flags and the echo. kod(10) is the enthalpy or temperature code
// and kod(11) the pressure code; -1 in either stands for no new values in a later call. kod_th
// tells which quantity was given: 0 enthalpies, 1 temperatures, 2 temperatures of single cells, 4
// enthalpies of single cells, 3 boiling point with depth.
class Inputph : public test::StateTest {
protected:
    // A fresh grid with the units of the state arrays.
    void setup(int nx, int ny, int nz)
    {
        // The reset comes first because some tests call setup once per case in a loop; flags, log
        // and codes of one case must not reach the next.
        reset_all();
        restart_files();
        grid(nx, ny, nz);
        units.unitlab(10) = pad_label("(kJ/kg)");
        // Factors are cgs per input unit: 1 kJ/kg is 1e7 erg/g and 1 bar is 1e6 dyn/cm2, so a
        // pressure of 3.0e6 is echoed as 3.000.
        units.unitfac(10) = 1.0e7;
        units.unitlab(11) = pad_label("(bar)");
        units.unitfac(11) = 1.0e6;
        units.unitlab(15) = pad_label("(C)");
    }
    // Runs inputph, returning what it wrote on the terminal.
    std::string call(bool initial)
    {
        return test::terminal_output([&] { inputph(initial); });
    }
    // Lines of the echo that begin with "--- ".
    std::vector<std::string> headings()
    {
        std::vector<std::string> h;
        for (const std::string& l : echo()) {
            // Searching backwards from position 0 can match only at the start of the line, which
            // makes this a prefix test.
            if (l.rfind("--- ", 0) == 0) {
                h.push_back(l);
            }
        }
        return h;
    }
};

// On the first call there is no earlier state to fill the cells that single-cell input leaves out,
// so the input is refused with flag 16.
TEST_F(Inputph, FirstCallWithSingleCellValuesOnlyIsIncomplete)
{
    struct Case {
        int kod_th;
        std::string text;
    };
    const Case cases[] = {{4, "Enthalpy values not specified for all nodes"},
                          {2, "Temperature values not specified for all nodes"}};
    for (const Case& c : cases) {
        setup(2, 1, 1);
        units.kod(10) = 1;
        units.kod_th = c.kod_th;
        units.kod(11) = 2;
        // Both source arrays are filled with plausible values, so the zeros found afterwards show
        // that inputph did not copy them into the state.
        bc.tspec.fill(50.0);
        bc.hspec.fill(2.0e9);
        variables.p.fill(3.0e6);
        const std::string screen = call(true);
        EXPECT_EQ(flags(), std::vector<int>{16});
        const std::vector<std::string> msg = {"", T10 + "*** ERROR: Problem with initial conditions ***", T15 + c.text};
        EXPECT_TRUE(test::contains_block(log(), msg)) << test::joined(log());
        EXPECT_NE(screen.find(c.text), std::string::npos);
        EXPECT_EQ(variables.h(1), 0.0);
        EXPECT_EQ(variables.t(1), 0.0);
        // The pressure is still echoed, in the layout of its input code.
        const auto e = echo();
        EXPECT_TRUE(test::contains_block(e, {"", "--- Initial Pressure ---  (bar)        ", T10 + "Uniform Value:    3.000    "}))
            << test::joined(e);
    }
}

TEST_F(Inputph, TemperatureBranchDerivesEnthalpyAndKeepsItsCopy)
{
    setup(2, 1, 2);
    // Cell 4, at (2,1,2), is inactive; it must end with zero enthalpy and print as a blank.
    deactivate(2, 1, 2);
    units.kod(10) = 3;
    units.kod_th = 1;
    units.kod(11) = 1;
    const double temp[] = {80.0, 60.0, 20.0, 0.0};
    for (int n = 1; n <= 4; ++n) {
        bc.tspec(n) = temp[n - 1];
        // Pressures fall from 1.9e6 in cell 1 to 1.7e6 in cell 3, so each active cell has its own
        // pair and a mix-up of cells would show.
        variables.p(n) = 2.0e6 - 1.0e5 * n;
    }
    variables.p(4) = 0.0;
    const std::string screen = call(true);
    EXPECT_TRUE(flags().empty());
    EXPECT_EQ(screen, "");
    for (int n = 1; n <= 3; ++n) {
        double rho = 0.0, h = 0.0;
        // The same function with the same arguments must give the same bits, hence the exact
        // comparisons. hspec has to hold the derived enthalpy too, since later calls may start
        // from that copy.
        tp_to_rhoh(temp[n - 1], variables.p(n), rho, h);
        EXPECT_EQ(variables.t(n), temp[n - 1]);
        EXPECT_EQ(variables.h(n), h);
        EXPECT_EQ(bc.hspec(n), h);
    }
    EXPECT_EQ(variables.h(4), 0.0);
    // Derived enthalpies differ from cell to cell, so the layered code 3 that came with the
    // temperatures gives way to 1.
    EXPECT_EQ(units.kod(10), 1);
    EXPECT_EQ(units.kod(11), 1);
    EXPECT_EQ(headings(), (std::vector<std::string>{"--- Initial Temperature ---  (C)          ",
                                                   "--- Initial Enthalpy ---  (kJ/kg)      ",
                                                   "--- Initial Pressure ---  (bar)        "}));
    const auto e = echo();
    EXPECT_TRUE(test::contains_block(e, {"--- Initial Enthalpy ---  (kJ/kg)      ",
                                         T10 + "Computed from initial temperature and pressure", "",
                                         "           1           2"}))
        << test::joined(e);
    // Temperatures with two decimals, the inactive cell blank.
    EXPECT_TRUE(test::contains_block(e, {"  2       20.00" + std::string(12, ' '), "  1       80.00       60.00"}))
        << test::joined(e);
}

TEST_F(Inputph, LaterCallWithNewTemperaturesAndOldPressures)
{
    setup(1, 1, 1);
    units.kod(10) = 2;
    units.kod_th = 1;
    // With no new pressures the old ones serve for the enthalpies, and the echo has no pressure
    // heading.
    units.kod(11) = -1;
    bc.tspec.fill(120.0);
    variables.p.fill(4.0e6);
    call(false);
    EXPECT_EQ(headings(), (std::vector<std::string>{"--- New values for Temperature ---  (C)          ",
                                                   "--- New Enthalpy ---  (kJ/kg)      "}));
    EXPECT_TRUE(test::contains_block(echo(), {T10 + "Computed from new temperature and pressure"}));
    EXPECT_EQ(units.kod(10), 1);
    EXPECT_EQ(variables.p(1), 4.0e6);
}

TEST_F(Inputph, LaterCallWithOnlyNewPressures)
{
    setup(1, 1, 1);
    units.kod(10) = -1;
    // Code 3 selects the echo layout with one value per row. The enthalpies are left as they were
    // although the pressure under them is new.
    units.kod(11) = 3;
    variables.p.fill(4.0e6);
    variables.h.fill(1.0e9);
    call(false);
    EXPECT_EQ(headings(), std::vector<std::string>{"--- New values for Pressure ---  (bar)        "});
    EXPECT_EQ(variables.h(1), 1.0e9);
    EXPECT_TRUE(test::contains_block(echo(), {T15 + "Each Row Has Uniform Values"})) << test::joined(echo());
}

// Code 70 asks for boiling point with depth, which needs the hydrostatic code 60 for pressure. Any
// other pressure code here raises flag 44, leaves kod(10) at 70 and echoes no array.
TEST_F(Inputph, BoilingPointWithoutHydrostaticPressure)
{
    struct Case {
        int kod11;
        std::vector<std::string> log;
    };
    const std::string kod = " **** ERROR: Problem with KOD values in INPUTPH";
    const std::string no_hydro =
        "ERROR: Hydrostatic pressure gradient must be selected to calculate boiling point with depth";
    // The log is compared whole. A pressure code of 0 adds one more message between the two that
    // both cases share.
    const Case cases[] = {
        {2, {"", no_hydro, "", kod, "     KOD(10)= 70KOD(11)=  2"}},
        {0, {"", no_hydro, "", " **** Problem with kod(10) and kod(11) in INPUTPH", "", kod, "     KOD(10)= 70KOD(11)=  0"}},
    };
    for (const Case& c : cases) {
        setup(1, 1, 2);
        units.kod(10) = 70;
        units.kod_th = 3;
        units.kod(11) = c.kod11;
        call(true);
        EXPECT_EQ(flags(), std::vector<int>{44});
        EXPECT_EQ(units.kod(10), 70);
        EXPECT_EQ(log(), c.log) << test::joined(log());
        EXPECT_TRUE(headings().empty()) << test::joined(echo());
    }
}

TEST_F(Inputph, InputCodesLeftWithoutAPressure)
{
    struct Case {
        int kod10;
        int kod10_after;
        bool message;
    };
    // A saturation code of 77 is turned into 1, while 5 and -2 pass unchanged without a message.
    // Codes 6 and 69 are reported in the log but raise no flag.
    const Case cases[] = {{77, 1, false}, {5, 5, false}, {-2, -2, false}, {6, 6, true}, {69, 69, true}};
    for (const Case& c : cases) {
        setup(1, 1, 1);
        units.kod(10) = c.kod10;
        units.kod_th = 9;  // no branch of its own
        units.kod(11) = 0;
        call(false);
        EXPECT_EQ(units.kod(10), c.kod10_after) << c.kod10;
        const auto lg = log();
        EXPECT_EQ(!lg.empty(), c.message) << c.kod10 << test::joined(lg);
        if (c.message) {
            // For code 6 the last line is five blanks followed by "KOD(10)=  6KOD(11)=  0".
            EXPECT_EQ(lg.back(), fio::format("(TR5,A,I3,A,I3)", {"KOD(10)=", c.kod10, "KOD(11)=", 0}));
        }
        EXPECT_TRUE(flags().empty());
    }
}

TEST_F(Inputph, PressureGivenWhileCellsAreOnTheSaturationCurve)
{
    setup(1, 1, 1);
    units.kod(10) = 77;
    units.kod_th = 2;
    units.kod(11) = 2;
    variables.p.fill(1.0e6);
    call(true);
    // Both errors come from one call: 16 for single-cell temperatures on a first call, 45 for a
    // pressure given beside saturated cells. The first does not keep the second from being found.
    EXPECT_EQ(flags(), (std::vector<int>{16, 45}));
    EXPECT_TRUE(test::contains_block(log(), {"", T10 + "*** ERROR: Pressure must not be redefined",
                                             T15 + "when assigning some nodes to boiling temperature **", "",
                                             " **** ERROR: Problem with KOD values in INPUTPH"}))
        << test::joined(log());
}

TEST_F(Inputph, HydrostaticPressureFromTheTemperatureProfile)
{
    setup(1, 1, 3);
    units.kod(10) = 3;
    units.kod_th = 1;
    // Code 60 asks for a hydrostatic profile built down from ptop_col, the pressure of the top
    // cell.
    units.kod(11) = 60;
    bc.ptop_col(1) = 1.0e6;
    bc.tspec(1) = 60.0;
    bc.tspec(2) = 40.0;
    bc.tspec(3) = 20.0;
    call(true);
    EXPECT_TRUE(flags().empty());
    EXPECT_EQ(units.kod(10), 1);
    EXPECT_EQ(units.kod(11), 1);
    // The pressures from the enthalpies just computed; the enthalpies from the
    // pressures of the profile by temperature, which differ only by round-off.
    Array1<double> want(3);
    // The expected profile is computed after the call because it needs the final enthalpies and
    // temperatures.
    preshydro(2, variables.h, variables.t, want);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(variables.p(k), want(k)) << k;
        double rho = 0.0, h = 0.0;
        tp_to_rhoh(bc.tspec(k), variables.p(k), rho, h);
        // These enthalpies were derived before the pressures were recomputed, so they agree only
        // within a relative 1e-5, not exactly.
        EXPECT_NEAR(variables.h(k), h, 1e-5 * h) << k;
    }
    // The bottom cell lies 200 cm below the top one. Water of density 1 adds 980.665 * 200 =
    // 196133 dyn/cm2; the one percent allows for its lower density when warm.
    EXPECT_NEAR(variables.p(1), 1.0e6 + 980.665 * 200.0, 0.01 * 980.665 * 200.0);
    EXPECT_EQ(headings(), (std::vector<std::string>{"--- Initial Temperature ---  (C)          ",
                                                   "--- Initial Enthalpy ---  (kJ/kg)      ",
                                                   "--- Initial Calculated Hydrostatic Pressure ---  (bar)        "}));
}

TEST_F(Inputph, LaterHydrostaticPressureUsesTheCopiesOfTheLastState)
{
    setup(1, 1, 2);
    units.kod(10) = -1;
    units.kod_th = 1;
    units.kod(11) = 60;
    bc.ptop_col(1) = 2.0e6;
    // The copies describe cool water of about 10 degrees, with 42 kJ/kg.
    bc.hspec.fill(4.2e8);
    bc.tspec.fill(10.0);
    variables.h.fill(2.8e10);  // steam now: not what the profile is built on
    call(false);
    Array1<double> want(2);
    preshydro(2, bc.hspec, bc.tspec, want);
    EXPECT_EQ(variables.p(1), want(1));
    // One layer of 100 cm adds about 98067 dyn/cm2 for water. A profile built on the steam
    // enthalpy would add far less and fail here.
    EXPECT_NEAR(variables.p(1) - 2.0e6, 980.665 * 100.0, 0.01 * 980.665 * 100.0);
    EXPECT_EQ(headings(), std::vector<std::string>{"--- New Calculated Hydrostatic Pressure ---  (bar)        "});
}

TEST_F(Inputph, BoilingPointWithDepthSetsTheWholeState)
{
    // A first and a later call must give the same state; only the wording of the headings differs.
    for (const bool initial : {true, false}) {
        setup(1, 1, 3);
        units.kod(10) = 70;
        units.kod_th = 3;
        units.kod(11) = 60;
        // This option starts from the single top pressure in array_input, not from the pressure
        // per column that the other hydrostatic tests set.
        array_input.ptop = 1.0e6;
        call(initial);
        EXPECT_TRUE(flags().empty());
        EXPECT_EQ(units.kod(10), 1);
        EXPECT_EQ(units.kod(11), 1);
        // The reference goes into separate arrays, so that computing it cannot overwrite the state
        // under test.
        Array1<double> p(3), h(3), t(3);
        presboil(p, h, t, 0, 0);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(variables.p(k), p(k));
            EXPECT_EQ(variables.h(k), h(k));
            EXPECT_EQ(variables.t(k), t(k));
            // The copies must match as well, or a later hydrostatic call would build its profile
            // on old values.
            EXPECT_EQ(bc.hspec(k), h(k));
            EXPECT_EQ(bc.tspec(k), t(k));
        }
        const std::vector<std::string> first = {"--- Initial Temperature ---  (C)          ",
                                                "--- Initial Enthalpy ---  (kJ/kg)      ",
                                                "--- Initial Pressure ---  (bar)        "};
        const std::vector<std::string> later = {"--- New Temperature ---  (C)          ",
                                                "--- New Enthalpy ---  (kJ/kg)      ",
                                                "--- New Pressure ---  (bar)        "};
        EXPECT_EQ(headings(), initial ? first : later);
        const auto e = echo();
        EXPECT_TRUE(test::contains_block(e, {initial ? first[2] : later[2], T10 + "for Boiling Point with Depth", "",
                                             "           1"}))
            << test::joined(e);
    }
}

TEST_F(Inputph, EnthalpyBranchDerivesTemperatureWithAHydrostaticProfile)
{
    setup(1, 1, 2);
    units.kod(10) = 1;
    units.kod_th = 0;
    units.kod(11) = 60;
    bc.ptop_col(1) = 1.0e6;
    // These are 100 and 42 kJ/kg. At roughly 4.2 kJ/kg per degree the second is water near 10
    // degrees, which the check on t(2) relies on.
    bc.hspec(1) = 1.0e9;
    bc.hspec(2) = 4.2e8;
    call(true);
    EXPECT_TRUE(flags().empty());
    Array1<double> want(2);
    preshydro(2, bc.hspec, bc.tspec, want);
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(variables.h(k), bc.hspec(k));
        EXPECT_EQ(variables.p(k), want(k));
        // The temperature must be the table value at the final pressure and enthalpy, so the
        // profile has to be in place before the lookup.
        EXPECT_EQ(variables.t(k), test::table_point(variables.p(k), variables.h(k)).t);
        EXPECT_EQ(bc.tspec(k), variables.t(k));
    }
    EXPECT_NEAR(variables.t(2), 10.0, 0.5);
    EXPECT_EQ(units.kod(10), 1);
    EXPECT_EQ(headings(), (std::vector<std::string>{"--- Initial Enthalpy ---  (kJ/kg)      ",
                                                   "--- Initial Temperature ---  (C)          ",
                                                   "--- Initial Calculated Hydrostatic Pressure ---  (bar)        "}));
    EXPECT_TRUE(test::contains_block(echo(), {"--- Initial Temperature ---  (C)          ",
                                              T10 + "Computed from initial enthalpy and pressure"}));
}

TEST_F(Inputph, LaterEnthalpiesOfSingleCellsChangeOnlyThoseCells)
{
    setup(2, 1, 1);
    units.kod(10) = 1;
    units.kod_th = 4;
    units.kod(11) = -1;
    variables.p.fill(2.0e6);
    variables.h.fill(4.2e8);
    // The new value stands in both cells of hspec, but only cell 2 is marked in nodein. Cell 1
    // keeping 4.2e8 shows that the mark decides, not the source array.
    bc.hspec.fill(9.9e9);
    bc.nodein(2, 1) = 1;
    call(false);
    EXPECT_EQ(variables.h(1), 4.2e8);
    // At 2 bar 990 kJ/kg lies between saturated water, near 505, and saturated steam, near 2707,
    // so the cell is two-phase and ind is 2.
    EXPECT_EQ(variables.h(2), 9.9e9);
    EXPECT_NEAR(variables.t(2), 120.2, 0.3);  // two-phase at 2 bar: the saturation temperature
    EXPECT_EQ(variables.ind(2), 2);
    EXPECT_EQ(headings(), (std::vector<std::string>{"--- New values for Enthalpy ---  (kJ/kg)      ",
                                                   "--- New Temperature ---  (C)          "}));
    EXPECT_TRUE(test::contains_block(echo(), {T10 + "computed from new enthalpy and pressure"}));
}

TEST_F(Inputph, LaterTemperaturesOfSingleCellsWithASaturatedCell)
{
    setup(3, 1, 1);
    units.kod(10) = 77;
    units.kod_th = 2;
    units.kod(11) = -1;
    variables.p.fill(2.0e6);
    variables.t.fill(30.0);
    // Cell 1 is unmarked, so its zero here must be ignored and the old 30 degrees kept. The -77 in
    // cell 2 is no temperature but the request for saturated water.
    bc.tspec.fill(0.0);
    bc.tspec(2) = -77.0;
    bc.tspec(3) = 90.0;
    bc.nodein(2, 1) = 1;
    bc.nodein(3, 1) = 1;
    call(false);
    EXPECT_TRUE(flags().empty());
    double hw = 0.0, hs = 0.0;
    // At the cell's pressure this gives the enthalpies of saturated water and steam; the marked
    // cell must take the water one, hw.
    phsbndy1(2.0e6, hw, hs);
    double rho = 0.0, h1 = 0.0, h3 = 0.0;
    tp_to_rhoh(30.0, 2.0e6, rho, h1);
    tp_to_rhoh(90.0, 2.0e6, rho, h3);
    // Every active cell is recomputed from its temperature.
    EXPECT_EQ(variables.h(1), h1);
    EXPECT_EQ(variables.h(2), hw);
    EXPECT_EQ(variables.h(3), h3);
    EXPECT_EQ(bc.hspec(2), hw);
    // The temperatures come back from the enthalpies: the saturated cell boils.
    EXPECT_NEAR(variables.t(2), 120.2, 0.3);
    // The way back from enthalpy to temperature goes through a different calculation, so 90
    // degrees returns only within a tolerance.
    EXPECT_NEAR(variables.t(3), 90.0, 0.1);
    // Once the saturated cell has an actual enthalpy, the special code 77 is spent and becomes 1.
    EXPECT_EQ(units.kod(10), 1);
    EXPECT_EQ(headings(), (std::vector<std::string>{"--- New Enthalpy ---  (kJ/kg)      ",
                                                   "--- New Temperatures recalculated ---  (C)          "}));
    EXPECT_TRUE(test::contains_block(echo(), {"--- New Temperatures recalculated ---  (C)          ",
                                              T10 + "Computed from new enthalpy and pressure",
                                              T10 + "Some values on saturated water curve"}))
        << test::joined(echo());
}

}  // namespace
}  // namespace vk
