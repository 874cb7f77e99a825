// Parameter distributions through the array reader: each distribution
// keyword and a format line, with its orientation and its units factor
// applied exactly once, and the refusals of records that name places the
// grid or the rock tables do not have.
#include <cmath>
#include <string>
#include <vector>

#include "input/definition/text_fields.h"
#include "tests/input/arrays/arrays_fixture.h"

namespace vk::test {
namespace {

// A 2 x 1 x 3 grid: cells 1, 2 in the bottom layer, 5, 6 in the top one.
class DistributionTest : public ArraysTest {
protected:
    // The base fixture is set up before the grid is chosen, so each test starts from the same
    // fresh state with this mesh on top.
    void SetUp() override
    {
        ArraysTest::SetUp();
        grid(2, 1, 3);
    }
};

// The tolerance is relative, so an expected zero must be met exactly, and the absolute value keeps
// it positive for entries such as -77. A difference in size leaves only this helper; the calling
// test goes on.
void expect_values(const std::vector<double>& got, const std::vector<double>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t n = 0; n < want.size(); ++n) {
        EXPECT_NEAR(got[n], want[n], 1e-12 * std::abs(want[n])) << "cell " << n + 1;
    }
}

// One record with the state before it and the state expected after it. The target points into the
// fixture's arrays, so the table has to be built inside a test body.
struct Case {
    const char* what;
    int ifmtver;
    std::vector<std::string> lines;  // the record; "NEXT" must be the next line left
    Array1<double>* target;
    // Index into units.kod of the parameter; kod below is the input code expected there: 1 cell by
    // cell, 2 constant, 3 by layer, 4 by column, 5 by rock type.
    int kodd;
    double preset;  // value of every cell before the record
    std::vector<double> want;
    int kod;
};

TEST_F(DistributionTest, EachKeywordFillsItsCellsConvertedOnce)
{
    // The expected values are in cgs units. With TOP the first row read belongs to layer 3, so 10
    // and 20 percent become 0.1 and 0.2 in cells 5 and 6. A conductivity of 1 W/m K is 1e5 erg/s
    // cm K, and 2500 kg/m3 is 2.5 g/cm3. Under 6F4.1 the field "  10" has no decimal point, so its
    // last digit is a decimal: 1.0 bar, or 1e6 dyn/cm2.
    const std::vector<Case> cases = {
        {"FREE, top row first", 3, {"PORO (%)", "FREE", "TOP", "10 20", "30 40", "50 60"}, &parameters.phi,
         kind::PORO, 0.0, {0.5, 0.6, 0.3, 0.4, 0.1, 0.2}, 1},
        {"FREE, bottom row first, one list", 3, {"poro (%)", "free", "Bottom", "10 20 30", "40 50 60"},
         &parameters.phi, kind::PORO, 0.0, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6}, 1},
        {"FREE of format 2FOR has no orientation line", 1, {"PORO", "FREE", ".1 .2 .3 .4 .5 .6"}, &parameters.phi,
         kind::PORO, 0.0, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6}, 1},
        {"CONS", 3, {"XPER (m2)", "CONSTANT", "1.0e-12"}, &parameters.xperm, kind::XPER, 0.0,
         {1e-8, 1e-8, 1e-8, 1e-8, 1e-8, 1e-8}, 2},
        {"ROWC, top layer first", 3, {"THER (W/M K)", "ROWC", "TOP", "1 2 3"}, &parameters.thcond, kind::THER, 0.0,
         {3e5, 3e5, 2e5, 2e5, 1e5, 1e5}, 3},
        {"ROWC, bottom layer first", 3, {"THER (W/M K)", "ROWC", "BOT", "1 2 3"}, &parameters.thcond, kind::THER,
         0.0, {1e5, 1e5, 2e5, 2e5, 3e5, 3e5}, 3},
        {"COLC, no orientation line", 3, {"SPEC (J/G K)", "COLC", "1 2"}, &parameters.cprock, kind::SPEC, 0.0,
         {1e7, 2e7, 1e7, 2e7, 1e7, 2e7}, 4},
        {"NODE changes only the cells named", 3, {"RDEN (KG/M3)", "NODE", "1 1 2 2500", "0 0 0 0"},
         &parameters.rhorock, kind::RDEN, 7.0, {7, 7, 2.5, 7, 7, 7}, 1},
        {"ROCK", 3, {"COMP (1/BAR)", "  rock", "1 2.0"}, &parameters.beta, kind::COMP, 0.0,
         {2e-6, 2e-6, 2e-6, 2e-6, 2e-6, 2e-6}, 5},
        {"format line, reverting to the next line", 3, {"ZPER (DARCY)", "(3F5.1)", "  1.0  2.0  3.0", "  4.0  5.0  6.0"},
         &parameters.zperm, kind::ZPER, 0.0, {9.87e-9, 2 * 9.87e-9, 3 * 9.87e-9, 4 * 9.87e-9, 5 * 9.87e-9, 6 * 9.87e-9},
         1},
        {"format line with implied decimals", 3, {"PRES (BAR)", "(6F4.1)", "  10  20  30  40  50  60"}, &variables.p,
         kind::PRES, 0.0, {1e6, 2e6, 3e6, 4e6, 5e6, 6e6}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Flags, unit factors and codes are cleared for each case; otherwise a factor left by the
        // case before could hide a conversion that was missed or done twice.
        clear_errflags();
        units.reset();
        ctl.ifmtver = c.ifmtver;
        // The preset shows which cells a record leaves alone: the NODE case starts from 7 and
        // changes only cell 3.
        c.target->fill(c.preset);
        std::vector<std::string> lines = c.lines;
        // The sentinel proves that the reader took exactly the lines of its record, neither
        // stopping early nor reading ahead.
        lines.push_back("NEXT");
        read(1, lines);
        expect_values(values(*c.target), c.want);
        EXPECT_EQ(units.kod(c.kodd), c.kod);
        EXPECT_EQ(next_record(), "NEXT");
        // A record of format 2FOR without units is read in cgs units after a warning.
        EXPECT_EQ(flags(), c.ifmtver == 1 ? std::vector<int>{11} : std::vector<int>{});
    }
}

