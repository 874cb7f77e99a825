// Rock-type functions of temperature and time: each option read and stored
// in the function tables as laid out there, with the checks of their
// options, counts and order.
#include <string>
#include <vector>

#include "model/helpers.h"
#include "tests/input/arrays/arrays_fixture.h"

namespace vk::test {
namespace {

// Tests here feed records to the reader, then check the function tables, the cells, the error
// flags and the next unread record. The grid is 2 by 1 by 2, four cells numbered along x first, so
// rock_types({1, 1, 2, 2}) gives the lower layer type 1 and the upper layer type 2.
class RockFunctionsTest : public ArraysTest {
protected:
    void SetUp() override
    {
        ArraysTest::SetUp();
        grid(2, 1, 2);
    }
    // The places hold values and temperatures in turn: place 1 is the first value, place 2 its
    // temperature, place 3 the second value. The table counts from 1, the returned vector from 0.
    static std::vector<double> temp_points(int p, int rt, int count)
    {
        std::vector<double> v;
        for (int q = 1; q <= count; ++q) {
            v.push_back(parameters.rtft_pts(p, rt, q));
        }
        return v;
    }
    // Same alternation with times in the even places. The index q is one less than the array's
    // kind number, since the time table starts at XPER: q 1 is XPER, q 3 is ZPER.
    static std::vector<double> time_points(int q, int rt, int count)
    {
        std::vector<double> v;
        for (int m = 1; m <= count; ++m) {
            v.push_back(parameters.rtfm_pts(q, rt, m));
        }
        return v;
    }
};

TEST_F(RockFunctionsTest, TemperatureFunctionsAreStoredAsLaidOut)
{
    struct Case {
        std::vector<std::string> record;
        int p;
        int opt, npt;
        std::vector<double> points;
        double rock_val;
    };
    // Options 3 and 4 take n pairs. Option 2 takes n values with n - 1 temperatures between them,
    // so three porosities need five numbers. Option 1 takes a single value even with a count of 0.
    // Values are stored in internal units (2.0 W/m K becomes 2.0e5) while temperatures stay as
    // given.
    const std::vector<Case> cases = {
        {{"THER (W/M K)", "RTFTEMP", "1 4 3", "2.0 20 2.5 150 3.0 300"}, kind::THER, 4, 3,
         {2.0e5, 20, 2.5e5, 150, 3.0e5, 300}, -1.0},
        {{"PORO (%)", "RTFTEMP", "1 2 3", "30 100 20 200 10"}, kind::PORO, 2, 3, {0.3, 100, 0.2, 200, 0.1}, -1.0},
        {{"XPER (m2)", "RTFTEMP", "1 3 2", "1e-12 50", "1e-14 250"}, kind::XPER, 3, 2, {1e-8, 50, 1e-10, 250}, -1.0},
        {{"RDEN (kg/m3)", "rtftemperature", "1 1 0", "2650"}, kind::RDEN, 1, 0, {2.65}, 2.65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record[0] + " " + c.record[2]);
        clear_errflags();
        std::vector<std::string> lines = c.record;
        // The extra line shows that exactly the numbers of the function were consumed: one too few
        // or too many and it would not be the next record.
        lines.push_back("NEXT");
        read(1, lines);
        EXPECT_EQ(parameters.rtft_opt(c.p, 1), c.opt);
        EXPECT_EQ(parameters.rtft_npt(c.p, 1), c.npt);
        // The expected list sets how many places are compared, not the stored count: the RDEN case
        // stores a count of 0 and still has its value in place 1.
        const std::vector<double> got = temp_points(c.p, 1, static_cast<int>(c.points.size()));
        for (std::size_t q = 0; q < c.points.size(); ++q) {
            EXPECT_NEAR(got[q], c.points[q], 1e-12 * c.points[q]) << "place " << q + 1;
        }
        // The rock table holds -1 for a type whose property varies with temperature, and the value
        // itself for a constant function.
        EXPECT_NEAR(parameters.rock_val(c.p, 1), c.rock_val, 1e-12);
        EXPECT_EQ(units.kod(c.p), 6);
        EXPECT_EQ(next_record(), "NEXT");
        EXPECT_TRUE(flags().empty()) << ::testing::PrintToString(flags());
    }
    // A constant function gives its value to the cells at once.
    EXPECT_NEAR(parameters.rhorock(3), 2.65, 1e-12);
}

TEST_F(RockFunctionsTest, OlderFormatsNameTheTemperatureFunctionRxft)
{
    // With format version 2 the same function is asked for by RXFT; the table is filled as under
    // the newer word, so place 3 is the second value, 3.0 times 1e5.
    ctl.ifmtver = 2;
    read(1, {"THER (W/m K)", "RXFT", "1 4 2", "2.0 20 3.0 300"});
    EXPECT_DOUBLE_EQ(parameters.rtft_pts(kind::THER, 1, 3), 3.0e5);
    EXPECT_EQ(parameters.rtft_opt(kind::THER, 1), 4);
    EXPECT_TRUE(flags().empty());
}

TEST_F(RockFunctionsTest, OlderFormatsTakeTheWordRtftempAsAFormatLine)
{
    ctl.ifmtver = 2;
    // The word is not recognised as a function here, so reading ends in a read error that stops
    // the run and no error flag is involved.
    const std::string msg = read_until_stop(1, {"THER (W/m K)", "RTFTEMP", "1 4 2", "2.0 20 3.0 300"});
    EXPECT_NE(msg.find("Read error: "), std::string::npos) << msg;
}

TEST_F(RockFunctionsTest, TimeFunctionsAreStoredInSeconds)
{
    struct Case {
        int itunit;
        const char* name;
        int q;
        double t2;
    };
    // Only the time unit changes the stored times: 10 stays 10 s with itunit 1 and is turned from
    // years into seconds with itunit 2. The permeabilities convert alike in each case, 1e-12 m^2
    // to 1e-8 cm^2.
    const Case cases[] = {
        {1, "XPER (m2)", 1, 10.0},
        {2, "XPER (m2)", 1, years_to_seconds(10.0)},
        {2, "ZPER (m2)", 3, years_to_seconds(10.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " itunit " + std::to_string(c.itunit));
        clear_errflags();
        ctl.itunit = c.itunit;
        read(1, {c.name, "RTFTIME", "1 2 2", "1e-12 0 1e-13 10", "NEXT"});
        EXPECT_EQ(parameters.rtfm_opt(c.q, 1), 2);
        EXPECT_EQ(parameters.rtfm_npt(c.q, 1), 2);
        const std::vector<double> got = time_points(c.q, 1, 4);
        EXPECT_NEAR(got[0], 1e-8, 1e-20);
        EXPECT_DOUBLE_EQ(got[1], 0.0);
        EXPECT_NEAR(got[2], 1e-9, 1e-21);
        EXPECT_DOUBLE_EQ(got[3], c.t2);
        EXPECT_DOUBLE_EQ(parameters.rock_val(c.q + 1, 1), -1.0);
        EXPECT_EQ(units.kod(c.q + 1), 7);
        EXPECT_EQ(next_record(), "NEXT");
        EXPECT_TRUE(flags().empty());
        EXPECT_TRUE(run.rtftime_on);
        // Cases 1 and 2 fill the same table row, so the options are cleared to make the next case
        // prove that it stored its own.
        parameters.rtfm_opt.fill(0);
    }
}

TEST_F(RockFunctionsTest, ConstantFunctionsAloneTurnNoSwitchOn)
{
    rock_types({1, 1, 2, 2});
    // Type 2 is given before type 1 in both arrays: values must go to the type named in the
    // record, not by the order of the records.
    read(2, {"THER (W/M K)", "RTFTEMP", "2 1 1", "3.0", "1 1 1", "2.0", "YPER (m2)", "RTFTIME", "1 1 1", "1e-12", "2 1 1",
             "1e-13"});
    // The switches stay off because constant values are already in the cells and need no
    // evaluation as the run proceeds.
    EXPECT_FALSE(run.rtftemp_on);
    EXPECT_FALSE(run.rtftime_on);
    EXPECT_DOUBLE_EQ(parameters.thcond(1), 2.0e5);
    EXPECT_DOUBLE_EQ(parameters.thcond(4), 3.0e5);
    EXPECT_NEAR(parameters.yperm(4), 1e-9, 1e-21);
    EXPECT_EQ(parameters.rtfm_opt(2, 2), 1);
    EXPECT_NEAR(parameters.rtfm_pts(2, 1, 1), 1e-8, 1e-20);
}

TEST_F(RockFunctionsTest, CellsOfLaterFunctionsTakeTheTableValueUntilEvaluated)
{
    rock_types({1, 1, 2, 2});
    // An old table value that the constant function of type 2 must replace: cell 3 has to show
    // 5.0, not 9.0.
    parameters.rock_val(kind::THER, 2) = 9.0;
    // Type 1 varies and type 2 is constant. Handing out the constant fills the cells from the rock
    // table, so cells of type 1 receive its mark, -1, until their function is evaluated.
    read(1, {"THER (erg/s-cm-K)", "RTFTEMP", "1 4 2", "2.0 20 3.0 300", "2 1 1", "5.0"});
    // Rock type 1 has its mark of a function by then.
    EXPECT_DOUBLE_EQ(parameters.thcond(1), -1.0);
    EXPECT_DOUBLE_EQ(parameters.thcond(3), 5.0);
    EXPECT_TRUE(run.rtftemp_on);
}

TEST_F(RockFunctionsTest, OptionsAndCountsOutsideTheirRangesAreReported)
{
    struct Case {
        std::vector<std::string> record;  // "NEXT" must follow
        std::vector<int> flags;
        std::string message;
    };
    // An unknown option ends its record before any numbers are read, whereas a wrong count, a
    // wrong order or an array that does not accept the function still has its numbers consumed.
    // Equal temperatures or times count as out of order, and a constant function is also held to
    // the upper limit of four points.
    const std::vector<Case> cases = {
        {{"THER (W/M K)", "RTFTEMP", "1 5 2"}, {61},
         "\n***  ERROR defining THER ***\n          Invalid option number:  5\n"},
        {{"THER (W/M K)", "RTFTEMP", "1 4 5", "1 10 2 20 3 30 4 40 5 50"}, {62},
         "\n***  ERROR defining THER ***\nNumber of points defining RTFTEMP function greater than maximum allowed (>4)\n"},
        {{"THER (W/M K)", "RTFTEMP", "1 2 1", "1"}, {62},
         "Number of points defining RTFTEMP function less than minimum required (<2)\n"},
        {{"THER (W/M K)", "RTFTEMP", "1 1 5", "1"}, {62}, "greater than maximum allowed (>4)"},
        {{"THER (W/M K)", "RTFTEMP", "1 3 -2147483648", "1"}, {62}, "less than minimum required (<2)"},
        {{"THER (W/M K)", "RTFTEMP", "1 2 3", "1 100 2 100 3"}, {23},
         "\n\nERROR: Check that parameter values are input in order of increasing temperature\n"},
        {{"THER (W/M K)", "RTFTEMP", "1 4 3", "1 300 2 200 3 100"}, {23}, ""},
        {{"SPEC (J/g-K)", "RTFTEMP", "1 3 2", "1 100 2 200"}, {172},
         "\n\nERROR: Function no. 3 for temperature-depencence of specific heat is currently disabled. Please use an "
         "alternative function.\n"},
        {{"XPER (m2)", "RTFTIME", "1 3 2"}, {77}, "\n***  ERROR defining XPER ***\n          Function number  3 is not valid\n"},
        {{"XPER (m2)", "RTFTIME", "1 2 5", "1 1 2 2 3 3 4 4 5 5"}, {78},
         "Number of points defining RTFTIME function greater than maximum allowed (>4)"},
        {{"XPER (m2)", "RTFTIME", "1 2 1", "1 1"}, {78},
         "Number of points defining RTFTIME function less than minimum required (<2)"},
        {{"XPER (m2)", "RTFTIME", "1 2 2", "1 10 2 10"}, {79},
         "\n\nERROR: Check that parameter values are input in order of increasing time\n"},
        {{"PORO (-)", "RTFTIME", "1 2 2", "1 10 2 20"}, {76},
         "\n*** ERROR - Problem with array input ***\n          RTFTIME input is not valid for parameter, kodparm=  1\n"},
        {{"TEMP (C)", "RTFTEMP", "1 1 1", "20"}, {22}, "RTFTEMP input is not valid for parameter, kodparm= 15"},
        {{"PRES (bar)", "ROCK", "1 2.0"}, {21}, "          ROCK input is not valid for parameter, kodparm= 11\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record[0] + " " + c.record[1] + " " + c.record[2]);
        // Flags and function options are cleared for each case, and temperatures and pressures
        // refilled, so that nothing left by an earlier refusal shows up in the flags of this one.
        clear_errflags();
        parameters.rtft_opt.fill(0);
        bc.tspec.fill(20.0);
        variables.p.fill(1e6);
        std::vector<std::string> lines = c.record;
        lines.push_back("NEXT");
        const std::string screen = read(1, lines);
        EXPECT_EQ(flags(), c.flags);
        EXPECT_NE(screen.find(c.message), std::string::npos) << screen;
        EXPECT_EQ(next_record(), "NEXT");
    }
}

// A count far beyond the table is refused before any arithmetic on it (2n
// would overflow); the numbers then read run into the end of the input.
TEST_F(RockFunctionsTest, HugePointCountIsRefusedWithoutOverflow)
{
    for (const std::string rec : {"RTFTEMP", "RTFTIME"}) {
        SCOPED_TRACE(rec);
        // Twice the count is 4e9, above the 2147483647 that a 32-bit int holds. Both messages must
        // appear: the refusal of the count first, then the end of file met while the announced
        // numbers are being read.
        const std::string msg =
            read_until_stop(1, {rec == "RTFTIME" ? "XPER (m2)" : "THER (W/M K)", rec, "1 2 2000000000", "1 10 2 20"});
        EXPECT_NE(msg.find("greater than maximum allowed (>4)"), std::string::npos) << msg;
        EXPECT_NE(msg.find("Read error: end of file"), std::string::npos) << msg;
    }
}

TEST_F(RockFunctionsTest, TooManyPointsKeepOnlyThePlacesOfTheTable)
{
    read(1, {"THER (erg/s-cm-K)", "RTFTEMP", "1 4 5", "1 10 2 20 3 30 4 40 5 50"});
    // The count is kept as given, 5, although the table has room for four pairs, so it can exceed
    // what is stored. Place 8 must hold 40, the fourth temperature, untouched by the fifth pair.
    EXPECT_EQ(parameters.rtft_npt(kind::THER, 1), 5);
    EXPECT_DOUBLE_EQ(parameters.rtft_pts(kind::THER, 1, 8), 40.0);
}

TEST_F(RockFunctionsTest, TooManyPointsAreAllReadSoThatTheInputStaysInStep)
{
    struct Case {
        std::vector<std::string> record;
        int flag;
    };
    // The line breaks after the eighth number, where the table is full; a reader stopping there
    // would take the rest for the next record. Option 2 with 6 points needs 11 numbers, eight on
    // the first line and three on the second.
    const std::vector<Case> cases = {
        {{"THER (erg/s-cm-K)", "RTFTEMP", "1 4 5", "1 10 2 20 3 30 4 40", "5 50"}, 62},
        {{"THER (erg/s-cm-K)", "RTFTEMP", "1 2 6", "1 10 2 20 3 30 4 40", "5 50 6"}, 62},
        {{"XPER (m2)", "RTFTIME", "1 2 5", "1 1 2 2 3 3 4 4", "5 5"}, 78},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record[1] + " " + c.record[2]);
        clear_errflags();
        std::vector<std::string> lines = c.record;
        lines.push_back("NEXT");
        read(1, lines);
        EXPECT_EQ(flags(), std::vector<int>{c.flag});
        EXPECT_EQ(next_record(), "NEXT");
    }
}

TEST_F(RockFunctionsTest, RecordOfARockTypeNotInUseReadsNoNumbers)
{
    rock_types({1, 1, 2, 2});
    // Two types are in use, so two records are expected. The one for type 3 counts as the first
    // and is dropped without its numbers, which is why none follow it here.
    read(1, {"THER (W/M K)", "RTFTEMP", "3 4 2", "2 1 1", "4.0", "NEXT"});
    // The line after the refused record is the record of the next rock type.
    EXPECT_EQ(flags(), std::vector<int>{24});
    EXPECT_DOUBLE_EQ(parameters.rock_val(kind::THER, 2), 4.0e5);
    EXPECT_EQ(next_record(), "NEXT");

    clear_errflags();
    // A type number far beyond the tables is refused in the same way, flag 24; flag 76 comes from
    // THER not accepting a function of time.
    read(1, {"THER (W/M K)", "RTFTIME", "1000 1 1", "2 1 1", "4.0"});
    EXPECT_EQ(flags(), (std::vector<int>{24, 76}));
}

TEST_F(RockFunctionsTest, UnreadableRecordEndsTheDistribution)
{
    // Cell 3 is inactive but set to 3.0 below. A completed distribution would put 0 there, so the
    // 3.0 found at the end shows that the cells were left alone after the bad record.
    inactive(1, 1, 2);
    parameters.thcond.fill(3.0);
    const std::string screen = read(1, {"THER (W/M K)", "RTFTEMP", "1 four 2"});
    EXPECT_EQ(flags(), std::vector<int>{65});
    EXPECT_NE(screen.find("          Problem with RTFTEMP input\n          Check that 1 rock types are defined"),
              std::string::npos)
        << screen;
    EXPECT_DOUBLE_EQ(parameters.thcond(3), 3.0);
}

TEST_F(RockFunctionsTest, InactiveCellsHoldZeroAfterTheFunctions)
{
    inactive(2, 1, 1);
    // Cell 2 is inactive and has the same rock type as its neighbour; it must get 0, not the 2.0e5
    // of the type.
    read(1, {"THER (W/M K)", "RTFTEMP", "1 1 1", "2.0"});
    EXPECT_DOUBLE_EQ(parameters.thcond(1), 2.0e5);
    EXPECT_DOUBLE_EQ(parameters.thcond(2), 0.0);
}

}  // namespace
}  // namespace vk::test
