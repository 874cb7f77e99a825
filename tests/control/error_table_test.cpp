/*
 * Checks the table of numbered error texts and the report that prints the rows whose flags are
 * set. The report tests set flags in the shared run, let error_report write to the terminal and to
 * the log unit, and compare both outputs character by character. The log must be open before a
 * report that writes, and the fixture's report() closes it to read it back.
 */
#include "control/error_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/run.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "platform/fio.h"
#include "tests/support/capture.h"
#include "tests/support/tmpdir.h"

namespace vk {
namespace {

// Blanks fill the text up to n characters; a longer text would be cut there.
std::string pad(std::string s, std::size_t n = 120)
{
    s.resize(n, ' ');
    return s;
}

TEST(ErrorTable, HoldsOneRowPerNumberWithItsNumberFirst)
{
    std::set<int> numbers;
    for (const ErrorRow& r : error_rows()) {
        EXPECT_TRUE(numbers.insert(r.no).second) << r.no;
        // The blank after the number matters: without it a text starting with "10" would pass for
        // row 1.
        const std::string lead = std::to_string(r.no) + " ";
        EXPECT_EQ(r.text.substr(0, lead.size()), lead) << r.no;
        // The lookup must return the very row of the table, not an equal copy.
        EXPECT_EQ(error_row(r.no), &r);
    }
    EXPECT_EQ(numbers.size(), 150u);
    // Gaps in the numbering, then the numbers just outside it at either end.
    for (const int none : {18, 69, 92, 100, 115, 120, 139, 171, 0, 201}) {
        EXPECT_EQ(error_row(none), nullptr) << none;
        EXPECT_EQ(numbers.count(none), 0u) << none;
    }
    EXPECT_EQ(*numbers.rbegin(), 200);
}

// The spacing and spelling of these texts are part of the expected output, so tidying one in the
// table fails here.
TEST(ErrorTable, IrregularTextsStandAsTheyAre)
{
    EXPECT_EQ(error_row(1)->text, "1  - GDATA - Problem with node sequence numbers");
    EXPECT_EQ(error_row(28)->text,
              "28 - READARRY - Temperature for precipitation  flux data not at top boundary of mesh");
    EXPECT_EQ(error_row(35)->line2, "Sum of nodes of each type not equal to total  number in slice");
    EXPECT_EQ(error_row(70)->text, "70 - bndyT0 - Pressure outside of cubic spline table limits");
    EXPECT_EQ(error_row(73)->text, "73 - PRESBOIL -Error computing boiling point with depth profile.");
    EXPECT_EQ(error_row(75)->text, "75 - TBLOOKUP -Error computing average water and steam properties");
    EXPECT_EQ(error_row(125)->text, "125 - TIME_STEP_VK - Time step criterion flag is invalid: 0");
    EXPECT_EQ(error_row(172)->text,
              "172 - READARRY - Function no. 3 for temperature-depencence of specific heat is currently "
              "disabled. Please use an alternative function.");
    EXPECT_EQ(error_row(200)->text, "200 - DEALLOC_ARR - Deallocation error");
}

class ErrorReport : public test::TmpDirTest {
protected:
    // The flags and the file name are shared state that an earlier test may have left set.
    void SetUp() override
    {
        TmpDirTest::SetUp();
        clear_errflags();
        ctl.icfname.clear();
        ASSERT_EQ(fio::open(unit_log, "Calc_log", fio::Status::Replace, fio::Action::Write), 0);
    }
    void TearDown() override
    {
        clear_errflags();
        TmpDirTest::TearDown();
    }
    // Runs the report; returns the terminal output and leaves the log in log_.
    std::string report(int first = 1, int last = 200)
    {
        // The log is closed before it is read, so that all of its text is in the file. A second
        // report that is to write needs the unit opened again.
        const std::string out = test::terminal_output([&] { error_report(first, last); });
        fio::close(unit_log);
        log_ = test::file_text("Calc_log");
        return out;
    }
    std::string log_;
};

const std::string heading = "\n\n" + std::string(40, ' ') + "**** The Following Errors Were Detected ****\n";

TEST_F(ErrorReport, NothingAtAllWhenNoFlagIsSet)
{
    EXPECT_EQ(report(), "");
    EXPECT_EQ(log_, "");
}

TEST_F(ErrorReport, RowsInAscendingOrderHeadingInTheLogOnly)
{
    // Set out of order and one of them twice: the rows still come by number, each once.
    run.errflag(30) = true;
    run.errflag(21) = true;
    run.errflag(21) = true;
    const std::string lines =
        "     " + pad("21 - RD - A parameter is using ROCK type input which is not available") + "\n" +
        "     " + pad("30 - READARRY - Input temperature is outside of table limits") + "\n";
    EXPECT_EQ(report(), lines);
    EXPECT_EQ(log_, heading + lines);
}

TEST_F(ErrorReport, RowsOfMoreThanOneLine)
{
    // The name is 12 characters filled to 80 with blanks; the expected line ends right after the
    // name.
    ctl.icfname = "ic_press.dat" + std::string(68, ' ');
    for (const int k : {10, 35, 73, 74, 172}) {
        run.errflag(k) = true;
    }
    // Second lines held in the table are padded to 120 like the first ones, while the two extra
    // lines of row 10 are not. Row 74 is followed by an empty line, and the text of row 172 is cut
    // at 120 characters.
    const std::string lines =
        "     " + pad("10 - GDATA - Initial condition P & PHI should not be input from file") + "\n" +
        std::string(20, ' ') + "ic_press.dat\n" +
        std::string(10, ' ') + "because either BETA = 0 or start time = 0\n" +
        "     " + pad("35 - GDATA - Incorrect number of nodes in an x-z slice") + "\n" +
        std::string(10, ' ') + pad("Sum of nodes of each type not equal to total  number in slice") + "\n" +
        "     " + pad("73 - PRESBOIL -Error computing boiling point with depth profile.") + "\n" +
        std::string(10, ' ') + pad("Pressure at top greater than critical point.") + "\n" +
        "     " + pad("74 - TBLOOKUP -Error computing average water properties") + "\n" +
        "\n" +
        "     172 - READARRY - Function no. 3 for temperature-depencence of specific heat is currently "
        "disabled. Please use an alterna\n";
    EXPECT_EQ(report(), lines);
    EXPECT_EQ(log_, heading + lines);
    // The search starts before the final line end, so it finds the one that closes the line
    // before. The last line is then 5 blanks, 120 characters of text and its line end, 126 in all.
    const std::string last = lines.substr(lines.rfind('\n', lines.size() - 2) + 1);
    EXPECT_EQ(last.size(), 126u);  // 125 characters and the line end
}

// The range decides only whether anything is written; the rows come from the
// whole table.
TEST_F(ErrorReport, RangeGatesTheReportButNotItsRows)
{
    run.errflag(5) = true;
    EXPECT_EQ(report(10, 20), "");
    EXPECT_EQ(log_, "");

    // The first report closed the log, so it is opened afresh for the next one.
    ASSERT_EQ(fio::open(unit_log, "Calc_log", fio::Status::Replace, fio::Action::Write), 0);
    // Flag 15 lies within 10 to 20 and opens the gate; flag 5, still set, is then printed too.
    run.errflag(15) = true;
    const std::string lines = "     " + pad("5 - GFILES - Unable to locate velkorandi tables") + "\n" +
                              "     " + pad("15 - GETUNITS - Conversion factor error for array units") + "\n";
    EXPECT_EQ(report(10, 20), lines);
    EXPECT_EQ(log_, heading + lines);
    // A range with its first number above its last holds no flag, so nothing comes out although
    // two are set.
    EXPECT_EQ(report(20, 10), "");
}

}  // namespace
}  // namespace vk
