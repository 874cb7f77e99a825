/*
 * Feeds print-control records to printopt and checks what it leaves in the shared prt and run
 * objects, in the echo file and in the log. A test first sets the format (ifmtver 1 for 2FOR, 2
 * for VER2, 3 for VER3), the time unit, the grid and the run times, because printopt takes them
 * from shared state; it then writes the records with input() and calls. The argument 99 reads a
 * full set, 1 a VER3 change without line W, and -n a VER2 change of n items. A closing marker line
 * shows that exactly the right records were consumed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/run.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/print_controls.h"
#include "input/definition/printopt.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "platform/fio.h"
#include "tests/input/definition/text_files.h"
#include "tests/support/tmpdir.h"

namespace vk {
namespace {

// 365.25 days of 86400 seconds.
constexpr double year = 31557600.0;

std::string blanks(int n) { return std::string(n, ' '); }

// An interval echo line: the label after 10 blanks, the value from column 53.
std::string interval_line(const std::string& label, const std::string& value)
{
    std::string l = blanks(10) + label;
    // Padding to 52 characters puts the value in column 53; a label of more than 42 characters
    // would be cut here.
    l.resize(52, ' ');
    return l + value;
}

// The error flags, print controls and run times outlive a test, so SetUp puts them back to a known
// state. The defaults are VER3 records, times in seconds, a 3 x 1 x 2 grid and a period end of
// 1e99, which stands far beyond the scheduled times.
class PrintoptTest : public test::TmpDirTest {
protected:
    void SetUp() override
    {
        TmpDirTest::SetUp();
        prt.reset();
        clear_errflags();
        run.simtime = 0.0;
        run.period_end = 1e99;
        run.tnext = 0.0;
        ctl.itunit = 1;
        ctl.ifmtver = 3;
        mesh.nx = 3;
        mesh.ny = 1;
        mesh.nz = 2;
        fio::open(unit_echo, "Out_Probdefine", fio::Status::Replace, fio::Action::Write);
        fio::open(unit_log, "Calc_log", fio::Status::Replace, fio::Action::Write);
    }

    // The records that the reader will find on "Dat.strip", followed by a
    // last line that no reader consumes.
    void input(std::vector<std::string> lines)
    {
        lines.push_back("END OF PRINT RECORDS");
        // Several tests call this more than once, so the unit is released before the file is
        // rewritten and then reopened at its first record.
        fio::close(unit_strip);
        test::write_file("Dat.strip", lines);
        fio::open(unit_strip, "Dat.strip", fio::Status::Old, fio::Action::Read);
    }

    // The next line of the input: shows that the reader took exactly its records.
    static std::string next_line()
    {
        std::string line;
        // This consumes the line, so a test can ask for the marker only once after each input().
        fio::read_line(unit_strip, line);
        return line;
    }

    std::vector<std::string> echo() { return test::read_file("Out_Probdefine", unit_echo); }
    std::vector<std::string> log() { return test::read_file("Calc_log", unit_log); }

    static std::vector<double> intervals()
    {
        // The print arrays count from 1 and the vector from 0: output n is found at element n - 1,
        // which matters when reading the expected lists.
        std::vector<double> v;
        for (int n = 1; n <= noutputs; ++n) {
            v.push_back(prt.prtint(n));
        }
        return v;
    }
    static std::vector<int> selections()
    {
        std::vector<int> v;
        for (int k = 1; k <= nprtsel; ++k) {
            v.push_back(prt.prtsel(k));
        }
        return v;
    }
    static std::vector<int> ts_cells()
    {
        // Flattens the cells to i, j, k triples. A count of 0 or -1 gives an empty vector, so
        // tests of such counts look at ntsloc itself.
        std::vector<int> v;
        for (int c = 1; c <= prt.ntsloc; ++c) {
            for (int d = 1; d <= 3; ++d) {
                v.push_back(prt.tsloc(c, d));
            }
        }
        return v;
    }
};

// ------------------------------------------------------------------ VER3

TEST_F(PrintoptTest, Ver3RecordsGiveEveryIntervalAndTheSelectionsOfTheirCodes)
{
    // Each interval is ten times its output number, so a value stored in the wrong place shows.
    // The fifth print record gives outputs 14, 16, 17 and 15 in that order. For density,
    // viscosity, velocity and potential the tens digit of the code fills selections 7 to 12 and
    // the units digit 13 to 18: velocity code 31 gives 3 in selections 9 and 11 and 1 in 15 and
    // 17.
    input({"1 2 0", "10. 20. 30. 40. 3", "50. 11 60. 10 70. 21", "80. 31 90. 5 100. 7", "110. 10 120. 130.",
           "140. 160. 1 170. 150.", "180. 190. 7 200.", "2 1 1 1", "  3 1 2"});
    printopt(99);
    EXPECT_EQ(next_line(), "END OF PRINT RECORDS");

    std::vector<double> want;
    for (int n = 1; n <= noutputs; ++n) {
        want.push_back(10.0 * n);
    }
    EXPECT_EQ(intervals(), want);
    // Velocity code 31 and permeability on a grid with ny = 1: no y entries.
    EXPECT_EQ(selections(), (std::vector<int>{1, 1, 1, 3, 1, 1, 1, 1, 3, 0, 3, 2, 1, 0,
                                              1, 0, 1, 1, 1, 1, 0, 1, 0, 0, 1, 1, 0, 1}));
    EXPECT_EQ(prt.iprtwidth, 1);
    EXPECT_EQ(prt.iprtlev, 2);
    EXPECT_EQ(prt.prt_vavg, 0);
    // Line W had three values here; the fourth, for the pressure change, may be left out and then
    // counts as 0.
    EXPECT_EQ(prt.prt_pchg, 0);
    EXPECT_EQ(prt.iplot, 0);  // 7 selects no writer
    EXPECT_EQ(prt.prt_source, 1);
    EXPECT_EQ(prt.ntsloc, 2);
    EXPECT_EQ(ts_cells(), (std::vector<int>{1, 1, 1, 3, 1, 2}));
    EXPECT_EQ(prt.prtnext(1), 10.0);
    EXPECT_EQ(prt.prtnext(20), 200.0);
    // The next stop of the run is the earliest of the scheduled outputs, here the pressure at 10.
    EXPECT_EQ(run.tnext, 10.0);
    EXPECT_FALSE(any_errflag());

    const auto e = echo();
    EXPECT_TRUE(test::has_line(e, "--- Printing Controls ---"));
    EXPECT_TRUE(test::has_line(e, interval_line("Output Interval, Pressure: ", "    10.000     (s)")));
    EXPECT_TRUE(test::has_line(e, interval_line("Output Interval, Restart data: ", "    150.00     (s)")));
    const auto l = log();
    EXPECT_TRUE(test::has_line(l, blanks(10) + "Printout formatted for 132 columns"));
    EXPECT_TRUE(test::has_line(l, blanks(10) + "Complete output written to Calc_log file and terminal screen"));
    EXPECT_FALSE(test::has_text(l, "plotfile"));
    EXPECT_TRUE(test::has_line(l, blanks(10) + "Fluxes for source/sink nodes printed to Out_source"));
    EXPECT_TRUE(test::has_line(l, blanks(15) + "and seepage nodes printed to Out_bcflow"));
    EXPECT_TRUE(test::has_line(l, blanks(10) + "Time series data written to Plot_timeseries file for  2 nodes"));
    // The codes are added up, not counted, so a saturation code of 3 adds three. Selections 1 to
    // 26 add up to 27 here; selection 28, which is also 1, is outside that sum.
    EXPECT_TRUE(test::has_line(l, blanks(10) + "Number of Variable Arrays Selected to be Printed: 27"));
}

TEST_F(PrintoptTest, Ver3EchoLinesFollowTheOrderOfTheOutputsWithResidualsBeforeDimensionless)
{
    // The intervals are again the output numbers, so 16, followed by its code 0, belongs to the
    // dimensionless numbers, and 15 at the end of that record to the restart data.
    input({"0 0 0 1", "1 2 3 4 0", "5 0 6 0 7 0", "8 0 9 0 10 0", "11 0 12 13", "14 16 0 17 15", "18 19 3 0"});
    printopt(99);
    EXPECT_EQ(prt.prt_pchg, 1);
    const auto e = echo();
    std::vector<std::string> labels;
    for (const std::string& line : e) {
        if (line.rfind(blanks(10) + "Output Interval, ", 0) == 0) {
            // The 10 blanks and the 17 characters of the prefix are skipped; ten characters are
            // enough to tell the labels apart.
            labels.push_back(line.substr(27, 10));
        }
    }
    ASSERT_EQ(labels.size(), 20u);
    EXPECT_EQ(labels[14], "Restart da");
    EXPECT_EQ(labels[15], "Residuals:");
    // Output 16 is echoed in seventeenth place, so the position of an echo line is not always the
    // number of its output.
    EXPECT_EQ(labels[16], "Dimensionl");
    EXPECT_TRUE(test::has_line(log(), blanks(10) + "ASCII gnu plotfile written"));
    EXPECT_TRUE(test::has_line(log(), blanks(10) + "Time series data written to Plot_timeseries file for  0 nodes"));
}

TEST_F(PrintoptTest, Ver3PeriodChangeKeepsTheLineWValuesAndSchedulesFromTheCurrentTime)
{
    input({"2 1 1 1", "10 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0", "0 0 0 0 0", "0 0 2 0"});
    printopt(99);
    EXPECT_EQ(run.tnext, 10.0);

    run.period_end = 1000.0;
    // At 25, two whole intervals of 10 have passed and the third ends at 30. At 20 the output is
    // due at that very moment, and the schedule must move on to 30 rather than stay at 20.
    for (double t : {25.0, 20.0}) {
        run.simtime = t;
        input({"10 0 0 -4 1", "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0", "0 0 0 0 0", "0 0 9 0"});
        printopt(1);
        EXPECT_EQ(next_line(), "END OF PRINT RECORDS");
        EXPECT_EQ(prt.prtnext(1), 30.0) << "time " << t;
        // A negative interval counts time steps and cannot be turned into a time, so its next time
        // is the period end, as it is for enthalpy, which is off.
        EXPECT_EQ(prt.prtnext(4), 1000.0);
        EXPECT_EQ(prt.prtnext(2), 1000.0);
        EXPECT_EQ(run.tnext, 30.0);
    }
    // The second and third reads had no line W, so these four values must still be those of the
    // first.
    EXPECT_EQ(prt.iprtwidth, 2);
    EXPECT_EQ(prt.iprtlev, 1);
    EXPECT_EQ(prt.prt_vavg, 1);
    EXPECT_EQ(prt.prt_pchg, 1);
    EXPECT_EQ(prt.iplot, 9);
    EXPECT_EQ(prt.prtsel(4), 1);
    EXPECT_EQ(prt.prtsel(2), 0);
}

TEST_F(PrintoptTest, Ver3TimeIntervalsInYearsAreHeldInSeconds)
{
    ctl.itunit = 2;
    // Half a year is 15778800 s, so one whole interval has passed at 2.0e7 s and the next output
    // falls at the end of the second.
    run.simtime = 2.0e7;
    run.period_end = 5.0 * year;
    input({"0 0 0", "0.5 0 0 -5 1", "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0", "0 0 0 0 0", "0 0 0 0"});
    printopt(99);
    EXPECT_EQ(prt.prtint(1), years_to_seconds(0.5));
    // A step count is no time and must not be multiplied by the length of a year.
    EXPECT_EQ(prt.prtint(4), -5.0);
    EXPECT_EQ(prt.prtnext(1), 2.0 * years_to_seconds(0.5));
    EXPECT_EQ(prt.prtnext(4), run.period_end);
    EXPECT_EQ(run.tnext, 2.0 * years_to_seconds(0.5));
    const auto e = echo();
    // The echo shows the value in the unit of the input, although the interval is held in seconds.
    EXPECT_TRUE(test::has_line(e, interval_line("Output Interval, Pressure: ", "   0.50000     (yr)")));
    EXPECT_TRUE(test::has_line(e, interval_line("Output Interval, Saturation:", "every     5th time step")));
    EXPECT_TRUE(test::has_line(e, interval_line("Output Interval, Enthalpy: ", "    0.0000     (yr)")));
}

TEST_F(PrintoptTest, ChangesAtALaterPeriodInYearsScheduleFromTheCurrentTime)
{
    ctl.itunit = 2;
    run.period_end = 10.0 * year;
    run.simtime = 1.2 * year;
    input({"0.5 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0", "0 0 0 0 0", "0 0 0 0"});
    printopt(1);
    // 1.2 years hold two whole intervals of 0.5, so the next output is at the third, 1.5 years.
    EXPECT_EQ(prt.prtnext(1), 3.0 * years_to_seconds(0.5));
    EXPECT_EQ(prt.prtnext(2), run.period_end);
    EXPECT_EQ(run.tnext, 3.0 * years_to_seconds(0.5));

    // VER2, one item: the default interval of every output that is on.
    ctl.ifmtver = 2;
    run.simtime = 1.0 * year;
    input({"0.25"});
    // -1 announces one item, and the record holds just the new default interval. Pressure, which
    // is on, takes it; enthalpy stays at 0. At 1.0 year four intervals of 0.25 have ended, so the
    // fifth is next.
    printopt(-1);
    EXPECT_EQ(next_line(), "END OF PRINT RECORDS");
    EXPECT_EQ(prt.prtint(1), years_to_seconds(0.25));
    EXPECT_EQ(prt.prtint(2), 0.0);
    EXPECT_EQ(prt.prtnext(1), 5.0 * years_to_seconds(0.25));
    EXPECT_EQ(run.tnext, 5.0 * years_to_seconds(0.25));
}

TEST_F(PrintoptTest, Ver3TimeSeriesCellsOutsideTheGridAreRefusedAndNotKept)
{
    // The count 4 is followed by cells spread over three records. On the 3 x 1 x 2 grid, 1 1 3
    // lies above nz and 0 1 1 below the first index; the two good cells close up, so the cell 3 1
    // 2 moves from fourth place to second and the count drops to 2.
    input({"0 0 0", "1 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0", "0 0 0 0 0", "0 0 0 5.",
           "4 1 1 1  1 1 3", "0 1 1", "3 1 2"});
    printopt(99);
    EXPECT_EQ(next_line(), "END OF PRINT RECORDS");
    EXPECT_TRUE(run.errflag(127));
    EXPECT_EQ(ts_cells(), (std::vector<int>{1, 1, 1, 3, 1, 2}));
    EXPECT_EQ(prt.ntsloc_in, 2);
    const auto l = log();
    EXPECT_TRUE(test::has_line(l, " *** WARNING, Input error for nodes for time series ***"));
    EXPECT_TRUE(test::has_line(l, blanks(6) + "Indices of node    1   1   3 out of range"));
    EXPECT_TRUE(test::has_line(l, blanks(6) + "Indices of node    0   1   1 out of range"));
}

TEST_F(PrintoptTest, Ver3MoreTimeSeriesCellsThanTwentyAreRefusedAndSkipped)
{
    // Ten layers give 30 cells, so a count of 21 is within the grid and is refused for the limit
    // of twenty.
    mesh.nz = 10;
    std::vector<std::string> in = {"0 0 0", "1 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0",
                                   "0 0 0 0", "0 0 0 0 0", "0 0 0 5.", "21"};
    for (int c = 0; c < 21; ++c) {
        in.push_back("1 1 1");
    }
    input(in);
    printopt(99);
    // The 21 cell records must be read past even though they are refused, or later input would
    // start in the middle of them.
    EXPECT_EQ(next_line(), "END OF PRINT RECORDS");
    EXPECT_TRUE(run.errflag(127));
    EXPECT_EQ(prt.ntsloc, 0);
    EXPECT_TRUE(test::has_text(log(), "Number of nodes"));
}

TEST_F(PrintoptTest, Ver3TimeSeriesCountOfZeroOrLessReadsNoCellsAndIsKept)
{
    // -1 selects every cell of the grid for the time series.
    for (const char* count : {"0", "-1"}) {
        SCOPED_TRACE(count);
        input({"0 0 0", "1 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0", "0 0 0 0 0", "0 0 0 5.", count});
        printopt(99);
        EXPECT_EQ(next_line(), "END OF PRINT RECORDS");
        // The count is kept as read, so code that loops over ntsloc has to handle -1 separately.
        EXPECT_EQ(prt.ntsloc, std::stoi(count));
        EXPECT_EQ(prt.ntsloc_in, std::stoi(count));
        EXPECT_FALSE(any_errflag());
    }
    EXPECT_TRUE(test::has_line(log(), blanks(10) + "Time series data written to Plot_timeseries file for -1 nodes"));
}

TEST_F(PrintoptTest, NegativeIntervalsBelowOneStepOrBeyond32BitsAreRefused)
{
    // -2.5 counts every 2 steps (the integer part of its magnitude).
    input({"0 0 0", "-0.5 -2.5 -3 -1 1", "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0", "0 0 0 0 0",
           "-1e12 0 0 0"});
    printopt(99);
    EXPECT_TRUE(run.errflag(127));
    // A refused interval becomes 0, which turns the output off and clears its selection below;
    // -0.5 is less than one step, and -1e12 for output 18 is more steps than 32 bits hold.
    EXPECT_EQ(prt.prtint(1), 0.0);
    // The fraction is kept in the stored value; the echo below shows the 2 steps that it stands
    // for.
    EXPECT_EQ(prt.prtint(2), -2.5);
    EXPECT_EQ(prt.prtint(3), -3.0);
    EXPECT_EQ(prt.prtint(4), -1.0);
    EXPECT_EQ(prt.prtint(18), 0.0);
    EXPECT_EQ(prt.prtsel(1), 0);
    EXPECT_EQ(prt.prtsel(2), 1);
    EXPECT_EQ(prt.prtsel(3), 1);
    EXPECT_TRUE(test::has_line(log(), " *** ERROR, Invalid print interval ***"));
    EXPECT_TRUE(test::has_line(echo(), interval_line("Output Interval, Enthalpy:", "every     2th time step")));
}

TEST_F(PrintoptTest, LineWOfTooFewValuesIsRefusedAndAnyWidthIsTaken)
{
    // No printout width is refused: the printers take the nearest layout.
    struct Case {
        const char* line_w;
        int width;
        bool refused;
    };
    // The case before the short line leaves width -1, so the 0 expected last comes from the
    // refusal and is neither a leftover nor the 1 on that line.
    for (const Case& c : {Case{"3 1 0", 3, false}, Case{"-1 1 0", -1, false}, Case{"1 2", 0, true}}) {
        SCOPED_TRACE(c.line_w);
        clear_errflags();
        input({c.line_w, "0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0", "0 0 0 0 0", "0 0 0 0"});
        printopt(99);
        EXPECT_EQ(next_line(), "END OF PRINT RECORDS");
        EXPECT_EQ(run.errflag(127), c.refused);
        EXPECT_EQ(prt.iprtwidth, c.width);
    }
}

// --------------------------------------------------------- 2FOR and VER2

TEST_F(PrintoptTest, TwoforRecordsDeriveTheIntervalsFromTheSelections)
{
    // In this format a heading line stands before each group of records, and one default interval
    // serves the outputs that the selections turn on. The cell list follows the first record
    // because its last value is the cell count.
    ctl.ifmtver = 1;
    input({"print controls", "10. 3 1 2 1 1 1", "4 1 1", "pressure ...", "1 0 1 2 1 0", "density ...",
           "1 0 0 1 0 3", "steam ...", "0 1 2 0 0 0"});
    printopt(99);
    EXPECT_EQ(next_line(), "END OF PRINT RECORDS");

    const double d = 10.0;
    // Enthalpy gets 0 because selection 2 is 0, while output 6 gets the default through selection
    // 14 alone. The restart data at output 15 gets 1e40, which the echo shows as the end of the
    // simulation period.
    EXPECT_EQ(intervals(), (std::vector<double>{d, 0, d, d, d, d, 0, d, d, d, 0, 0, 0, 0, 1e40, 0, d, d, 0, d}));
    EXPECT_EQ(selections(), (std::vector<int>{1, 0, 1, 2, 1, 0, 1, 0, 0, 1, 0, 3, 0, 1,
                                              2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The index above nx is reset to 1 with a warning, and is no error.
    EXPECT_EQ(ts_cells(), (std::vector<int>{1, 1, 1}));
    EXPECT_FALSE(any_errflag());
    EXPECT_EQ(prt.prtnext(15), 1e40);
    EXPECT_EQ(run.tnext, 10.0);

    const auto e = echo();
    EXPECT_TRUE(test::has_line(e, interval_line("Output Interval, Restart data: ", "").substr(0, 49) +
                                      "at end of simulation period"));
    const auto l = log();
    EXPECT_TRUE(test::has_line(l, blanks(5) + "Indicies reset to   1   1   1"));
    EXPECT_TRUE(test::has_line(l, blanks(6) + "Indices of node    4   1   1 out of range"));
    for (const char* line : {"ASCII gnu plotfile written", "Printout formatted for 132 columns",
                             "Complete output written to Calc_log file and terminal screen",
                             "Vertically averaged values of P,H,T,Sw printed"}) {
        EXPECT_TRUE(test::has_line(l, blanks(10) + line)) << line;
    }
    // Again the sum of the codes: 1 + 1 + 2 + 1 from the first selection record, 1 + 1 + 3 from
    // the second and 1 + 2 from the third.
    EXPECT_TRUE(test::has_line(l, blanks(10) + "Number of Variable Arrays Selected to be Printed: 13"));
}

TEST_F(PrintoptTest, Ver2StepIntervalAndThenAPartialChange)
{
    ctl.ifmtver = 2;
    input({"-2 2 0 1 0 0 0", "1 1 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0", "1 0 0 0 1 0 0 0"});
    printopt(99);
    EXPECT_EQ(next_line(), "END OF PRINT RECORDS");
    const double s = -2.0;
    EXPECT_EQ(intervals(), (std::vector<double>{s, s, 0, 0, 0, 0, 0, 0, 0, 0, s, s, 0, 0, 1e40, 0, 0, s, 0, 0}));
    // Intervals of -2 schedule no time, so the period end is entered; the smallest scheduled time
    // left is the 1e40 of the restart data, which becomes tnext.
    EXPECT_EQ(prt.prtnext(1), 1e99);
    EXPECT_EQ(run.tnext, 1e40);
    EXPECT_TRUE(test::has_line(echo(), interval_line("Output Interval, Pressure:", "every     2th time step")));

    // Three items: the default, the plot type and the width; the rest stays.
    run.period_end = 5000.0;
    run.simtime = 1000.0;
    // The log is started afresh so that the check for missing text further down sees only what the
    // second call wrote.
    fio::close(unit_log);
    fio::open(unit_log, "Calc_log", fio::Status::Replace, fio::Action::Write);
    input({"100. 3 2"});
    printopt(-3);
    EXPECT_EQ(next_line(), "END OF PRINT RECORDS");
    const double d = 100.0;
    // The new default replaces -2 wherever an output was on; outputs at 0 stay off and the restart
    // data keeps its 1e40.
    EXPECT_EQ(intervals(), (std::vector<double>{d, d, 0, 0, 0, 0, 0, 0, 0, 0, d, d, 0, 0, 1e40, 0, 0, d, 0, 0}));
    EXPECT_EQ(prt.iplot, 3);
    EXPECT_EQ(prt.iprtwidth, 2);
    EXPECT_EQ(prt.iprtlev, 1);
    EXPECT_EQ(prt.prtsel(19), 1);
    // Ten intervals of 100 have passed at time 1000, so the eleventh is next. Output 3 is off and
    // waits for the period end at 5000.
    EXPECT_EQ(prt.prtnext(1), 1100.0);
    EXPECT_EQ(prt.prtnext(3), 5000.0);
    EXPECT_EQ(run.tnext, 1100.0);
    const auto l = log();
    EXPECT_TRUE(test::has_line(l, blanks(10) + "ASCII gnu plotfile written"));
    EXPECT_TRUE(test::has_line(l, blanks(10) + "Printout formatted for 159 columns"));
    EXPECT_FALSE(test::has_text(l, "output written to Calc_log"));
}

TEST_F(PrintoptTest, PartialChangeOfSevenItemsReadsTheTimeSeriesCells)
{
    ctl.ifmtver = 2;
    // The seventh item is the cell count, so two cell records follow. In the first, j = 2 lies
    // above ny = 1, and the cell comes back as 1 1 1.
    input({"5 0 0 0 0 0 2", "1 2 1", "3 1 1"});
    printopt(-7);
    EXPECT_EQ(next_line(), "END OF PRINT RECORDS");
    EXPECT_EQ(prt.prtint(20), 5.0);
    EXPECT_EQ(ts_cells(), (std::vector<int>{1, 1, 1, 3, 1, 1}));
}

TEST_F(PrintoptTest, DefaultIntervalOfZeroIsThePeriodEndWithoutConversion)
{
    ctl.ifmtver = 2;
    ctl.itunit = 2;
    // The period end is already in seconds. Multiplying it by the length of a year, as is done for
    // a default given in years, would put the outputs far beyond the end.
    for (double end : {1e99, 3.0e8}) {
        run.period_end = end;
        input({"0. 0 0 0 0 0 0", "1 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0 0 0"});
        printopt(99);
        EXPECT_EQ(prt.prtint_dflt, end);
        EXPECT_EQ(prt.prtint(1), end);
    }
    // A positive default in years is held in seconds.
    input({"2. 0 0 0 0 0 0", "1 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0 0 0"});
    printopt(99);
    EXPECT_EQ(prt.prtint(1), 2.0 * year);
}

TEST_F(PrintoptTest, OlderFormatTimeSeriesRefusals)
{
    ctl.ifmtver = 2;
    // An index below 1: refused, the cell not kept; the other cell stays.
    input({"1. 0 0 0 0 0 2", "0 1 1", "2 1 2", "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0 0 0"});
    printopt(99);
    EXPECT_EQ(next_line(), "END OF PRINT RECORDS");
    EXPECT_TRUE(run.errflag(127));
    EXPECT_EQ(ts_cells(), (std::vector<int>{2, 1, 2}));

    // More than twenty cells: refused, their records skipped.
    mesh.nz = 10;
    clear_errflags();
    std::vector<std::string> in = {"1. 0 0 0 0 0 25"};
    for (int c = 0; c < 25; ++c) {
        in.push_back("1 1 1");
    }
    // The four selection records come after the cells in this format, so they are read correctly
    // only if all 25 refused cells have been passed over.
    for (const char* r : {"0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0 0 0"}) {
        in.push_back(r);
    }
    input(in);
    printopt(99);
    EXPECT_EQ(next_line(), "END OF PRINT RECORDS");
    EXPECT_TRUE(run.errflag(127));
    EXPECT_EQ(prt.ntsloc, 0);
}

TEST_F(PrintoptTest, OlderFormatRefusesAStepCountBelowOneAndTakesAnyWidth)
{
    struct Case {
        const char* p1;
        double interval;
        int width;
        bool refused;
    };
    // The width on a line with a refused interval is still taken, 7 here. In the second case -1.5
    // is at least one step and is held with its fraction.
    for (const Case& c : {Case{"-0.5 0 7 0 0 0 0", 0.0, 7, true}, Case{"-1.5 0 -1 0 0 0 0", -1.5, -1, false}}) {
        SCOPED_TRACE(c.p1);
        clear_errflags();
        ctl.ifmtver = 2;
        input({c.p1, "1 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0 0 0"});
        printopt(99);
        EXPECT_EQ(next_line(), "END OF PRINT RECORDS");
        EXPECT_EQ(run.errflag(127), c.refused);
        EXPECT_EQ(prt.prtint(1), c.interval);
        EXPECT_EQ(prt.iprtwidth, c.width);
    }
    EXPECT_TRUE(test::has_line(log(), " *** ERROR, Invalid print interval ***"));
}

// Codes outside their lists are refused, naming the code and its line, and
// select nothing: their sum, counted in two digits, can no longer overflow.
TEST_F(PrintoptTest, OlderFormatSelectionsOutsideTheirListsAreRefused)
{
    ctl.ifmtver = 2;
    input({"1. 0 0 0 0 0 0", "9 9 9 9 9 9", "9 9 9 9 9 9", "9 9 9 9 9 9", "9 9 9 9 9 9 9 9"});
    printopt(99);
    EXPECT_EQ(next_line(), "END OF PRINT RECORDS");
    EXPECT_TRUE(run.errflag(127));
    // The records carry 26 codes, yet 28 selections are checked: the last two, for the
    // dimensionless numbers, have no code in this format and must be 0 too.
    EXPECT_EQ(selections(), std::vector<int>(nprtsel, 0));
    const auto l = log();
    // Each bad code gets a message of its own, 6 + 6 + 6 + 8 in the four records; reading does not
    // stop at the first.
    EXPECT_EQ(std::count(l.begin(), l.end(), " *** ERROR, Invalid print selection code ***"), 26);
    EXPECT_TRUE(test::has_line(l, blanks(6) + "Print selection 4 (saturation) = 9 is not one of 0, 1, 2, 3"));
    EXPECT_TRUE(test::has_line(l, blanks(6) + "Print selection 26 (rock compressibility) = 9 is not one of 0, 1"));
    EXPECT_TRUE(test::has_line(l, blanks(10) + "Number of Variable Arrays Selected to be Printed:  0"));

    clear_errflags();
    fio::close(unit_log);
    fio::open(unit_log, "Calc_log", fio::Status::Replace, fio::Action::Write);
    // The largest signed 32-bit value is refused for pressure, and the other 25 codes are valid.
    // The bad code stands in the second line of the file, the first after the record with the
    // default interval.
    input({"1. 0 0 0 0 0 0", "2147483647 1 1 3 1 1", "1 1 3 3 3 3", "1 1 3 3 3 3", "1 1 1 1 1 1 1 1"});
    printopt(99);
    EXPECT_TRUE(run.errflag(127));
    EXPECT_EQ(prt.prtsel(1), 0);
    EXPECT_EQ(prt.prtint(1), 0.0);
    EXPECT_TRUE(test::has_line(log(), blanks(6) + "Print selection 1 (pressure) = 2147483647 is not one of 0, 1"));
    EXPECT_TRUE(test::has_line(log(), blanks(6) + "file Dat.strip, line 2"));
    // The refused code counts as 0, so the four records add 7, 14, 14 and 8.
    EXPECT_TRUE(test::has_line(log(), blanks(10) + "Number of Variable Arrays Selected to be Printed: 43"));
}

TEST_F(PrintoptTest, Ver3PrintCodesOutsideTheirListsAreRefused)
{
    struct Case {
        int record;  // 1..5 of the print records R1..R5
        std::string line;
        std::string refusal;  // empty: accepted
    };
    // The same number can be valid for one output and refused for another: 20 is a potential code
    // but no porous-media code, and 2 is a saturation code but no dimensionless one.
    const std::vector<Case> cases = {
        {1, "0 0 0 1. 4", "Saturation print code = 4 is not one of 0, 1, 2, 3"},
        {2, "1. 2147483647 0 0 0 0", "Density print code = 2147483647 is not one of 0, 1, 10, 11"},
        {2, "0 0 1. 12 0 0", "Viscosity print code = 12 is not one of 0, 1, 10, 11"},
        {2, "0 0 0 0 1. 34", "Potential print code = 34 is not one of 0, 1, 2, 3, 10, 11, 12, 13, 20"},
        {3, "1. -1 0 0 0 0", "Velocity print code = -1 is not one of"},
        {3, "1. 33 1. 99 1. -5", ""},  // the codes of the flow tables are not used
        {4, "1. 20 0 0", "Porous-media properties print code = 20 is not one of 0, 1, 10, 11"},
        {5, "0 1. 11 0 0", ""},
        {5, "0 1. 2 0 0", "Dimensionless numbers print code = 2 is not one of 0, 1, 10, 11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Flags stay raised until cleared, so without this a refusal would carry over into the
        // cases that expect acceptance.
        clear_errflags();
        std::vector<std::string> in = {"0 0 0", "0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0", "0 0 0 0 0",
                                       "0 0 0 0"};
        in[static_cast<std::size_t>(c.record)] = c.line;
        fio::close(unit_log);
        fio::open(unit_log, "Calc_log", fio::Status::Replace, fio::Action::Write);
        input(in);
        printopt(99);
        EXPECT_EQ(next_line(), "END OF PRINT RECORDS");
        EXPECT_EQ(run.errflag(127), !c.refusal.empty());
        const auto l = log();
        if (c.refusal.empty()) {
            EXPECT_FALSE(test::has_text(l, "Invalid print selection code"));
        } else {
            EXPECT_TRUE(test::has_text(l, c.refusal));
            EXPECT_TRUE(test::has_line(l, blanks(6) + "file Dat.strip, line " + std::to_string(c.record + 1)));
        }
    }
    // A refused code selects nothing.
    EXPECT_EQ(prt.prtsel(27), 0);
    EXPECT_EQ(prt.prtsel(28), 0);
}

}  // namespace
}  // namespace vk
