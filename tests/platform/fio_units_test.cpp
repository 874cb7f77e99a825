// Numbered units: open status rules, close with delete, rewind and read
// back, backspace, unopened units, non-advancing reads.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fio.h"
#include "tests/support/text_lines.h"
#include "tests/support/tmpdir.h"

namespace vk {
namespace {

namespace fs = std::filesystem;

using test::file_text;
using test::put_file;

// The tests reuse short names such as "f" and "p" and rely on the base fixture's directory to keep
// their files apart.
class FioUnits : public test::TmpDirTest {};

TEST_F(FioUnits, OpenStatusRules)
{
    // Old requires an existing file, and the failed open leaves unit 20 unconnected, so the same
    // unit can be opened again below.
    EXPECT_NE(fio::open(20, "none", fio::Status::Old), 0);
    EXPECT_FALSE(fio::is_open(20));
    EXPECT_EQ(fio::open(20, "a", fio::Status::New), 0);
    EXPECT_TRUE(fio::exists("a"));
    fio::close(20);
    // New refuses a file that already exists, here the one left by the first open.
    EXPECT_NE(fio::open(20, "a", fio::Status::New), 0);
    EXPECT_EQ(fio::open(20, "a", fio::Status::Old), 0);
    fio::close(20);

    put_file("b", "old text\n");
    // Unknown takes the file as it is, with its text still readable, and further down creates one
    // that does not exist.
    EXPECT_EQ(fio::open(21, "b", fio::Status::Unknown), 0);
    std::string line;
    EXPECT_EQ(fio::read_line_stat(21, line), 0);
    EXPECT_EQ(line, "old text");
    fio::close(21);
    // Replace empties the file at the open itself: nothing is written before the close, and the
    // old text is gone.
    EXPECT_EQ(fio::open(21, "b", fio::Status::Replace), 0);
    fio::close(21);
    EXPECT_EQ(file_text("b"), "");
    EXPECT_EQ(fio::open(22, "fresh", fio::Status::Unknown), 0);
    EXPECT_TRUE(fio::exists("fresh"));
    // One file is connected to one unit at a time.
    EXPECT_NE(fio::open(23, "fresh", fio::Status::Old), 0);
    // Trailing blanks of a fixed-length name are not part of it.
    EXPECT_TRUE(fio::exists("fresh    "));
}

TEST_F(FioUnits, CloseKeepsOrDeletes)
{
    ASSERT_EQ(fio::open(20, "keep", fio::Status::Replace), 0);
    fio::write(20, "(A)", {"kept"});
    ASSERT_EQ(fio::open(21, "gone", fio::Status::Replace), 0);
    fio::write(21, "(A)", {"gone"});
    // The second argument says whether to keep the file: true leaves "keep" on disk, false removes
    // "gone" although a record was written to it.
    EXPECT_EQ(fio::close(20, true), 0);
    EXPECT_EQ(fio::close(21, false), 0);
    EXPECT_EQ(file_text("keep"), "kept\n");
    EXPECT_FALSE(fio::exists("gone"));
    EXPECT_FALSE(fio::is_open(20));
    EXPECT_EQ(fio::close(20), 0);  // an unconnected unit: nothing to do
}

TEST_F(FioUnits, WrittenFileRewoundReadsBack)
{
    // No action is given, and the test depends on the default allowing both the writes and the
    // reads after the rewind.
    ASSERT_EQ(fio::open(7, "Dat.strip", fio::Status::Replace), 0);
    fio::write(7, "(A)", {"TITLE one"});
    fio::write_list(7, {1, 2.5});
    fio::write(7, "(A)", {"last"});
    ASSERT_EQ(fio::rewind(7), 0);
    // The count of lines starts again with the rewind, so the 2 checked below covers only the
    // lines read back, not the three written.
    EXPECT_EQ(fio::line_number(7), 0);
    std::string line;
    fio::read_line(7, line);
    EXPECT_EQ(line, "TITLE one");
    int i = 0;
    double x = 0;
    // This read takes exactly the record made by write_list, which leaves "last" for the read
    // after it.
    fio::read_list(7, {i, x});
    EXPECT_EQ(i, 1);
    EXPECT_EQ(x, 2.5);
    EXPECT_EQ(fio::line_number(7), 2);
    fio::read_line(7, line);
    EXPECT_EQ(line, "last");
    EXPECT_LT(fio::read_line_stat(7, line), 0);
}

TEST_F(FioUnits, RewriteAfterRewindTruncates)
{
    put_file("f", "one\ntwo\nthree\n");
    ASSERT_EQ(fio::open(20, "f", fio::Status::Old), 0);
    // A write makes its record the last one of the file. At the start of a file of three lines it
    // therefore drops all of them, not just the first.
    fio::write(20, "(A)", {"new"});
    fio::close(20);
    EXPECT_EQ(file_text("f"), "new\n");
}

TEST_F(FioUnits, BackspaceStepsBackOneRecord)
{
    put_file("f", "first\nsecond\nthird");
    ASSERT_EQ(fio::open(20, "f", fio::Status::Old, fio::Action::Read), 0);
    std::string line;
    fio::read_line(20, line);
    fio::read_line(20, line);
    // Two lines are read, so one step back lands before "second", not before "first".
    EXPECT_EQ(fio::backspace(20), 0);
    fio::read_line(20, line);
    EXPECT_EQ(line, "second");
    fio::read_line(20, line);
    EXPECT_EQ(line, "third");  // a last line without a line end is a record
    EXPECT_EQ(fio::backspace(20), 0);
    fio::read_line(20, line);
    EXPECT_EQ(line, "third");
    // Three steps undo the three lines read and reach the start, so the fourth has nothing left to
    // step over and still has to return 0.
    EXPECT_EQ(fio::backspace(20), 0);
    EXPECT_EQ(fio::backspace(20), 0);
    EXPECT_EQ(fio::backspace(20), 0);
    EXPECT_EQ(fio::backspace(20), 0);  // at the start: stays there
    fio::read_line(20, line);
    EXPECT_EQ(line, "first");
}

TEST_F(FioUnits, NonAdvancingReadMeasuresLines)
{
    put_file("f", std::string(25, 'x') + "\n\n" + std::string(10, 'y') + "\n");
    ASSERT_EQ(fio::open(8, "f", fio::Status::Old, fio::Action::Read), 0);
    std::string chunk;
    int count = 0;
    // Adds up the pieces of one line and returns its length, or -1 at the end of the file. With
    // pieces of at most 10 characters, a line of 25 is counted as 10 + 10 + 5.
    auto measure = [&]() {
        int total = 0;
        for (;;) {
            const int st = fio::read_advance_no(8, 10, chunk, count);
            // The count is added before the status is looked at, because the call that reports the
            // end of the line can still deliver characters, such as the last 5 of 25.
            total += count;
            // The end of a line is tested ahead of the general negative test, so it can't be taken
            // for the end of the file whatever the sign of kEor.
            if (st == fio::kEor) {
                return total;
            }
            if (st < 0) {
                return -1;
            }
        }
    };
    EXPECT_EQ(measure(), 25);
    EXPECT_EQ(measure(), 0);
    EXPECT_EQ(measure(), 10);
    EXPECT_EQ(measure(), -1);
    // Stepping back re-reads the measured line whole.
    EXPECT_EQ(fio::backspace(8), 0);
    // Two steps from the end reach the empty second line, so the read that failed at the end of
    // the file does not count as a record to step over.
    EXPECT_EQ(fio::backspace(8), 0);
    std::string line;
    fio::read_line(8, line);
    EXPECT_EQ(line, "");
    fio::read_line(8, line);
    EXPECT_EQ(line, std::string(10, 'y'));
}

TEST_F(FioUnits, UnopenedUnitWritesFortFile)
{
    // The first write to a unit that was never opened connects it to a file named after its
    // number.
    fio::write(52, "(I3)", {7});
    fio::write_list(52, {"x"});
    EXPECT_TRUE(fio::is_open(52));
    EXPECT_EQ(fio::file_name(52), "fort.52");
    // The units are closed before the file is compared, so that no text is still held back in a
    // buffer.
    fio::close_all();
    EXPECT_EQ(file_text("fort.52"), "  7\n x\n");
}

TEST_F(FioUnits, ReadingAnUnconnectedUnitFails)
{
    std::string line;
    // Unlike a write, a read does not connect the unit, and it reports an error (positive) and not
    // the end of a file (negative).
    EXPECT_GT(fio::read_line_stat(40, line), 0);
    int i = 0;
    EXPECT_GT(fio::read_list_stat(40, {i}), 0);
}

TEST_F(FioUnits, BinaryRecordsAreFramedLittleEndian)
{
    ASSERT_EQ(fio::open(27, "Plot_scalar", fio::Status::Replace, fio::Action::Write, fio::Form::Unformatted), 0);
    const std::vector<double> row{1.0, -2.0};
    // The payload is 2 bytes of text, 4 of integer and 2 * 8 of reals, 22 in all, with nothing
    // between the items; the next record holds 4 + 4 = 8.
    EXPECT_EQ(fio::write_unformatted(27, {"ab", 3, row}), 0);
    EXPECT_EQ(fio::write_unformatted(27, {fio::Out::real4(1.5f), true}), 0);
    fio::close(27);
    const std::string b = file_text("Plot_scalar");
    // Builds the number from single bytes, so the check does not depend on the byte order of the
    // machine. The cast to unsigned char comes first, or a byte above 7F could be sign-extended
    // and spoil the higher bits.
    auto u32 = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(b[at])) |
               (static_cast<unsigned>(static_cast<unsigned char>(b[at + 1])) << 8) |
               (static_cast<unsigned>(static_cast<unsigned char>(b[at + 2])) << 16) |
               (static_cast<unsigned>(static_cast<unsigned char>(b[at + 3])) << 24);
    };
    // Each record carries its length in 4 bytes both before and after the payload, giving 30 + 16
    // = 46 bytes.
    ASSERT_EQ(b.size(), (4 + 22 + 4) + (4 + 8 + 4));
    EXPECT_EQ(u32(0), 22u);
    EXPECT_EQ(b.substr(4, 2), "ab");
    EXPECT_EQ(u32(6), 3u);
    // 1.0 as an 8-byte little-endian real: 00 00 00 00 00 00 F0 3F
    EXPECT_EQ(static_cast<unsigned char>(b[10 + 6]), 0xF0);
    EXPECT_EQ(static_cast<unsigned char>(b[10 + 7]), 0x3F);
    // The reals start at 4 + 2 + 4 = 10, so the second one is at 18 and its highest byte, with the
    // sign, at 25.
    EXPECT_EQ(static_cast<unsigned char>(b[18 + 7]), 0xC0);  // -2.0
    EXPECT_EQ(u32(26), 22u);
    EXPECT_EQ(u32(30), 8u);
    EXPECT_EQ(u32(34), 0x3FC00000u);  // 1.5f
    EXPECT_EQ(u32(38), 0xFFFFFFFFu);  // true as -1
    EXPECT_EQ(u32(42), 8u);
}

