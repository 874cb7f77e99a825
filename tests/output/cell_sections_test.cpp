// The cell-array printouts of pdata: what each section writes, in which
// number form and unit, the compact forms of rock properties given as
// constants, rows or columns in the three printout widths, the water table,
// the residual notes of step 0 and the phase table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/fdeq.h"
#include "model/file_units.h"
#include "model/units.h"
#include "output/pdata.h"
#include "platform/fio.h"
#include "tests/output/pdata_fixture.h"
#include "tests/support/capture.h"

namespace vk {
namespace {

using test::count_lines;
using test::find_line;

// Adds helpers that read a printout back as lines and cut it to the part under test. Expected
// lines are compared with their blanks, so column widths and padding are checked too.
class CellSections : public test::PrintoutTest {
protected:
    // The lines of a file from its first heading on.
    static std::vector<std::string> from_heading(const char* name)
    {
        const std::vector<std::string> l = lines_of(name);
        const int h = find_line(l, "     Time Step No.");
        // Without a heading the result is empty, so the size assertions in the tests stop before a
        // line is indexed.
        return h < 0 ? std::vector<std::string>{} : std::vector<std::string>(l.begin() + h, l.end());
    }
    static std::string title(const std::string& t, const std::string& u = {})
    {
        // The two blanks after the closing dashes stay even when no unit is given.
        return "          --- " + t + " ---  " + u;
    }
    static std::vector<std::string> titles(const char* name)
    {
        std::vector<std::string> t;
        for (const std::string& l : lines_of(name)) {
            // rfind with position 0 matches only at the start of the line, so titles are picked
            // out by their indent and dashes.
            if (l.rfind("          --- ", 0) == 0) {
                t.push_back(l);
            }
        }
        return t;
    }
};

// The two headings the tests compare against. kHead1 fits only after at_step(1, 3600.0), because
// the time is part of the text.
const std::string kHead0 = "     Time Step No.     0; Simulation time:   0.000000     (s)";
const std::string kHead1 = "     Time Step No.     1; Simulation time:   3600.000     (s)";

TEST_F(CellSections, PressureChangeGoesToItsOwnFileInTheInputUnit)
{
    make_run(3, 1, 2);
    // Values are divided by this factor on output: a stored 4.0e6 prints as 4.000.
    units.unitfac(11) = 1.0e6;
    units.unitlab(11) = pad_label("(MPa)");
    prt.prt_pchg = 1;
    only(1);
    at_step(1, 3600.0);
    pdata(0);
    // p = n MPa, p_init = 1 MPa
    const std::vector<std::string> want = {
        kHead1,
        "",
        title("(P - P_init) Values", "(MPa)        "),
        "",
        "           1           2           3",
        "  2   3.000       4.000       5.000    ",
        "  1   0.000       1.000       2.000    ",
        "",
        "",
    };
    EXPECT_EQ(from_heading("Out_pressure_change"), want);
    // The stored change keeps the internal unit, 6e6 - 1e6 = 5e6; the conversion touches the
    // printed text only.
    EXPECT_DOUBLE_EQ(variables.pchange(6), 5.0e6);
    // The same call also writes the pressures themselves, without the initial value taken off.
    const std::vector<std::string> p = from_heading("Out_pressure");
    ASSERT_GE(p.size(), 6u);
    EXPECT_EQ(p[2], title("Pressure Values", "(MPa)        "));
    EXPECT_EQ(p[5], "  2   4.000       5.000       6.000    ");
}

TEST_F(CellSections, NumberFormsAndAveragesOfTheStateSections)
{
    make_run(3, 1, 2);
    prt.prt_vavg = 1;
    for (int n = 1; n <= mesh.nxyz; ++n) {
        variables.satw(n) = 0.125 * n;
    }
    pdata(0);
    // Temperature F12.1, averages in G10.3 (dz = 1, 2).
    const std::vector<std::string> t = from_heading("Out_temperature");
    ASSERT_GE(t.size(), 12u);
    EXPECT_EQ(t[5], "  2        40.0        50.0        60.0");
    EXPECT_EQ(t[10], title("Vertically Averaged Temperature", "(Deg.C)"));
    // The average weights each layer by its thickness: column 1 has 10 and 40 degrees, so (10*1 +
    // 40*2) / 3 = 30.
    EXPECT_EQ(t[11], "  30.0      40.0      50.0    ");
    // Saturation F12.4.
    const std::vector<std::string> s = from_heading("Out_saturation");
    ASSERT_GE(s.size(), 6u);
    EXPECT_EQ(s[5], "  2      0.5000      0.6250      0.7500");
    // Enthalpy in G12.4 and its averages.
    EXPECT_EQ(count_lines(lines_of("Out_enthalpy"), title("Vertically Averaged Enthalpy", "(erg/g)")), 1);
}

TEST_F(CellSections, MassFractionAloneLeavesOutSaturationAndItsAverage)
{
    make_run(2, 1, 1);
    prt.prt_vavg = 1;
    // The value 2 selects the mass fraction without the saturation, and the vertical average goes
    // with the saturation although prt_vavg is still on.
    prt.prtsel(4) = 2;
    variables.satw(1) = 0.5;
    variables.denw(1) = 0.9;
    variables.dens(1) = 0.1;
    pdata(0);
    EXPECT_EQ(titles("Out_saturation"), std::vector<std::string>{title("Mass Fraction Water", "(-)")});
    const std::vector<std::string> s = from_heading("Out_saturation");
    ASSERT_GE(s.size(), 6u);
    // Cell 1 is weighted by density: 0.5*0.9 / (0.5*0.9 + 0.5*0.1) = 0.9.
    EXPECT_EQ(s[5], "  1  0.9000       1.000    ");
    // The phase table is printed regardless of which of the two saturation forms is chosen.
    EXPECT_EQ(count_lines(lines_of("Out_phase"), "Phase region"), 1);

    // The value 3 selects both. The second call adds to the same file, so the one title from step
    // 0 is followed by three new ones.
    prt.prtsel(4) = 3;
    at_step(1, 3600.0);
    pdata(0);
    EXPECT_EQ(titles("Out_saturation").size(), 4u);  // mass fraction, then saturation, average, mass fraction
}

TEST_F(CellSections, PhaseTableShowsTheFirstSliceTopRowFirst)
{
    // A line takes 29 columns, so 31 columns make the header and each row wrap onto a second line
    // indented by 12 blanks.
    make_run(31, 2, 2);
    for (int n = 1; n <= mesh.nxyz; ++n) {
        variables.ind(n) = n <= mesh.nxz ? (n % 4) + 1 : 5;  // slice 2 shows 5 throughout
    }
    variables.ind(cell_of(31, 1, 2)) = 3;
    only(4);
    pdata(0);
    const std::vector<std::string> l = lines_of("Out_phase");
    // Writes the numbers from one column to another in fields of width five, for the column
    // header.
    auto fives = [](int from, int to) {
        std::string s;
        for (int i = from; i <= to; ++i) {
            s += fio::format("(I5)", {i});
        }
        return s;
    };
    // Writes the phases of layer k in slice 1. A 5 from slice 2 in the output would therefore fail
    // the comparison.
    auto phases = [](int k, int from, int to) {
        std::string s;
        for (int i = from; i <= to; ++i) {
            s += fio::format("(I5)", {variables.ind(cell_of(i, 1, k))});
        }
        return s;
    };
    const std::vector<std::string> want = {
        "",
        kHead0,
        "",
        title("Phase region (1=liquid, 2=two-phase, 3=steam, 4=supercritical)"),
        "",
        "Column (I)->  1" + fives(2, 29),
        std::string(12, ' ') + fives(30, 31),
        " ",
        "Row  2 -> " + phases(2, 1, 29),
        std::string(12, ' ') + phases(2, 30, 31),
        "Row  1 -> " + phases(1, 1, 29),
        std::string(12, ' ') + phases(1, 30, 31),
    };
    EXPECT_EQ(l, want);
    // The list above is built from variables.ind itself, so this literal pins the outcome on its
    // own: column 30 of row 2 is cell 61, and 61 % 4 + 1 = 2.
    EXPECT_EQ(l[9], std::string(12, ' ') + "    2    3");
}

TEST_F(CellSections, WaterTableShowsOneValuePerColumnAndItsChangeFromStepOne)
{
    make_run(3, 1, 3);
    ctl.unconfined = true;
    ctl.patm = 1.0e6;
    ctl.grav = 1000.0;
    for (int c = 1; c <= mesh.nxy; ++c) {
        variables.ktop(c) = 3;
    }
    // Column 1 saturated to its top (5 cm above the node), column 2 with the
    // table between layers 1 and 2, column 3 dry.
    const double p[3][3] = {{1.01e6, 1.005e6, 1.005e6}, {1.002e6, 0.998e6, 0.99e6}, {0.9e6, 0.9e6, 0.9e6}};
    // In column 2 the pressure is 2000 above patm at layer 1 and 2000 below it at layer 2, so the
    // table lies halfway between the nodes, at 7.500. In column 1 the top node is 5000 above patm,
    // which for density 1 and grav 1000 is 5 cm of water.
    for (int i = 1; i <= 3; ++i) {
        for (int k = 1; k <= 3; ++k) {
            variables.p(cell_of(i, 1, k)) = p[i - 1][k - 1];
        }
    }
    only(1);
    // Step 0 has no earlier table to compare with, so nothing may reach the terminal.
    const std::string screen0 = test::terminal_output([] { pdata(0); });
    EXPECT_EQ(screen0, "");
    const std::vector<std::string> w = lines_of("Out_watertable");
    // Each value stands in the row of the layer it was found from, with the other rows blank.
    // Column 3 is below patm in every layer and stays blank throughout.
    const std::vector<std::string> want = {
        "",
        kHead0,
        "",
        title("Water-Table Elevation Values", units.unitlab(14)),
        "",
        "           1           2           3",
        "  3   20.00                            ",
        "  2                                    ",
        "  1               7.500                ",
        "",
        "",
    };
    EXPECT_EQ(w, want);

    at_step(1, 3600.0);
    const std::string screen1 = test::terminal_output([] { pdata(0); });
    // The pressures have not changed since step 0, so the norm is zero. The same line must reach
    // both the terminal and the log.
    const std::string l2 = "   1    L2-norm of change in water-table elevation:      0.000    (u14)        \n";
    EXPECT_EQ(screen1, l2);
    EXPECT_EQ(test::file_text("Calc_log", unit_log), l2);
}

TEST_F(CellSections, ResidualsAreOnlyNotedAtStepZero)
{
    make_run(2, 1, 1);
    only(17);
    pdata(0);
    const std::string note = "          Residuals are not calculated for the initial values";
    // Two residual sections are selected, and each leaves its own note in place of values.
    EXPECT_EQ(from_heading("Out_residual"), (std::vector<std::string>{kHead0, note, note}));

    // Turns off the second residual section, so only the mass balance is expected at step 1.
    prt.prtsel(6) = 0;
    // The summary line takes a magnitude, a cell and a criterion. They are set to agree with
    // resmass(2), which is negative while the printed maximum is positive.
    run.resm_max = 2.5e-7;
    run.resm_i = 2;
    run.resm_j = 1;
    run.resm_k = 1;
    ctl.tol_resm = 1.0e-6;
    fdeq.resmass(2) = -2.5e-7;
    at_step(1, 3600.0);
    pdata(0);
    const std::vector<std::string> l = lines_of("Out_residual");
    // The file still contains the notes of step 0, so the comparison starts at the heading of step
    // 1.
    const int h = find_line(l, kHead1);
    ASSERT_GE(h, 0);
    const std::vector<std::string> want = {
        kHead1,
        "",
        title("Residual Mass Balance", "(g/s-cm^3)"),
        "     Max magnitude residual ...  2.50000E-07 at I,J,K    2   1   1  N-R criterion < 1.000E-06",
        "",
        "           1           2",
        "  1   0.000     -2.5000E-07",
        "",
        "",
    };
    EXPECT_EQ(std::vector<std::string>(l.begin() + h, l.end()), want);
}

TEST_F(CellSections, PropertySectionsWriteTheirHeadingEvenWithNothingSelected)
{
    make_run(2, 1, 1);
    // Clears every selection, so what remains in the files is written unconditionally.
    for (int n = 1; n <= nprtsel; ++n) {
        prt.prtsel(n) = 0;
    }
    at_step(1, 3600.0);
    pdata(0);
    for (const char* f : {"Out_residual", "Out_density", "Out_viscosity", "Out_potential", "Out_porosity",
                          "Out_permeability", "Out_pmthermprop"}) {
        EXPECT_EQ(lines_of(f), (std::vector<std::string>{"", kHead1})) << f;
    }
    // These sections write their heading together with their values, so with nothing selected
    // their files stay empty.
    for (const char* f : {"Out_pressure", "Out_enthalpy", "Out_temperature", "Out_saturation", "Out_phase"}) {
        EXPECT_TRUE(lines_of(f).empty()) << f;
    }
}

TEST_F(CellSections, TitlesOfThePropertySectionsInTheirOrder)
{
    make_run(2, 1, 1);
    prt.prtsel(12) = 3;
    prt.prtsel(18) = 3;
    prt.prtsel(20) = 2;  // one direction is enough for the relative permeabilities
    // Switching off 21 and 22 leaves X as the only permeability direction, and the relative
    // permeabilities must still follow it.
    prt.prtsel(21) = 0;
    prt.prtsel(22) = 0;
    ctl.grav = 980.0;
    pdata(0);
    const std::string g = "(g/cm^3)", v = "(poise);(g/cm-s)";
    EXPECT_EQ(titles("Out_density"),
              (std::vector<std::string>{title("Water Density Values", g), title("Steam Density Values", g)}));
    EXPECT_EQ(titles("Out_viscosity"),
              (std::vector<std::string>{title("Water Viscosity Values", v), title("Steam Viscosity Values", v)}));
    const std::string p = units.unitlab(11), z = units.unitlab(14);
    EXPECT_EQ(titles("Out_potential"),
              (std::vector<std::string>{title("Water Hydraulic Potential Values", p),
                                        title("Water Potentiometric Head Values", z),
                                        title("Steam Hydraulic Potential Values", p),
                                        title("Steam Potentiometric Head Values", z)}));
    EXPECT_EQ(titles("Out_permeability"),
              (std::vector<std::string>{title("X - Permeability", units.unitlab(2)),
                                        title("Water Relative Permeability"),
                                        title("Steam Relative Permeability")}));
    EXPECT_EQ(titles("Out_pmthermprop"),
              (std::vector<std::string>{title("Porous Media Thermal Conductivity", units.unitlab(5)),
                                        title("Specific Heat of Rock", units.unitlab(6)),
                                        title("Rock Density", units.unitlab(7)),
                                        title("Porous Matrix Compressibility", units.unitlab(8))}));
    EXPECT_EQ(titles("Out_porosity"), std::vector<std::string>{title("Media Porosity", units.unitlab(1))});
    // The potentials are computed before they are printed: cell 1 at z = 5 cm.
    EXPECT_DOUBLE_EQ(variables.potw(1), 980.0 * 5.0 + 1.0e6);
    const std::vector<std::string> pot = lines_of("Out_potential");
    // The values start three lines below the title, after a blank line and the column numbers.
    // Cell 1 is 980*5 + 1.0e6 = 1004900, printed as 1.0049E+06.
    EXPECT_EQ(pot[static_cast<std::size_t>(find_line(pot, title("Water Hydraulic Potential Values")) + 3)],
              "  1  1.0049E+06  2.0049E+06");
}

TEST_F(CellSections, RockPropertiesKeepTheFormTheyWereGivenIn)
{
    struct Case {
        int width, kod;
        std::vector<std::string> body;  // the lines after the title
    };
    auto g = [](std::initializer_list<double> v) {
        std::string s;
        for (double x : v) {
            s += fio::format("(1P,G12.4)", {x});
        }
        return s;
    };
    // Porosity of cell (i, k) = 0.01 i + 0.1 k on 12 columns and 2 rows, divided by 0.5.
    const std::string row2a = g({0.42, 0.44, 0.46, 0.48, 0.50, 0.52, 0.54});
    const std::string row2b = g({0.56, 0.58, 0.60, 0.62, 0.64});
    const std::string row2 = row2a + row2b;
    const std::string row1 = g({0.22, 0.24, 0.26, 0.28, 0.30, 0.32, 0.34, 0.36, 0.38, 0.40, 0.42, 0.44});
    // The form follows kod and not the data: porosity varies from cell to cell in every case, yet
    // kod 2 prints cell (1, 1) alone, kod 3 the first cell of each row and kod 4 the bottom cell
    // of each column. With kod 5 all cells are printed, and the width decides the wrapping and
    // where the row label goes.
    const std::vector<Case> cases = {
        {0, 2, {"          Uniform Value:   0.2200    "}},
        {0, 3, {"               Each Row Has Uniform Values", "Row   2 ->  0.4200    ", "Row   1 ->  0.2200    "}},
        {1, 4,
         {"               Each Column has Uniform Values", "Column   1 ->  0.2200    ",
          "Column   2 ->  0.2400    ", "Column   3 ->  0.2600    "}},
        {0, 5, {"", "++ Row  2 ++", row2a, row2b, "++ Row  1 ++", row1.substr(0, 84), row1.substr(84)}},
        {1, 5, {"", "++ Row  2 ++", row2, "++ Row  1 ++", row1}},
        {2, 5, {"", "Row  2 -> " + row2, "Row  1 -> " + row1}},
    };
    for (const Case& c : cases) {
        make_run(12, 1, 2);  // every file anew
        prt.iprtwidth = c.width;
        units.kod(1) = c.kod;
        units.unitfac(1) = 0.5;
        for (int i = 1; i <= 12; ++i) {
            for (int k = 1; k <= 2; ++k) {
                parameters.phi(cell_of(i, 1, k)) = 0.01 * i + 0.1 * k;
            }
        }
        only(12);
        at_step(1, 3600.0);
        pdata(0);
        std::vector<std::string> want = {"", kHead1, "", title("Media Porosity", units.unitlab(1))};
        want.insert(want.end(), c.body.begin(), c.body.end());
        std::vector<std::string> got = lines_of("Out_porosity");
        // There are twelve column lines but only three are tabulated, so the rest is cut off. A
        // file that is too short would be padded with empty lines and still fail.
        if (c.kod == 4) {
            got.resize(want.size());
        }
        EXPECT_EQ(got, want) << "width " << c.width << " kod " << c.kod;
    }
}

TEST_F(CellSections, RockPropertyGivenCellByCellPrintsAsSlices)
{
    make_run(2, 1, 1);
    // With kod 1 the property gets the ordinary slice layout with column numbers, which puts the
    // first row at index 5, as in the state sections.
    units.kod(2) = 1;
    parameters.xperm(1) = 1.0e-12;
    parameters.xperm(2) = 3.0e-12;
    only(13);
    prt.prtsel(21) = prt.prtsel(22) = 0;
    at_step(1, 3600.0);
    pdata(0);
    const std::vector<std::string> l = from_heading("Out_permeability");
    ASSERT_GE(l.size(), 6u);
    EXPECT_EQ(l[2], title("X - Permeability", units.unitlab(2)));
    EXPECT_EQ(l[5], "  1  1.0000E-12  3.0000E-12");
}

}  // namespace
}  // namespace vk
