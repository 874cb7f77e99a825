// The array reader itself: keyword, units and format lines, the rule of the
// orientation line, the refusals of names, the limits of the state arrays,
// the early returns and the rock-function switches.
#include <string>
#include <vector>

#include "input/arrays/readarry.h"
#include "tests/input/arrays/arrays_fixture.h"

namespace vk::test {
namespace {

// Six cells in three layers of two, numbered from the lowest layer up, so cells 5 and 6 are the
// top. The first argument of read() is the number of arrays to read; the tests then check values,
// flags and the line left for next_record().
class ReadarryTest : public ArraysTest {
protected:
    void SetUp() override
    {
        ArraysTest::SetUp();
        grid(2, 1, 3);
    }
};

TEST_F(ReadarryTest, KeywordLineNamesTheArrayInAnyCaseAndIsEchoed)
{
    read(1, {"   poro (%)", "CONS", "25"});
    EXPECT_DOUBLE_EQ(parameters.phi(3), 0.25);
    EXPECT_TRUE(flags().empty());
    const std::string line = "          Reading Input Array - poro";
    EXPECT_EQ(echo().front(), line);
    EXPECT_EQ(log().front(), line);
}

TEST_F(ReadarryTest, OrientationLineOnlyForLayeredArraysGivenByRowsInTheNewerFormats)
{
    struct Case {
        int ifmtver;
        std::vector<std::string> record;  // up to the values; "NEXT" must follow
    };
    const std::string six = "1 1 1 1 1 1";
    // For a cell array, TOP takes each layer from a line of its own, so the first record needs
    // three lines, while BOT takes all six values from one. Arrays that need fewer numbers, such
    // as two for XSPA, leave the rest of the line unused. Version 1 has no orientation line at
    // all.
    const std::vector<Case> cases = {
        {3, {"PORO (-)", "FREE", "TOP", six, six, six}},
        {2, {"PORO", "FREE", "BOT", six}},
        {3, {"ZSPA (m)", "FREE", "TOP", six}},
        {3, {"PRES (bar)", "ROWC", "TOP", six}},
        {3, {"TEMP (C)", "FREEFORM", "BOTTOM", six}},
        {3, {"PORO (-)", "CONS", six}},
        {3, {"PORO (-)", "COLC", six}},
        {3, {"COND (W/m^2)", "FREE", six}},
        {3, {"XSPA (m)", "FREE", six}},
        {3, {"YSPA (m)", "FREE", six}},
        {1, {"PORO", "FREE", six}},
        {1, {"ZSPA", "FREE", six}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record[0] + " / " + c.record[1] + " in version " + std::to_string(c.ifmtver));
        clear_errflags();
        ctl.ifmtver = c.ifmtver;
        std::vector<std::string> lines = c.record;
        lines.push_back("NEXT");
        read(1, lines);
        EXPECT_EQ(next_record(), "NEXT");
        EXPECT_FALSE(run.errflag(34));
    }
}

TEST_F(ReadarryTest, OrientationLineIsJudgedByItsFirstThreeLetters)
{
    read(1, {"PORO (-)", "ROWC", "  bottom layer first", "0.1 0.2 0.3"});
    EXPECT_DOUBLE_EQ(parameters.phi(1), 0.1);
    EXPECT_TRUE(flags().empty());

    const std::string screen = read(1, {"PORO (-)", "FREE", "LAYERS", "0.1 0.2 0.3 0.4 0.5 0.6", "NEXT"});
    EXPECT_EQ(flags(), std::vector<int>{34});
    EXPECT_NE(screen.find("\n**** INPUT ERROR: Reading array PORO *****\n     FREE    format for PORO requires "
                          "keyword TOP or BOTTOM on line following FREE   \n"),
              std::string::npos)
        << screen;
    // After the error the values are still read, lowest layer first: 0.6 reaches cell 6 in the top
    // layer. The line with LAYERS is used up as the orientation line.
    EXPECT_DOUBLE_EQ(parameters.phi(6), 0.6);
    EXPECT_EQ(next_record(), "NEXT");
}

TEST_F(ReadarryTest, UnknownNameIsRefusedAndTheNextRecordFollowsItsFormatLine)
{
    // The refused record has no value line, since the reader skips just the name and its format
    // line; a value line here would be taken for the next keyword.
    const std::string screen = read(2, {"VISC (cp)", "CONS", "PORO (-)", "CONS", "0.3"});
    EXPECT_NE(screen.find("          **** INPUT ERROR: VISC is invalid array name ***"), std::string::npos) << screen;
    EXPECT_TRUE(run.errflag(49));
    EXPECT_DOUBLE_EQ(parameters.phi(1), 0.3);
}

TEST_F(ReadarryTest, YNamesAreRefusedInCylindricalVersion3)
{
    ctl.cylind = true;
    const std::string screen = read(2, {"YPER (m2)", "CONS", "PORO (-)", "CONS", "0.3"});
    EXPECT_NE(screen.find("          **** INPUT ERROR: YPER is not accepted array name with cylindrical coordinates***"),
              std::string::npos)
        << screen;
    EXPECT_TRUE(run.errflag(46));
    EXPECT_DOUBLE_EQ(parameters.yperm(1), 0.0);
    EXPECT_DOUBLE_EQ(parameters.phi(1), 0.3);
}

TEST_F(ReadarryTest, RefusedFormatEndsTheCall)
{
    const std::string screen = read(2, {"COND (W/m^2)", "ROWC", "PORO (-)", "CONS", "0.3"});
    EXPECT_NE(screen.find("**** INPUT ERROR: ROWC    format not valid for COND ***"), std::string::npos) << screen;
    EXPECT_EQ(flags(), std::vector<int>{59});
    // The count of 2 is not worked off: the reader returns at the refused format and the PORO
    // record stays unread.
    EXPECT_EQ(next_record(), "PORO (-)");
    EXPECT_DOUBLE_EQ(parameters.phi(1), 0.0);
}

TEST_F(ReadarryTest, StateArraysAreCheckedAgainstTheTableLimits)
{
    struct Case {
        std::vector<std::string> record;
        bool unconfined;
        int flag;  // 0 none
        std::string message;
    };
    // The rows sit close to the limits: 1 kJ/kg passes and 0.5 fails, 1400 C passes and 1400.5
    // fails. Zero pressure passes with `unconfined` set, which does not lift the upper limit. An
    // empty message is found in any text, so those rows check the flag alone.
    const std::vector<Case> cases = {
        {{"ENTH (kJ/kg)", "CONS", "0.5"}, false, 31,
         " **** INPUT ERROR: H value outside table limits at IC =   1;   I,J,K =    1   1   1 *****\n"
         "           H =  5.00000E+06\n"},
        {{"ENTH (kJ/kg)", "CONS", "5300"}, false, 31, ""},
        {{"ENTH (kJ/kg)", "CONS", "1"}, false, 0, ""},
        {{"TEMP (C)", "CONS", "0"}, false, 30, "           T =   0.0000    \n"},
        {{"TEMP (C)", "CONS", "1400.5"}, false, 30, ""},
        {{"TEMP (C)", "CONS", "1400"}, false, 0, ""},
        {{"PRES (bar)", "CONS", "0"}, false, 47, "           P =   0.0000    \n"},
        {{"PRES (bar)", "CONS", "0"}, true, 0, ""},
        {{"PRES (bar)", "CONS", "10001"}, true, 47, ""},
        {{"PRES (bar)", "CONS", "0.5"}, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record[0] + " " + c.record[2]);
        clear_errflags();
        ctl.unconfined = c.unconfined;
        const std::string screen = read(1, c.record);
        EXPECT_EQ(flags(), c.flag == 0 ? std::vector<int>{} : std::vector<int>{c.flag});
        EXPECT_NE(screen.find(c.message), std::string::npos) << screen;
    }
}

TEST_F(ReadarryTest, CodesOfTheTemperatureOrEnthalpyAndThePressureGivenAsValues)
{
    array_input.ptop = 3.0e6;
    read(3, {"TEMP (C)", "CONS", "20", "ENTH (kJ/kg)", "NODE", "1 1 1 100", "0 0 0 0", "PRES (bar)", "CONS", "10"});
    // Temperature and enthalpy in one call give 4; the later call with temperature alone gives 1.
    // Reading PRES also replaces the top pressure of 3.0e6 by -99.
    EXPECT_EQ(units.kod_th, 4);
    EXPECT_EQ(units.kod(kind::ENTH), 1);
    EXPECT_DOUBLE_EQ(array_input.ptop, -99.0);
    EXPECT_EQ(units.kod(kind::PRES), 2);
    read(1, {"TEMP (C)", "CONS", "20"});
    EXPECT_EQ(units.kod_th, 1);
}

TEST_F(ReadarryTest, OnlyTheCellsOfTheComputationAreChecked)
{
    inactive(1, 1, 3);
    // Cells after the first nsolve of the node list are constant-value cells.
    mesh.nsolve = 4;
    read(1, {"TEMP (C)", "NODE", "2 1 3 -5", "0 0 0 0"});
    // Cell 6 is the fifth of the node list; cells 1 to 4 keep 0 and are refused.
    int refused = 0;
    // Each refused cell writes its own message, so counting the text counts the cells. Cell 5 is
    // inactive and cell 6, with its -5, lies past nsolve, which leaves four.
    const std::string log_text = joined(log());
    for (std::size_t p = log_text.find("T value outside"); p != std::string::npos;
         p = log_text.find("T value outside", p + 1)) {
        ++refused;
    }
    EXPECT_EQ(refused, 4);
}

TEST_F(ReadarryTest, RockFunctionSwitchesFollowTheTablesOfTheRockTypesInUse)
{
    rock_types({2, 2, 2, 5, 5, 5});
    read(1, {"THER (W/M K)", "RTFTEMP", "2 1 1", "2.0", "5 4 2", "2.0 20 3.0 300"});
    EXPECT_TRUE(run.rtftemp_on);
    EXPECT_FALSE(run.rtftime_on);
    read(1, {"XPER (m2)", "RTFTIME", "2 2 2", "1e-12 0 1e-13 100", "5 1 1", "1e-12"});
    EXPECT_TRUE(run.rtftemp_on);
    EXPECT_TRUE(run.rtftime_on);

    // A function table of a rock type not in use does not count.
    parameters.rtft_opt(kind::THER, 5) = 1;
    // Options 0 and 1 switch nothing on. THER now has option 1 for both types in use; its switch
    // had been held on by option 4 of type 5.
    parameters.rtfm_opt(1, 2) = 0;
    parameters.rtft_opt(kind::THER, 7) = 3;
    parameters.rtfm_opt(1, 7) = 2;
    // No array is read, yet both switches are worked out anew from the tables.
    read(0, {});
    EXPECT_FALSE(run.rtftemp_on);
    EXPECT_FALSE(run.rtftime_on);
}

TEST_F(ReadarryTest, EarlyReturnLeavesTheSwitches)
{
    // Set by hand with no table behind it. Working out the switches would clear it, so finding it
    // true afterwards shows that the refused format returns before that step.
    run.rtftemp_on = true;
    read(1, {"THER (W/M K)", "CALC", "1 2 3"});
    EXPECT_TRUE(run.errflag(59));
    EXPECT_TRUE(run.rtftemp_on);
}

TEST_F(ReadarryTest, FailedScratchAllocationReadsNothing)
{
    alloc_test::arm(1);
    const std::string screen = read(1, {"PORO (-)", "CONS", "0.3"});
    EXPECT_NE(screen.find("ARRAY ALLOCATION FAILED: readarray"), std::string::npos) << screen;
    EXPECT_EQ(flags(), std::vector<int>{180});
    // The allocation comes before any input is read, so the keyword line is still waiting.
    EXPECT_EQ(next_record(), "PORO (-)");
}

TEST_F(ReadarryTest, CountBeyondTheRecordsReadsTheNextLineAsAKeywordLine)
{
    // A count of 3 meets two records. The next line gives the name 2.0e, its first four
    // characters, which is refused with flag 49, and 1 1 1 is used up as its format line.
    read(3, {"PORO (-)", "CONS", "0.3", "XPER (m2)", "CONS", "1e-12", "2.0e7 -1 0 0 F", "1 1 1", "NEXT"});
    EXPECT_TRUE(run.errflag(49));
    EXPECT_EQ(next_record(), "NEXT");
    EXPECT_TRUE(contains_block(echo(), {"          Reading Input Array - 2.0e"}));
}

}  // namespace
}  // namespace vk::test