TEST_F(FioUnits, FormattedAndUnformattedDoNotMix)
{
    ASSERT_EQ(fio::open(27, "p", fio::Status::Replace, fio::Action::Write, fio::Form::Formatted), 0);
    // The form is fixed when the unit is opened; a binary record on a formatted unit is refused
    // through the status and does not stop the program.
    EXPECT_NE(fio::write_unformatted(27, {1}), 0);
}

TEST_F(FioUnits, BackspaceOverBinaryRecord)
{
    ASSERT_EQ(fio::open(27, "p", fio::Status::Replace, fio::Action::ReadWrite, fio::Form::Unformatted), 0);
    fio::write_unformatted(27, {1, 2});
    fio::write_unformatted(27, {3});
    // The step back covers a whole framed record, so the next write replaces the 3 instead of
    // following it. The file ends up with 16 + 12 = 28 bytes, where appending would give 40.
    EXPECT_EQ(fio::backspace(27), 0);
    fio::write_unformatted(27, {4});
    fio::close(27);
    EXPECT_EQ(file_text("p").size(), 16u + 12u);
}

TEST(FioStop, StopWritesItsMessageAndExits)
{
    // stop ends the process, so it runs in a child, and the number passed to it is expected back
    // as the exit code.
    EXPECT_EXIT(
        {
            std::freopen("/dev/null", "w", stdout);
            fio::stop("Simulation Completed", 3);
        },
        ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace vk

namespace vk {
namespace {

class FioTerminal : public test::TmpDirTest {};

// The dialogue of a run: a prompt on the terminal, the answer from the keyboard.
void dialogue()
{
    // The streams are redirected inside the child, so the test's own stdin and stdout stay as they
    // were.
    std::FILE* in = std::freopen("answers", "r", stdin);
    std::FILE* out = std::freopen("screen", "w", stdout);
    (void)in;
    (void)out;
    std::string a;
    std::string b;
    std::string c;
    fio::write_list(fio::iscreen, {"Enter name of input data file"});
    fio::read_line(fio::ikeybd, a);
    fio::write(fio::iscreen, "(A,A)", {"got:", a});
    fio::read_line(fio::ikeybd, b);
    // Only two answers are in the file, so this third read has to meet the end of the input.
    const int st = fio::read_line_stat(fio::ikeybd, c);
    // The exit code is 0 either way, so the result of the checks is carried by the message, which
    // the parent finds in "screen".
    fio::stop(b == "q" && st < 0 ? "Simulation aborted" : "wrong", 0);
}

TEST_F(FioTerminal, PromptThenAnswerLineByLine)
{
    put_file("answers", "  run1.dat\nq\n");
    EXPECT_EXIT(dialogue(), ::testing::ExitedWithCode(0), "");
    // The list-directed prompt starts with a blank, and the two blanks before run1.dat survive
    // both the read and the A descriptor.
    EXPECT_EQ(file_text("screen"), " Enter name of input data file\ngot:  run1.dat\nSimulation aborted\n");
}

TEST_F(FioTerminal, BadFormatOrMismatchedItemStopsWithReason)
{
    // Runs body in a child that has to exit with 2 and returns what it printed. The parameter is a
    // plain function pointer, so the lambdas passed in can't capture anything.
    auto run = [&](void (*body)()) {
        auto child = [body]() {
            std::FILE* out = std::freopen("screen", "w", stdout);
            (void)out;
            body();
        };
        EXPECT_EXIT(child(), ::testing::ExitedWithCode(2), "");
        return file_text("screen");
    };
    EXPECT_EQ(run([] { fio::write(fio::iscreen, "(I5", {1}); }),
              "Invalid format (I5: unbalanced parentheses: missing ')'\n");
    // The text item fits A, so the mismatch is found at item 2. The message is searched for, not
    // compared whole, so other output around it does not matter.
    const std::string m = run([] { fio::write(fio::iscreen, "(A,I5)", {"x", 2.5}); });
    EXPECT_NE(m.find("item 2 is a real value, which edit descriptor I cannot write"), std::string::npos) << m;
}

void write_then_stop()
{
    std::FILE* out = std::freopen("screen", "w", stdout);
    (void)out;
    fio::open(30, "Calc_log", fio::Status::Replace);
    fio::write(30, "(A)", {"last line"});
    // Unit 44 is never opened, so the exit has to cover units connected by a write as well as
    // those opened by name.
    fio::write(44, "(A)", {"unopened"});
    fio::stop("", 0);
}

TEST_F(FioTerminal, StopFlushesEveryUnit)
{
    EXPECT_EXIT(write_then_stop(), ::testing::ExitedWithCode(0), "");
    // The child closed neither unit, so these records can be on disk only if stopping wrote them
    // out.
    EXPECT_EQ(file_text("Calc_log"), "last line\n");
    EXPECT_EQ(file_text("fort.44"), "unopened\n");
    EXPECT_EQ(file_text("screen"), "");
}

}  // namespace
}  // namespace vk
