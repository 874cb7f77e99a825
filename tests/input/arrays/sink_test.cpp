// The period reader: chains of periods with their step lengths, sources and
// print changes, the end record, and the refusals of bad period records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/run.h"
#include "input/arrays/sink.h"
#include "model/controls.h"
#include "model/print_controls.h"
#include "model/units.h"
#include "model/helpers.h"
#include "model/source.h"
#include "tests/input/arrays/source_fixture.h"

namespace vk {
namespace {

// Builds the indents of the expected log, echo and terminal lines, most often 10 for a heading or
// entry and 15 for the detail under it. The tests compare exact text, so a change of indent in the
// reader shows up as a failure.
std::string blanks(int n) { return std::string(n, ' '); }

// The six VER3 print records of a period: pressure every `p` s, saturation
// every fourth step.
std::vector<std::string> ver3_print_records(const std::string& p)
{
    // The first item of the first record lands in `prtint(1)`, so passing "20" gives period 2 of
    // the chain test a pressure interval of 20 s. The -4 counts time steps instead of seconds.
    return {p + " 0 0 -4 0", "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0", "0 0 0 0 0", "0 0 0 0"};
}

// Holds what the caller of `sink` keeps between periods. The tests load a whole input at once and
// then call `sink` once per period, so each call must leave the input exactly at the next period
// record.
class SinkTest : public test::SourceTest {
protected:
    // The base set-up runs first because the values below are written over the state it leaves.
    // Tests of the older formats change `ifmtver` again before they load their input.
    void SetUp() override
    {
        SourceTest::SetUp();
        ctl.ifmtver = 3;
        // Two cells along x, one slice and two layers: the smallest grid that has both a second
        // column and a cell below the top one.
        grid(2, 1, 2);
        // The schedule that the print controls of the input left.
        prt.prtint(1) = 50.0;
        // 50 s falls inside the first period of 100 s, so the next stop time has to come from this
        // printout and not from the period end.
        prt.prtnext(1) = 50.0;
        prt.prtint(4) = -2.0;
    }

    // The next period, as the time step asks for it: at the end of the
    // period, with the step before the last shortening in `delt`.
    void next_period(double handed_delt)
    {
        // The old period end must be copied before `sink` overwrites it, since the new period
        // starts at `simtime`. The handed step is what a record with a negative step keeps, so
        // tests pass a value that no record contains.
        run.simtime = run.period_end;
        run.delt = handed_delt;
        sink(iperiod, istop);
    }