TEST_F(DistributionTest, ConstantAndRockValuesGoIntoTheRockTable)
{
    // Cells 1 and 2 are of rock type 1, the other four of type 2.
    rock_types({1, 1, 2, 2, 2, 2});
    // The first argument is the number of parameter records to read. 800 J/kg K is 8e6 erg/g K,
    // and 2e-9 per Pa is 2e-10 per dyn/cm2. The ROCK lines name type 2 first, so values must go by
    // the type number and not by their order.
    read(3, {"SPEC (J/KG K)", "CONS", "800", "PRES (BAR)", "CONS", "10", "COMP (1/PA)", "ROCK", "2 1.0e-9", "1 2.0e-9"});
    EXPECT_DOUBLE_EQ(parameters.rock_val(kind::SPEC, 1), 8.0e6);
    EXPECT_DOUBLE_EQ(parameters.rock_val(kind::SPEC, 2), 8.0e6);
    EXPECT_DOUBLE_EQ(parameters.rock_val(kind::COMP, 1), 2.0e-10);
    EXPECT_DOUBLE_EQ(parameters.rock_val(kind::COMP, 2), 1.0e-10);
    expect_values(values(parameters.beta), {2e-10, 2e-10, 1e-10, 1e-10, 1e-10, 1e-10});
    // A constant pressure is no rock parameter.
    for (int p = 1; p <= 8; ++p) {
        // 10 bar is 1.0e7 in cgs units, the value that must not turn up in the table.
        EXPECT_NE(parameters.rock_val(p, 1), 1.0e7);
    }
}

TEST_F(DistributionTest, NodeRecordsMarkTheirCellsAndTheSaturatedWaterCode)
{
    bc.hspec.fill(5.0e9);
    bc.tspec.fill(100.0);
    // The records name cells 6, 1 and 3, out of order. Each named cell gets its temperature, has
    // its enthalpy replaced by -99 and is marked with 1 in nodein; the rest keep their values and
    // hold -1. The -77 also sets the enthalpy code to 77.
    read(1, {"TEMP (C)", "NODE", "2 1 3 150.0", "1 1 1 -77.0", "1 1 2 120.0", "0 0 0 0"});
    expect_values(values(bc.tspec), {-77.0, 100, 120, 100, 100, 150});
    expect_values(values(bc.hspec), {-99, 5e9, -99, 5e9, 5e9, -99});
    EXPECT_EQ(units.kod(kind::ENTH), 77);
    EXPECT_EQ(units.kod_th, 2);
    std::vector<int> marked;
    for (int n = 1; n <= 6; ++n) {
        marked.push_back(bc.nodein((n - 1) % 6 + 1, 1));
    }
    EXPECT_EQ(marked, (std::vector<int>{1, -1, 1, -1, -1, 1}));
    // The temperature of -77 lies outside the limits of the tables.
    EXPECT_EQ(flags(), std::vector<int>{30});
}

