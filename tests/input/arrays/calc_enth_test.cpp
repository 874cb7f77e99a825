// Enthalpies from temperatures and pressures, the marked cells, and the
// hydrostatic pressure computed first.
#include <gtest/gtest.h>

#include "input/arrays/calc_enth.h"
#include "input/arrays/preshydro.h"
#include "properties/phsbndy.h"
#include "properties/tp_to_rhoh.h"
#include "tests/input/arrays/state_fixture.h"
#include "tests/support/capture.h"

namespace vk {
namespace {

// Expected enthalpies come from the equation of state routine itself and are compared exactly. The
// tests thus check which temperature and pressure calc_enth uses for a cell and which cells it
// skips, rather than the properties of water.
class CalcEnth : public test::StateTest {
protected:
    static double h_eos(double t, double p)
    {
        double rho = 0.0, h = 0.0;
        tp_to_rhoh(t, p, rho, h);
        return h;
    }
    // Same value with the terminal output captured, for temperatures far below 0 C where the
    // routine reports faults.
    static double h_eos_quiet(double t, double p)
    {
        double h = 0.0;
        test::terminal_output([&] { h = h_eos(t, p); });
        return h;
    }
};

TEST_F(CalcEnth, ActiveCellsFromTheEquationOfStateInactiveCellsZero)
{
    grid(3, 1, 1);
    deactivate(3, 1, 1);
    units.kod(10) = 1;
    units.kod(11) = 1;
    units.kod_th = 1;
    Array1<double> t(3), p(3), h(3);
    t(1) = 20.0;
    t(2) = 150.0;
    t(3) = 50.0;
    p(1) = 1.0e6;
    p(2) = 5.0e6;
    p(3) = 1.0e6;
    // A leftover value in the inactive cell, so that the zero wanted below must have been written
    // by the call.
    h(3) = 7.0;
    calc_enth(p, t, h);
    EXPECT_EQ(h(1), h_eos(20.0, 1.0e6));
    EXPECT_EQ(h(2), h_eos(150.0, 5.0e6));
    EXPECT_EQ(h(3), 0.0);
    // A check independent of the routine: 20 degrees times the heat capacity of water, 4.18e7
    // erg/(g K), is 8.36e8 erg/g, met within 2 percent.
    EXPECT_NEAR(h(1), 20.0 * 4.18e7, 0.02 * 20.0 * 4.18e7);
}

TEST_F(CalcEnth, MarkedTemperaturesOfSingleCellRecords)
{
    // keeps tells whether the cell must hold on to the enthalpy it had before the call.
    struct Case {
        int kod10, kod_th;
        double t;
        bool keeps;
    };
    // A temperature of -99 or lower is a mark when kod_th is 2 or code 10 is 77; -98.9 is an
    // ordinary temperature even then. With codes 1 and 1, the same -99 goes to the equation of
    // state.
    const Case cases[] = {
        {1, 2, -99.0, true},   {1, 2, -150.0, true}, {77, 1, -99.0, true},
        {1, 1, -99.0, false},  // given for every cell: no marks
        {77, 2, -77.5, false}, {1, 2, -98.9, false},
    };
    for (const Case& c : cases) {
        reset_all();
        grid(1, 1, 1);
        units.kod(10) = c.kod10;
        units.kod(11) = 1;
        units.kod_th = c.kod_th;
        Array1<double> t(1), p(1), h(1);
        t(1) = c.t;
        p(1) = 2.0e6;
        // The enthalpy given beforehand, which a marked cell keeps.
        h(1) = 3.3e9;
        // The equation of state far below 0 C reports its own iteration faults.
        test::terminal_output([&] { calc_enth(p, t, h); });
        EXPECT_EQ(h(1), c.keeps ? 3.3e9 : h_eos_quiet(c.t, 2.0e6)) << c.kod10 << " " << c.kod_th << " " << c.t;
    }
}

TEST_F(CalcEnth, HydrostaticPressureIsComputedFirstOnLayeredGrids)
{
    struct Case {
        int nz, kod10, kod_th;
        bool profile;
    };
    // The profile needs more than one layer, and code 4 turns it off even on three. Without it the
    // pressures stay at the 5.0e5 given.
    const Case cases[] = {{3, 1, 1, true}, {3, 3, 1, true}, {3, 4, 1, false}, {1, 1, 1, false}, {3, 2, 2, true}};
    for (const Case& c : cases) {
        reset_all();
        grid(1, 1, c.nz);
        units.kod(10) = c.kod10;
        units.kod(11) = 60;
        units.kod_th = c.kod_th;
        bc.ptop_col(1) = 1.0e6;
        Array1<double> t(c.nz), p(c.nz), h(c.nz);
        t.fill(30.0);
        p.fill(5.0e5);
        calc_enth(p, t, h);
        Array1<double> want(c.nz);
        // Starts from the same pressures as p did before the call, so both profiles are built on
        // equal input.
        want.fill(5.0e5);
        if (c.profile) {
            preshydro(1, h, t, want);
        }
        for (int k = 1; k <= c.nz; ++k) {
            EXPECT_EQ(p(k), want(k)) << "nz=" << c.nz << " kod10=" << c.kod10 << " k=" << k;
            // Uses the pressure after the call: an enthalpy taken before the profile was computed
            // would belong to 5.0e5 instead.
            EXPECT_EQ(h(k), h_eos(30.0, p(k)));
        }
        if (c.profile) {
            EXPECT_GT(p(1), p(3));
        }
    }
}

TEST_F(CalcEnth, MinusSeventySevenPutsTheCellOnTheSaturatedWaterCurve)
{
    grid(3, 1, 1);
    units.kod(10) = 77;
    units.kod(11) = 1;
    units.kod_th = 2;
    Array1<double> t(3), p(3), h(3);
    // Only -77 exactly selects the saturated water enthalpy at the cell's pressure. The neighbour
    // at -77.5 is treated as a plain temperature, even though code 10 is 77.
    t(1) = -77.0;
    t(2) = -77.5;
    t(3) = 150.0;
    p.fill(2.0e6);
    test::terminal_output([&] { calc_enth(p, t, h); });
    double hw = 0.0, hs = 0.0;
    phsbndy1(2.0e6, hw, hs);
    EXPECT_EQ(h(1), hw);
    EXPECT_EQ(h(2), h_eos_quiet(-77.5, 2.0e6));
    EXPECT_EQ(h(3), h_eos(150.0, 2.0e6));
    EXPECT_NEAR(hw, 5.05e9, 0.01e9);  // about 505 kJ/kg at 2 bar
}

}  // namespace
}  // namespace vk