    // Both are passed to `sink` and changed by it: `iperiod` goes up with each call, and `istop`
    // becomes 99 at a normal end. A test that runs several cases must set both back to 0, or the
    // next case would count as a later period.
    int iperiod = 0;
    int istop = 0;
};

// One input is read through five calls, and each period relies on the state the one before it
// left. Reordering the blocks below would therefore change the expected steps, sources and print
// times.
TEST_F(SinkTest, Ver3ChainKeepsReplacesAndClearsSourcesAndEndsOnTheEndRecord)
{
    // A period record starts with the end time, the time step, the number of source groups and the
    // print-change flag. A group is a type line with units, its source records and a record of
    // zeros. Step -1 and group count -1 in the second period mean "keep what is there".
    std::vector<std::string> in = {"100.0 10.0 1 F 0", "WELL (kg/s) (kJ/kg)", "1 1 0.5 1000.0 1", "2", "0 0 0 0 0",
                                   "250.0 -1 -1 T 0"};
    for (const std::string& r : ver3_print_records("20")) {
        in.push_back(r);
    }
    // The type line is in lower case here and the units are already cgs, so -3.0 must be stored as
    // it is read. "NEXT" is a marker behind the end record: finding it unread proves that the
    // reader took no record too many.
    for (const char* r : {"400.0 5.0 1 F 0", "well (g/s) (erg/g)", "1 1 -3.0 0.0 1", "1", "0 0 0 0 0",
                                 "600.0 -5 0 F 0", "0 0 0 F 0", "NEXT"}) {
        in.push_back(r);
    }
    input(in);
    const int top = cell_of(1, 1, 2);
    const int bottom = cell_of(1, 1, 1);

    // Period 1: one well; outputs without a time interval wait for the period end.
    sink(iperiod, istop);
    EXPECT_EQ(istop, 0);
    EXPECT_EQ(iperiod, 1);
    EXPECT_EQ(run.period_end, 100.0);
    EXPECT_EQ(run.delt, 10.0);
    EXPECT_EQ(run.nsrce, 1);
    // 0.5 kg/s times 1000 is 500 g/s, and 1000 kJ/kg times 1e7 is 1e10 erg/g. The arrays hold cgs
    // values whatever units the group was given in.
    EXPECT_EQ(source.wellq(1), 500.0);
    EXPECT_EQ(source.wellh(1), 1.0e10);
    EXPECT_EQ(source.isrc(top), 1);
    EXPECT_EQ(prt.prtnext(1), 50.0);
    // The interval -2 of item 4 counts steps, so it has no time of its own and gets the period end
    // of 100 s.
    EXPECT_EQ(prt.prtnext(4), 100.0);
    EXPECT_EQ(prt.prtnext(7), 100.0);
    // The next stop is the earliest of the period end and the print times: the smaller of 100 and
    // 50.
    EXPECT_EQ(run.tnext, 50.0);

    // Period 2: step and sources kept, new print controls.
    next_period(7.0);
    EXPECT_EQ(istop, 0);
    EXPECT_EQ(run.period_end, 250.0);
    EXPECT_EQ(run.delt, 7.0);
    EXPECT_EQ(source.wellq(1), 500.0);
    EXPECT_EQ(prt.prtint(1), 20.0);
    // A new interval counts from the start of the period: 100 + 20 = 120 s. That is before the
    // period end of 250 s, so it also becomes `tnext`.
    EXPECT_EQ(prt.prtnext(1), 120.0);
    EXPECT_EQ(run.tnext, 120.0);

    // Period 3: the column's well replaced by a production well, open below too.
    prt.prtnext(1) = 260.0;  // as the printouts of period 2 advanced it
    // With F in the record the schedule must be left as it stands. 260 s lies between the start at
    // 250 s and the end at 400 s, so `tnext` shows whether the advanced time was kept or computed
    // anew.
    next_period(9.0);
    EXPECT_EQ(run.delt, 5.0);
    EXPECT_EQ(source.wellq(1), -3.0);
    EXPECT_EQ(source.wellh(1), 0.0);
    // The new record opens layer 1 only, but the flag of the top cell from period 1 stays set. New
    // sources replace the rate of a column without closing the cells opened before; a group count
    // of 0 does close them, as period 4 shows.
    EXPECT_EQ(source.isrc(bottom), 1);
    EXPECT_EQ(source.isrc(top), 1);
    EXPECT_EQ(run.tnext, 260.0);

    // Period 4: a step below -1 keeps the handed step; no sources.
    source.qmsrc(top) = 1.0;
    next_period(11.0);
    EXPECT_EQ(run.delt, 11.0);
    EXPECT_EQ(source.wellq(1), 0.0);
    EXPECT_EQ(source.isrc(top), 0);
    EXPECT_EQ(source.isrc(bottom), 0);
    EXPECT_EQ(source.qmsrc(top), 0.0);

    // The end record: normal end, nothing written.
    next_period(11.0);
    // 99 marks a normal end and is kept apart from the small values used for errors. The call
    // still counts the period, giving 5, but the end time stays at the 600 s of period 4.
    EXPECT_EQ(istop, 99);
    EXPECT_EQ(iperiod, 5);
    EXPECT_EQ(run.period_end, 600.0);
    EXPECT_EQ(next_record(), "NEXT");
    EXPECT_FALSE(any_errflag());

    const auto l = log();
    // The blocks are compared line by line, so the order of the lines counts too. With one group
    // announced the note reads "well or point"; with two it reads "well and point".
    EXPECT_TRUE(test::contains_block(l, {"", "--- Simulation Period Number  1 ---",
                                         blanks(10) + "Period begins       0.000000     (s)",
                                         blanks(10) + "Period ends         100.0000     (s)",
                                         blanks(10) + "Initial time step   10.00000     (s)",
                                         blanks(10) + "Number of parameters with new data input:  0",
                                         blanks(10) + "Print/plot options are not changed",
                                         blanks(10) + "New values input for well or point sources or sinks"}));
    // A kept step is logged with its actual value, the handed 7.0, and not with the -1 of the
    // record.
    EXPECT_TRUE(test::contains_block(l, {blanks(10) + "Initial time step   7.000000     (s)",
                                         blanks(10) + "Number of parameters with new data input:  0",
                                         blanks(10) + "New print/plot options are input",
                                         blanks(10) + "No change in sources or sinks from the previous simulation period"}));
    EXPECT_TRUE(test::has_line(l, blanks(10) + "No sources or sinks active during this simulation period"));
    // The period number is raised before the end record is recognised, so the heading must be
    // written after that test. Otherwise the log would announce a fifth period that never runs.
    EXPECT_FALSE(test::has_text(l, "Period Number  5"));

    const auto e = echo();
    EXPECT_TRUE(test::contains_block(e, {"", blanks(10) + "--- Well Sources/Sinks ---"}));
    EXPECT_TRUE(test::contains_block(e, {"", "--- Currently Active Source/Sink Cells ---", ""}));
    EXPECT_TRUE(test::has_line(e, blanks(10) + "No sources or sinks active during this simulation period"));
    EXPECT_FALSE(test::has_text(e, "Period Number  5"));
    EXPECT_EQ(e.back(), "");
}

// The echo runs from the top layer down, so the source in layer 2 appears in the first row, under
// column 2. The map comes after the groups because it shows their combined result.
TEST_F(SinkTest, SourceCellsAreEchoedBySlicesAfterTheGroups)
{
    input({"100.0 10.0 1 F 0", "NODE (g/s) (erg/g)", "2 1 2 1.0 1e9", "0 0 0 0 0"});
    sink(iperiod, istop);
    const auto e = echo();
    EXPECT_TRUE(test::contains_block(e, {"", "--- Currently Active Source/Sink Cells ---", "", "",
                                         "           1           2", "  2          0.          1.",
                                         "  1          0.          0."}));
}

TEST_F(SinkTest, PeriodHeadingOnTheTerminalOnlyAbovePrintLevelZero)
{
    input({"100.0 10.0 0 F 0", "200.0 10.0 0 F 0"});
    // The first call runs at the print level left by the set-up and must write nothing to the
    // terminal. Both calls use the same kind of record, so the level is the only cause of the
    // heading in the second.
    std::string screen = test::terminal_output([&] { sink(iperiod, istop); });
    EXPECT_EQ(screen, "");
    prt.iprtlev = 1;
    screen = test::terminal_output([&] { next_period(10.0); });
    EXPECT_EQ(screen, "\n--- Simulation Period Number  2 ---\n\n");
}

// The record values are converted to seconds when read and written back in years in the log. A
// kept step is already in seconds: the handed 1234.0 must come through unscaled.
TEST_F(SinkTest, TimesInYearsAreConvertedButAStepOfMinusOneIsKept)
{
    ctl.itunit = 2;
    // The last record shows that a negative end time ends the run just as 0 does.
    input({"2.0 0.5 0 F 0", "3.0 -1 -1 F 0", "-4.0 1 0 F 0"});
    sink(iperiod, istop);
    EXPECT_EQ(run.period_end, years_to_seconds(2.0));
    EXPECT_EQ(run.delt, years_to_seconds(0.5));
    next_period(1234.0);
    EXPECT_EQ(run.period_end, years_to_seconds(3.0));
    EXPECT_EQ(run.delt, 1234.0);
    next_period(1234.0);
    EXPECT_EQ(istop, 99);
    const auto l = log();
    EXPECT_TRUE(test::has_line(l, blanks(10) + "Period ends         2.000000     (yr)"));
    EXPECT_TRUE(test::has_line(l, blanks(10) + "Period begins       2.000000     (yr)"));
}

// A year is about 3.16e7 s, so 1.0e305 years exceeds the largest double of about 1.8e308 although
// the number itself can be read. The check therefore has to look at the converted value. One case
// overflows the end time, the other the step.
TEST_F(SinkTest, TimesInYearsBeyondTheRangeOfARealAreRefusedNamingTheValue)
{
    ctl.itunit = 2;
    const struct {
        const char* record;
        const char* message;
    } cases[] = {
        {"1.0e305 0.5 0 F 0", "The end time of the period record is out of range after conversion"},
        {"2.0 1.0e305 0 F 0", "The time step of the period record is out of range after conversion"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        // Flags, period number and stop flag are reset so that each case is a first period and no
        // flag of the case before can satisfy the check.
        clear_errflags();
        iperiod = 0;
        istop = 0;
        input({c.record, "0. 0. 0 F 0"});
        const std::string screen = test::terminal_output([&] { sink(iperiod, istop); });
        EXPECT_EQ(istop, 0);  // the flag alone: the callers stop the run
        EXPECT_TRUE(run.errflag(136));
        EXPECT_NE(screen.find(c.message), std::string::npos) << screen;
    }
}

// One refused record with the state it meets and the result expected. `flags` lists the error
// flags that must be set, and the tested flags missing from it must stay clear. `lines` holds the
// messages in the order in which the reader writes them.
struct RefusalCase {
    const char* name;
    bool later;          // a second period, after one accepted
    double simtime;      // time at the period's start
    double delt_min;
    const char* record;
    std::vector<int> flags;
    std::vector<const char*> lines;
};

// Joins the set-up and `next_record` style helpers of the fixture with the table of cases, so that
// every case starts from a fresh fixture.
class SinkRefusalTest : public SinkTest, public ::testing::WithParamInterface<RefusalCase> {};

// The stop flag stays: the callers' flag tests stop the run, the
// initialisation with 1, the time step at its final test with 2.
TEST_P(SinkRefusalTest, RefusedPeriodRecordSetsItsFlagsAndReadsNothingMore)
{
    const RefusalCase& c = GetParam();
    ctl.delt_min = c.delt_min;
    std::vector<std::string> in;
    // An accepted first period is needed because some rules depend on it: a step of -1, for
    // example, is refused only in the first period.
    if (c.later) {
        in.push_back("100.0 10.0 0 F 0");
    }
    in.push_back(c.record);
    in.push_back("WELL (g/s) (erg/g)");
    input(in);
    if (c.later) {
        sink(iperiod, istop);
        ASSERT_EQ(istop, 0);
    }
    // Saved after the accepted period, if there is one, so the comparison at the end covers both
    // the untouched start value and the 100 s of an earlier period.
    const double end_before = run.period_end;
    run.simtime = c.simtime;
    // No record in the table contains 3.0, so finding it afterwards proves that the refused step
    // was not stored.
    run.delt = 3.0;
    const std::string screen = test::terminal_output([&] { sink(iperiod, istop); });

    EXPECT_EQ(istop, 0);
    // Every flag is compared with the expected list both ways, so a check that fires without cause
    // fails the test as well as one that is missed.
    for (int k : {38, 39, 40, 91}) {
        const bool want = std::find(c.flags.begin(), c.flags.end(), k) != c.flags.end();
        EXPECT_EQ(run.errflag(k), want) << "flag " << k;
    }
    // Nothing after the checks: the next record is still unread, the period unchanged.
    EXPECT_EQ(next_record(), "WELL (g/s) (erg/g)");
    EXPECT_EQ(run.period_end, end_before);
    EXPECT_EQ(run.delt, 3.0);
    std::string want;
    for (const char* line : c.lines) {
        // Each refusal writes its own heading, even when several apply to one record. The exact
        // comparison also fixes their order: end time first, then zero step, then minimum step.
        want += "\n" + blanks(10) + "*** ERROR: Simulation period input ***\n" + blanks(15) + line + "\n";
    }
    EXPECT_EQ(screen, want);
}

// The checks do not stop at the first hit. A step of 0 with a minimum of 1.0 breaks two rules, but
// with a minimum of 0 only one, as 0 is not less than 0. A step of -1 is not measured against the
// minimum. An end equal to the start (100 and 100) is refused too. The names become part of the
// test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SinkRefusalTest,
    ::testing::Values(
        RefusalCase{"ZeroStepWithAMinimum", false, 0.0, 1.0, "100 0 0 F 0", {38, 91},
                    {"DELT cannot equal 0", "DELT is less than minimum specified value"}},
        RefusalCase{"ZeroStep", false, 0.0, 0.0, "100 0 0 F 0", {38}, {"DELT cannot equal 0"}},
        RefusalCase{"StepBelowTheMinimum", false, 0.0, 1.0, "100 0.5 0 F 0", {91},
                    {"DELT is less than minimum specified value"}},
        RefusalCase{"KeptStepInTheFirstPeriod", false, 0.0, 0.0, "100 -1 0 F 0", {40},
                    {"DELT cannot be -1 for first simulation period"}},
        RefusalCase{"EndBeforeTheStart", false, 200.0, 0.0, "100 10 0 F 0", {39},
                    {"Ending time of simulation period is less than starting time"}},
        RefusalCase{"EndAtTheStartLater", true, 100.0, 0.0, "100 10 0 F 0", {39},
                    {"Ending time of simulation period is less than starting time"}},
        RefusalCase{"ZeroStepLater", true, 100.0, 0.0, "300 0 0 F 0", {38}, {"DELT cannot equal 0"}},
        RefusalCase{"StepBelowTheMinimumLater", true, 100.0, 0.1, "300 1e-3 0 F 0", {91},
                    {"DELT is less than minimum specified value"}},
        RefusalCase{"EverythingAtOnce", false, 200.0, 1.0, "100 0 0 F 0", {38, 39, 91},
                    {"Ending time of simulation period is less than starting time", "DELT cannot equal 0",
                     "DELT is less than minimum specified value"}}),
    [](const ::testing::TestParamInfo<RefusalCase>& i) { return std::string(i.param.name); });

// The fourth item is a number in format 2 and a logical in format 3. "T" is therefore unreadable
// in the first case, while the second spoils the source count with "x". Here `istop` itself is
// raised, unlike the refusals above, which only set flags.
TEST_F(SinkTest, UnreadablePeriodRecordRaisesTheStopFlagByOne)
{
    for (int ver : {2, 3}) {
        ctl.ifmtver = ver;
        clear_errflags();
        iperiod = 0;
        istop = 0;
        input({ver == 2 ? "100 10 0 T 0" : "100 10 x F 0", "NEXT"});
        const std::string screen = test::terminal_output([&] { sink(iperiod, istop); });
        EXPECT_EQ(istop, 1) << "format " << ver;
        EXPECT_TRUE(run.errflag(103));
        EXPECT_EQ(screen, "\n***** STOP - Error in Simulation Time Period Input *****\n" + blanks(10) +
                              "Check that input data agree with variable types\n");
    }
}

TEST_F(SinkTest, FailedAllocationReturnsWithItsFlag)
{
    struct Case {
        int failing;  // the allocation that fails: 1 the scratch array, 2 the first source array
        int flag;
        const char* message;
    };
    const Case cases[] = {{1, 179, " ARRAY ALLOCATION FAILED: sink\n"},
                          {2, 199, " Array allocation failed: sink, alloc_source\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        // Each case needs modules with nothing allocated, so that the allocations inside `sink`
        // are counted from the same starting point.
        test::reset_modules();
        grid(2, 1, 2);
        clear_errflags();
        iperiod = 0;
        istop = 0;
        input({"100 10 0 F 0"});
        // Armed only after the grid and input are in place, because their own allocations would
        // otherwise use up the count. It is disarmed straight after the call so that later code
        // can allocate again.
        alloc_test::arm(c.failing);
        const std::string screen = test::terminal_output([&] { sink(iperiod, istop); });
        alloc_test::arm(0);
        EXPECT_EQ(istop, 0);
        EXPECT_TRUE(run.errflag(c.flag));
        EXPECT_EQ(screen, c.message);
    }
}

// A missing end record is reported on the terminal but is no error: `istop` gets the same 99 as a
// proper end record, and no flag is set.
TEST_F(SinkTest, EndOfTheInputInsteadOfAnEndRecordEndsTheRunNormally)
{
    input({"100.0 10.0 0 F 0"});
    sink(iperiod, istop);
    ASSERT_EQ(istop, 0);
    const std::string screen = test::terminal_output([&] { next_period(10.0); });
    EXPECT_EQ(istop, 99);
    EXPECT_FALSE(any_errflag());
    EXPECT_NE(screen.find("End of input before a simulation period with an end time of 0"), std::string::npos);
}

// The end time is tested before the rest of the record is used, so the 1 and the 3 behind it have
// no effect. No array is allocated, nothing is logged or echoed, and the group that follows stays
// unread.
TEST_F(SinkTest, EndRecordOfTheFirstPeriodEndsTheRunBeforeAnythingIsSetUp)
{
    input({"0 10 1 F 3", "WELL (g/s) (erg/g)"});
    sink(iperiod, istop);
    EXPECT_EQ(istop, 99);
    EXPECT_EQ(iperiod, 1);
    EXPECT_FALSE(source.qmsrc.allocated());
    EXPECT_EQ(next_record(), "WELL (g/s) (erg/g)");
    EXPECT_TRUE(echo().empty());
    EXPECT_TRUE(log().empty());
}

// A count of -1 has no earlier sources to keep in the first period. The arrays must still exist
// and be zero, since later code can index them, and the "No change" note would be wrong here.
TEST_F(SinkTest, KeptSourcesInTheFirstPeriodAreTheZeroFilledArraysWithoutANote)
{
    input({"100 10 -1 F 0"});
    sink(iperiod, istop);
    ASSERT_TRUE(source.isrc.allocated());
    for (int n = 1; n <= mesh.nxyz; ++n) {
        EXPECT_EQ(source.isrc(n), 0);
    }
    EXPECT_FALSE(test::has_text(log(), "sources or sinks"));
}

// The type is trimmed and put in upper case before it is compared, which is why the message names
// PUMP. The reader returns at once: neither the source records nor the print records announced by
// T are read, and `tnext` is not updated.
TEST_F(SinkTest, UnknownSourceTypeStopsReadingThePeriod)
{
    input({"100 10 2 T 0", "  pump (kg/s) (C)", "1 1 1 1.0 1e9"});
    const double tnext = run.tnext;
    const std::string screen = test::terminal_output([&] { sink(iperiod, istop); });
    EXPECT_TRUE(run.errflag(42));
    EXPECT_EQ(istop, 0);
    EXPECT_EQ(next_record(), "1 1 1 1.0 1e9");
    EXPECT_EQ(run.tnext, tnext);
    EXPECT_EQ(screen, "\n" + blanks(10) + "*** ERROR in source/sink input-type ***\n" + blanks(15) +
                          "Input-type PUMP not recognized.\n" + blanks(15) + "Acceptable types:  WELL, NODE\n");
    // Two groups announced: the note of two groups.
    EXPECT_TRUE(test::has_line(log(), blanks(10) + "New values input for well and point sources or sinks"));
}

// A missing second unit sets flag 12 but does not stop the reading, so 2.0 kg/s still becomes
// 2.0e3 g/s and the other groups are read. The second group is empty, which is allowed. With three
// groups announced no "New values input" note is written.
TEST_F(SinkTest, TypeInLowerCaseIsAcceptedAndOneUnitGivesTheRateItsUnits)
{
    input({"100 10 3 F 0", "  node (kg/s)", "1 1 1 2.0 0", "0 0 0 0 0", "NODE (g/s) (erg/g)", "0 0 0 0 0",
           "NODE (g/s) (erg/g)", "2 1 2 1.0 5e8", "0 0 0 0 0", "NEXT"});
    sink(iperiod, istop);
    EXPECT_EQ(next_record(), "NEXT");
    EXPECT_EQ(source.qmnode(cell_of(1, 1, 1)), 2.0e3);
    EXPECT_EQ(source.hnode(cell_of(2, 1, 2)), 5e8);
    EXPECT_TRUE(run.errflag(12));  // the SRC2 kind got no units
    EXPECT_FALSE(test::has_text(log(), "New values input"));
}

TEST_F(SinkTest, Ver2PrintChangeCodes)
{
    // In this format the fourth item of the record is a number: 0 changes nothing, a negative
    // number changes that many leading items, and the 10 used here calls for the whole set of five
    // records.
    ctl.ifmtver = 2;
    // -8: cut to the seven items of the first print record; -1: its first item; 10: a whole set.
    input({"100 10 0 -8 0", "5 0 0 0 0 0 0", "200 10 0 -1 0", "8", "300 10 0 10 0", "9 0 0 0 0 0 0",
           "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0 0 0", "400 10 0 -12 0", "4 0 0 0 0 0 0",
           "NEXT"});
    const std::string screen = test::terminal_output([&] { sink(iperiod, istop); });
    EXPECT_EQ(prt.prtint_dflt, 5.0);
    EXPECT_EQ(screen, "\n" + blanks(10) + "*** WARNING - Resetting Print/Plot value ***\n" + blanks(15) +
                          "Max number of print options to change limited to 7\n");
    // Each call relies on the one before having read just its own print records. Taking one too
    // many or too few would make the next period record unreadable.
    next_period(10.0);
    EXPECT_EQ(prt.prtint_dflt, 8.0);
    next_period(10.0);
    EXPECT_EQ(prt.prtint_dflt, 9.0);
    next_period(10.0);
    EXPECT_EQ(prt.prtint_dflt, 4.0);
    EXPECT_EQ(next_record(), "NEXT");
    EXPECT_EQ(istop, 0);

    const auto l = log();
    // The log first states the count as asked for, 8, and after the warning the count really used,
    // 7.
    EXPECT_TRUE(test::contains_block(l, {blanks(10) + "8 print/plot options are changed", "",
                                         blanks(10) + "*** WARNING - Resetting Print/Plot value ***",
                                         blanks(15) + "Max number of print options to change limited to 7",
                                         blanks(10) + "7 print/plot options changed"}));
    EXPECT_TRUE(test::has_line(l, blanks(10) + "1 print/plot options are changed"));
    EXPECT_TRUE(test::has_line(l, blanks(10) + "New print/plot options are input"));
    // This is the -12 of the last period: the count is written in a field one character wide, so
    // 12 does not fit and is shown as a star.
    EXPECT_TRUE(test::has_line(l, blanks(10) + "* print/plot options are changed"));
}

// Here a heading line stands before each block and each print record, even before the end record.
// There is no type or unit line, so rate and enthalpy are taken as cgs, and the block of wells
// ends by its count of 1 instead of a record of zeros.
TEST_F(SinkTest, TwoForChainWithHeadingLinesCgsWellsAndAWholePrintSet)
{
    ctl.ifmtver = 1;
    input({"PERIOD HEADING", "100 10 1 T 0", "WELL HEADING", "2 1 2.0 1e9 1", "1", "PRINT HEADING",
           "6 0 0 0 0 0 0", "H", "0 0 0 0 0 0", "H", "0 0 0 0 0 0", "H", "0 0 0 0 0 0", "PERIOD HEADING",
           "0 0 0 F 0", "NEXT"});
    sink(iperiod, istop);
    EXPECT_EQ(istop, 0);
    EXPECT_EQ(source.wellq(column(2, 1)), 2.0);
    EXPECT_EQ(source.wellh(column(2, 1)), 1e9);
    EXPECT_EQ(source.isrc(cell_of(2, 1, 1)), 1);
    EXPECT_EQ(prt.prtint_dflt, 6.0);
    next_period(10.0);
    EXPECT_EQ(istop, 99);
    EXPECT_EQ(next_record(), "NEXT");
    EXPECT_FALSE(any_errflag());
    EXPECT_TRUE(test::has_text(echo(), "Injection Well Flow Rate ..........    2.000     (g/s)"));
}

}  // namespace
}  // namespace vk
