// The rock-property echo, the reference state of the porosity and the file
// "IC_pressporo", read back as a file of initial conditions.
#include <gtest/gtest.h>

#include <filesystem>

#include "input/arrays/print_rock_props.h"
#include "input/definition/physical_options.h"
#include "tests/input/arrays/state_fixture.h"
#include "tests/support/capture.h"

namespace vk {
namespace {

const std::string T10(10, ' ');

// A test builds a grid, fills it with state() or by hand and runs print_rock_props through call();
// then it looks at the reference state in `ic`, the file on unit_ic or the echo. grid() must come
// before state(), which loops over mesh.nxyz.
class PrintRockProps : public test::StateTest {
protected:
    void SetUp() override
    {
        StateTest::SetUp();
        ctl.suffix = ".x";
    }
    // Pressures 1e6 * n + 0.5 and porosities n / 100 of every cell n,
    // compressibility `beta` everywhere.
    void state(double beta)
    {
        // The extra 0.5 is lost in the text of the file, where 1000000.5 becomes 1.00000E+06. The
        // copies in `ic` must keep it, so an exact comparison shows that they come from memory and
        // not from the file.
        for (int n = 1; n <= mesh.nxyz; ++n) {
            variables.p(n) = 1.0e6 * n + 0.5;
            parameters.phi(n) = n / 100.0;
        }
        parameters.beta.fill(beta);
    }
    int call(bool initial)
    {
        int istop = 0;
        print_rock_props(initial, istop);
        return istop;
    }
};

TEST_F(PrintRockProps, IcPressporoHoldsEveryLayerOnItsOwnLines)
{
    grid(3, 2, 2);
    state(1e-10);
    EXPECT_EQ(call(true), 0);
    const auto f = test::file_lines("IC_pressporo.x", unit_ic);
    // Cells run along a row, then through the rows, then the layers: 3 values a line and 2 lines a
    // layer. Porosities below 0.1 are in exponent form; from 0.1 on the fixed form takes over, and
    // its four closing blanks stay at the end of the line.
    const std::vector<std::string> want = {
        "INITIAL PRESSURE",
        "1.00000E+06 2.00000E+06 3.00000E+06",
        "4.00000E+06 5.00000E+06 6.00000E+06",
        "7.00000E+06 8.00000E+06 9.00000E+06",
        "1.00000E+07 1.10000E+07 1.20000E+07",
        "INITIAL POROSITY",
        "1.00000E-02 2.00000E-02 3.00000E-02",
        "4.00000E-02 5.00000E-02 6.00000E-02",
        "7.00000E-02 8.00000E-02 9.00000E-02",
        "0.10000     0.11000     0.12000    ",
    };
    EXPECT_EQ(f, want) << test::joined(f);
    for (int n = 1; n <= mesh.nxyz; ++n) {
        EXPECT_EQ(ic.p_init(n), variables.p(n));
        EXPECT_EQ(ic.phi_init(n), parameters.phi(n));
    }
}

TEST_F(PrintRockProps, LayersOfMoreThanTenCellsContinueOnANewLine)
{
    // Ten cells just fill a line, 11 leave one cell for a second line and 21 need three, so
    // per_layer becomes 1, 2 and 3.
    for (const int nx : {10, 11, 21}) {
        reset_all();
        ctl.suffix = ".x";
        grid(nx, 1, 2);
        state(1e-10);
        EXPECT_EQ(call(true), 0);
        const auto f = test::file_lines("IC_pressporo.x", unit_ic);
        const std::size_t per_layer = static_cast<std::size_t>((nx + 9) / 10);
        // Two headings, and two layers for each of the two quantities: nx = 21 gives 2 + 4 * 3 =
        // 14 lines.
        ASSERT_EQ(f.size(), 2 + 4 * per_layer) << "nx=" << nx;
        EXPECT_EQ(f[0], "INITIAL PRESSURE");
        EXPECT_EQ(f[1 + 2 * per_layer], "INITIAL POROSITY");
        // Twelve columns a value; the blank after the last one is not written.
        EXPECT_EQ(f[1].size(), 119u);
        EXPECT_EQ(f[per_layer].size(), static_cast<std::size_t>(12 * (nx - 10 * (static_cast<int>(per_layer) - 1)) - 1));
        // Layer 2 starts a line of its own with cell nx + 1.
        EXPECT_EQ(f[1 + per_layer].substr(0, 11), fio::format("(1P,G11.5)", {1.0e6 * (nx + 1) + 0.5}));
    }
}

TEST_F(PrintRockProps, IcPressporoReadsBackAsAFileOfInitialConditions)
{
    grid(11, 2, 3);
    state(1e-9);
    ASSERT_EQ(call(true), 0);
    fio::close(unit_ic);

    // The same program reading the file as the input names it.
    test::write_file("Dat.strip", {"IC_pressporo.x"});
    ASSERT_EQ(fio::open(unit_strip, "Dat.strip", fio::Status::Old, fio::Action::Read), 0);
    // The first call already copied the state into these arrays. Without the zeros the comparison
    // below would pass even if nothing were read.
    ic.p_init.fill(0.0);
    ic.phi_init.fill(0.0);
    ctl.ic_file = true;
    int istop = -1;
    read_ic_file(istop);
    EXPECT_EQ(istop, 0);
    for (int n = 1; n <= mesh.nxyz; ++n) {
        // The pressures keep six significant digits, so rounding moves them by at most 5 parts in
        // a million: 1000000.5 comes back as 1.0e6, off by 0.5 where 5 is allowed.
        EXPECT_NEAR(ic.p_init(n), variables.p(n), 5e-6 * variables.p(n)) << n;
        EXPECT_NEAR(ic.phi_init(n), parameters.phi(n), 5e-6 * parameters.phi(n)) << n;
    }
}

TEST_F(PrintRockProps, NoFileWhenTheFirstCellIsIncompressible)
{
    grid(2, 1, 2);
    state(1e-9);
    // Cell 1 alone gets zero; the 1e-9 of cells 2 to 4 does not bring the file back. The reference
    // state is copied even so, as the last two checks show.
    parameters.beta(1) = 0.0;
    EXPECT_EQ(call(true), 0);
    EXPECT_FALSE(fio::is_open(unit_ic));
    EXPECT_FALSE(std::filesystem::exists("IC_pressporo.x"));
    EXPECT_EQ(ic.p_init(3), variables.p(3));
    EXPECT_EQ(ic.phi_init(4), parameters.phi(4));
}

TEST_F(PrintRockProps, LaterCallWritesTheFileAgainFromTheCurrentState)
{
    grid(2, 1, 1);
    state(1e-9);
    ASSERT_EQ(call(true), 0);
    // Cell 1 goes from 1000000.5 to 4.0e6 after the first file was written. Both the reference
    // state and the file must follow, although `initial` is false this time.
    variables.p(1) = 4.0e6;
    units.kod(2) = 1;
    ASSERT_EQ(call(false), 0);
    EXPECT_EQ(ic.p_init(1), 4.0e6);
    const auto f = test::file_lines("IC_pressporo.x", unit_ic);
    ASSERT_EQ(f.size(), 4u) << test::joined(f);
    EXPECT_EQ(f[1], "4.00000E+06 2.00000E+06");
}

TEST_F(PrintRockProps, NamedFileKeepsTheReferenceStateAndIsEchoed)
{
    grid(2, 1, 1);
    state(1e-9);
    ctl.ic_file = true;
    ctl.icfname = "my_ic.dat";
    ic.p_init.fill(9.0e6);
    ic.phi_init.fill(0.3);
    units.kod(1) = 2;
    units.unitlab(1) = pad_label("(-)");
    EXPECT_EQ(call(true), 0);
    EXPECT_EQ(ic.p_init(1), 9.0e6);
    EXPECT_EQ(ic.phi_init(2), 0.3);
    EXPECT_FALSE(std::filesystem::exists("IC_pressporo.x"));
    const auto e = echo();
    EXPECT_TRUE(test::contains_block(e, {"", "--- Initial Porosity ---  (-)          ", "     Values read from file my_ic.dat"}))
        << test::joined(e);
    // Code 2 is not compared with the cells: the porosities are 0.01 and 0.02, yet the echo gives
    // the first as the uniform value.
    EXPECT_TRUE(test::contains_block(
        e, {"", "--- Porosity at start of run ---  (-)          ", T10 + "Uniform Value:   1.0000E-02"}))
        << test::joined(e);
}

TEST_F(PrintRockProps, FailedOpenEndsTheEchoAtOnce)
{
    grid(2, 1, 1);
    state(1e-9);
    units.kod(1) = 1;
    units.kod(2) = 1;
    // A directory that already bears the file's name makes the open fail.
    std::filesystem::create_directory("IC_pressporo.x");
    int istop = 0;
    const std::string screen = test::terminal_output([&] { istop = call(true); });
    EXPECT_EQ(istop, 6);
    EXPECT_NE(screen.find("IC_pressporo.x"), std::string::npos) << screen;
    const auto e = echo();
    EXPECT_TRUE(test::contains_block(e, {"", "--- Initial Porosity ---  (cgs)        "})) << test::joined(e);
    // The porosity heading comes out before the open. Code 1 asks for X-Permeability as well, so
    // its absence shows that the call returned early.
    for (const std::string& l : e) {
        EXPECT_EQ(l.find("X-Permeability"), std::string::npos) << l;
    }
}

TEST_F(PrintRockProps, ArraysOfThisInputStepAreEchoedByTheirInputCode)
{
    grid(2, 1, 1);
    parameters.xperm(1) = 1e-10;
    parameters.xperm(2) = 2e-10;
    parameters.yperm.fill(1e-10);
    parameters.zperm.fill(1e-11);
    parameters.thcond.fill(2e5);
    // The input code picks the form of the echo: 5 lists the cells, 90 gives the factor against x,
    // 2 prints one uniform value and -2 leaves the array out, so the expected lines end with the
    // conductivity.
    units.kod(2) = 5;   // by rock type: cell by cell
    units.kod(3) = 90;  // factor 1 of x
    units.kod(4) = 90;  // factor 0.1 of x
    units.kod(5) = 2;
    units.kod(6) = -2;  // not given in this step
    array_input.yfac = 1.0;
    array_input.zfac = 0.1;
    // Echoed values are divided by the unit factor: 1e-10 / 1e-8 gives 1.0000E-02.
    units.unitfac(2) = 1e-8;
    units.unitlab(2) = pad_label("(m^2)");
    EXPECT_EQ(call(false), 0);
    const auto e = echo();
    const std::vector<std::string> want = {
        "",
        "--- New values for X-Permeability ---  (m^2)        ",
        "",
        "           1           2",
        "  1  1.0000E-02  2.0000E-02",
        "",
        "",
        "",
        "--- New values for Y-Permeability ---  (cgs)        ",
        "",
        T10 + "Values are the same as X-Permeability",
        "",
        "--- New values for Z-Permeability ---  (cgs)        ",
        "",
        T10 + "Values are 0.100     times X-Permeability",
        "",
        "--- New values for Thermal Conductivity ---  (cgs)        ",
        T10 + "Uniform Value:   2.0000E+05",
    };
    EXPECT_EQ(e, want) << test::joined(e);
}

// Adds two layers of three cells and three rock types whose parameters all start as not given.
// Each test sets just the parameters it needs. The labels (u1) to (u8) differ, so a line that
// shows another property's unit is noticed.
class RockTypeEcho : public PrintRockProps {
protected:
    void SetUp() override
    {
        PrintRockProps::SetUp();
        grid(3, 1, 2);
        ctl.newfmt = 2;
        const int types[] = {1, 3, 3, 0, 1, 12};
        for (int n = 1; n <= 6; ++n) {
            parameters.irock(n) = types[n - 1];
        }
        parameters.nrock = 3;
        // Place in the list and type number differ: type 12 stands third, but the parameter arrays
        // are indexed by 12 itself.
        parameters.rock_list(1) = 1;
        parameters.rock_list(2) = 3;
        parameters.rock_list(3) = 12;
        parameters.rock_val.fill(-99.999);
        for (int p = 1; p <= 8; ++p) {
            units.unitlab(p) = pad_label("(u" + std::to_string(p) + ")");
        }
    }
    // Collects the lines between the heading of type rt and the next rock-type heading, leaving
    // out headings and blank lines. For the last type it runs to the end of the echo; a type
    // without a heading gives an empty list.
    std::vector<std::string> rock_type_block(int rt)
    {
        const auto e = echo();
        const std::string head = fio::format("(TR7,A,I3)", {"Rock Type ", rt});
        std::vector<std::string> block;
        bool in = false;
        for (const std::string& l : e) {
            if (l.rfind("       Rock Type ", 0) == 0) {
                in = l == head;
                continue;
            }
            if (in && !l.empty()) {
                block.push_back(l);
            }
        }
        return block;
    }
};

TEST_F(RockTypeEcho, MapShowsTheRockTypeOfEveryCellTopRowFirst)
{
    EXPECT_EQ(call(true), 0);
    const auto e = echo();
    const std::vector<std::string> want = {
        "",
        "--- Rock-type Distribution ---",
        std::string(15, ' ') + "positive integer = Active node;  0 = Inactive node, out of domain",
        "",
        "Column (I)->  1    2    3",
        " ",
        "Row  2 ->     0    1   12",
        "Row  1 ->     1    3    3",
        "",
        "--- Parameter Values for Rock Types ---",
    };
    ASSERT_GE(e.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(e.begin(), e.begin() + static_cast<long>(want.size())), want)
        << test::joined(e);
}

TEST_F(RockTypeEcho, ValuesAndMarkersOfTheParameterTable)
{
    // A plain value is printed with its unit behind it, while -32 and -256 select a wording and
    // are not printed as numbers.
    parameters.rock_val(1, 3) = 0.25;
    parameters.rock_val(2, 3) = -32.0;
    parameters.rock_val(3, 3) = -256.0;
    parameters.rock_val(6, 3) = 1.0e7;
    units.unitfac(6) = 1.0e4;
    parameters.rock_val(8, 3) = -1.0;  // a function option 0 prints nothing
    EXPECT_EQ(call(true), 0);
    const std::vector<std::string> want = {
        T10 + "Porosity:            " + std::string(11, ' ') + " 0.250     (u1)         ",
        T10 + "X-Permeability:      (u2)         - Value defined as linear f(depth)",
        T10 + "Y-Permeability:      (u3)         - Log Value defined as linear f(depth below land surface)",
        T10 + "Z-Permeability:      (u4)         - Value not defined by rock type",
        T10 + "Thermal Conductivity:(u5)         - Value not defined by rock type",
        T10 + "Specific Heat:       " + std::string(11, ' ') + " 1.000E+03 (u6)         ",
        T10 + "Rock Density:        (u7)         - Value not defined by rock type",
    };
    EXPECT_EQ(rock_type_block(3), want) << test::joined(echo());
}

TEST_F(RockTypeEcho, FunctionsOfTemperatureAndTime)
{
    Parameters& r = parameters;
    // Porosity: a step function of three points.
    r.rock_val(1, 12) = -1.0;
    // The points are stored flat as value, temperature, value, temperature. Each temperature ends
    // the range of its value: 0.2 below 100, 0.15 from 100 to under 200, 0.1 from 200 on. The last
    // temperature, 300, is not printed.
    r.rtft_opt(1, 12) = 2;
    r.rtft_npt(1, 12) = 3;
    const double step[] = {0.2, 100.0, 0.15, 200.0, 0.1, 300.0};
    for (int q = 1; q <= 6; ++q) {
        r.rtft_pts(1, 12, q) = step[q - 1];
    }
    // X permeability: log-linear in temperature, two points.
    r.rock_val(2, 12) = -1.0;
    r.rtft_opt(2, 12) = 3;
    r.rtft_npt(2, 12) = 2;
    r.rtft_pts(2, 12, 1) = 1e-10;
    r.rtft_pts(2, 12, 2) = 20.0;
    r.rtft_pts(2, 12, 3) = 1e-12;
    r.rtft_pts(2, 12, 4) = 350.0;
    // Y permeability: linear in temperature, with the factor line.
    r.rock_val(3, 12) = -1.0;
    r.rtft_opt(3, 12) = 4;
    r.rtft_npt(3, 12) = 2;
    r.rtft_pts(3, 12, 1) = 2e-10;
    r.rtft_pts(3, 12, 2) = 20.0;
    r.rtft_pts(3, 12, 3) = 2e-12;
    r.rtft_pts(3, 12, 4) = 350.0;
    r.rock_yrat(12) = 0.5;
    // Z permeability: linear in time, three points, times in years.
    r.rock_val(4, 12) = 1e-11;
    // Time tables are indexed one lower than temperature tables: Z-Permeability is 4 in rock_val
    // but 3 here. Its ordinary value 1e-11 is echoed first and the table after it.
    r.rtfm_opt(3, 12) = 2;
    r.rtfm_npt(3, 12) = 3;
    // Times are held in seconds and, with itunit 2, printed in years of 365.25 days: 3.15576e9 /
    // 3.15576e7 = 100. The third value, 0.5, is echoed as a factor, the first two as parameters.
    const double tm[] = {1e-11, 0.0, 1e-12, 3.15576e9, 0.5, 6.31152e9};
    for (int q = 1; q <= 6; ++q) {
        r.rtfm_pts(3, 12, q) = tm[q - 1];
    }
    ctl.itunit = 2;
    EXPECT_EQ(call(true), 0);
    const std::string T15(15, ' ');
    const std::vector<std::string> want = {
        T10 + "Porosity:            (u1)         - Value defined by Step f(Temperature)",
        T15 + "Parameter  0.200     for           T <   100.00",
        T15 + "Parameter  0.150     for       100.00 <= T <  200.00",
        T15 + "Parameter  0.100     for       200.00 <= T",
        T10 + "X-Permeability:      (u2)         - Value defined by Log linear f(Temperature)",
        T15 + "Parameter, Temperature   1.000E-10,       20.00",
        T15 + std::string(24, ' ') + " 1.000E-12,      350.00",
        T10 + "Y-Permeability:      (u3)         - Value defined by Linear f(Temperature)",
        T15 + "Parameter, Temperature   2.000E-10,       20.00",
        T15 + std::string(24, ' ') + " 2.000E-12,      350.00",
        T10 + "Y-Permeability:      (u3)         - Vary from X-Perm by factor = 0.50    ",
        T10 + "Z-Permeability:      " + std::string(11, ' ') + " 1.000E-11 (u4)         ",
        T10 + "Z-Permeability:      (u4)         - Value defined by Linear f(Time)",
        T15 + "Parameter, Time    1.000E-11,   0.000    ",
        T15 + std::string(16, ' ') + "   1.000E-12,   100.0    ",
        T15 + "Factor, Time       0.500    ,   200.0    ",
        T10 + "Thermal Conductivity:(u5)         - Value not defined by rock type",
        T10 + "Specific Heat:       (u6)         - Value not defined by rock type",
        T10 + "Rock Density:        (u7)         - Value not defined by rock type",
        T10 + "Compressibility:     (u8)         - Value not defined by rock type",
    };
    EXPECT_EQ(rock_type_block(12), want) << test::joined(echo());
}

TEST_F(RockTypeEcho, OtherLayoutsOfTheCellCodesEchoNoRockTypes)
{
    // The rock types of the set-up are still in place; the changed layout code alone suppresses
    // the map and the tables.
    ctl.newfmt = 1;
    EXPECT_EQ(call(true), 0);
    for (const std::string& l : echo()) {
        EXPECT_EQ(l.find("Rock"), std::string::npos) << l;
    }
}

}  // namespace
}  // namespace vk