TEST_F(DistributionTest, NodeRecordOutsideTheMeshIsRefusedAndTheListGoesOn)
{
    parameters.phi.fill(0.2);
    const std::string screen = read(1, {"PORO (-)", "NODE", "3 1 1 0.5", "1 2 1 0.5", "1 1 4 0.5", "0 1 1 0.5",
                                        "-1 1 1 0.5", "2 1 1 0.3", "0 0 0 0", "NEXT"});
    expect_values(values(parameters.phi), {0.2, 0.3, 0.2, 0.2, 0.2, 0.2});
    EXPECT_EQ(flags(), std::vector<int>{105});
    EXPECT_NE(screen.find("**** INPUT ERROR: NODE record of PORO names a cell outside the mesh: I,J,K =   3   1   1 ***"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("I,J,K =   0   1   1"), std::string::npos);
    EXPECT_EQ(next_record(), "NEXT");
}

TEST_F(DistributionTest, RockRecordsOfTypesNotInUseAreRefused)
{
    rock_types({1, 1, 1, 2, 2, 2});
    // Type 1 gets no valid record below, so this earlier table value is what its cells must
    // receive.
    parameters.rock_val(kind::PORO, 1) = 0.25;
    // Two rock types in use mean two ROCK records are read, refused ones included. The number 1000
    // is too wide for its field in the message and prints as asterisks.
    const std::string screen = read(1, {"PORO (-)", "ROCK", "1000 0.5", "2 0.3", "NEXT"});
    EXPECT_EQ(flags(), std::vector<int>{24});
    // Rock type 1 keeps the value that the table held.
    expect_values(values(parameters.phi), {0.25, 0.25, 0.25, 0.3, 0.3, 0.3});
    EXPECT_NE(screen.find("***  ERROR defining PORO ***\n          Problem with ROCK    input\n"
                          "          Rock type ** not used in this simulation"),
              std::string::npos)
        << screen;
    EXPECT_EQ(next_record(), "NEXT");

    clear_errflags();
    read(1, {"PORO (-)", "ROCK", "3 0.5", "-4 0.5"});
    EXPECT_EQ(flags(), std::vector<int>{24});
}

TEST_F(DistributionTest, UnreadableRockRecordEndsTheDistributionUnzeroed)
{
    // Cell 5 is inactive and would normally be zeroed at the end of a distribution. The unreadable
    // record leaves before that step, so the cell keeps 0.2.
    inactive(1, 1, 3);
    parameters.phi.fill(0.2);
    const std::string screen = read(1, {"PORO (-)", "ROCK", "1 abc"});
    EXPECT_EQ(flags(), std::vector<int>{65});
    EXPECT_NE(screen.find("          Check that 1 rock types are defined"), std::string::npos) << screen;
    EXPECT_DOUBLE_EQ(parameters.phi(5), 0.2);
}

TEST_F(DistributionTest, EndOfInputInARockRecordEndsTheProgram)
{
    const std::string msg = read_until_stop(1, {"PORO (-)", "ROCK"});
    EXPECT_NE(msg.find("Read error: end of file Dat.strip"), std::string::npos) << msg;
}

TEST_F(DistributionTest, RefusedFormatsLeaveValuesAndZeroInactiveCells)
{
    inactive(2, 1, 2);
    for (const char* fmt : {"SCAL", "FACTOR", "RXFT"}) {
        SCOPED_TRACE(fmt);
        clear_errflags();
        // The preset values and code must survive the refusal, except in inactive cell 4, which is
        // zeroed all the same.
        parameters.thcond.fill(4.0);
        units.kod(kind::THER) = 2;
        const std::string screen = read(1, {"THER (W/M K)", fmt, "NEXT"});
        EXPECT_EQ(flags(), std::vector<int>{63});
        expect_values(values(parameters.thcond), {4, 4, 4, 0, 4, 4});
        EXPECT_EQ(units.kod(kind::THER), 2);
        EXPECT_NE(screen.find("*** INPUT ERROR: defining THER ***\n          " + field(fmt, 7) +
                              " input is not valid for this parameter"),
                  std::string::npos)
            << screen;
        EXPECT_EQ(next_record(), "NEXT");
    }
}

TEST_F(DistributionTest, InactiveCellsHoldZeroWhateverTheFormat)
{
    inactive(1, 1, 1);
    // Zeroing comes after the values are stored: cell 1 is given 0.4 by name and 1e-10 by the
    // constant, yet ends at zero in both arrays.
    read(2, {"PORO (-)", "NODE", "1 1 1 0.4", "2 1 1 0.3", "0 0 0 0", "XPER (CM2)", "CONS", "1e-10"});
    EXPECT_DOUBLE_EQ(parameters.phi(1), 0.0);
    EXPECT_DOUBLE_EQ(parameters.phi(2), 0.3);
    EXPECT_DOUBLE_EQ(parameters.xperm(1), 0.0);
    EXPECT_DOUBLE_EQ(parameters.xperm(6), 1e-10);
}

TEST_F(DistributionTest, TopRowsAreSeparateReads)
{
    // Each row starts on a new line and takes two values. The 0.9 is therefore dropped, while the
    // row begun with 0.3 runs on to the next line for its 0.4.
    read(1, {"PORO (-)", "FREE", "TOP", "0.1 0.2 0.9", "0.3", "0.4", "0.5 0.6", "NEXT"});
    expect_values(values(parameters.phi), {0.5, 0.6, 0.3, 0.4, 0.1, 0.2});
    EXPECT_EQ(next_record(), "NEXT");
}

TEST_F(DistributionTest, NodeEndRecordNeedsItsFourthValue)
{
    // The read of "0 0 0" is one value short and continues on the next line, so 0.9 is used up as
    // part of the end record.
    read(1, {"PORO (-)", "NODE", "1 1 1 0.4", "0 0 0", "0.9", "NEXT"});
    EXPECT_EQ(next_record(), "NEXT");
}

}  // namespace
}  // namespace vk::test
