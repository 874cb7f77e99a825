// List-directed and formatted input: tricky records, the values read and the
// failure reported. The values read agree with the gfortran runtime.
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include "platform/fio.h"
#include "tests/support/text_lines.h"
#include "tests/support/tmpdir.h"

namespace vk {
namespace {

// No input text in the tables holds this number, so a slot that still has it after a read was left
// alone by that read.
constexpr double kUnset = -999.0;

// The status of a read against the kind expected: 0, the end of the input
// (negative) or an error (positive).
void expect_status(int st, int want)
{
    // Only the sign of a failure counts: the 201 and 202 in the case tables would pass for any
    // other positive status.
    if (want == 0) {
        EXPECT_EQ(st, 0) << fio::read_error_text();
    } else if (want < 0) {
        EXPECT_LT(st, 0);
    } else {
        EXPECT_GT(st, 0);
    }
}

struct ListCase {
    const char* name;
    const char* text;
    int status;  // 0, <0 end of file, >0 failure
    // An empty list means that the case checks the status alone.
    std::vector<double> want;  // the five reals after the read (kUnset: unchanged)
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ListCase; without it a failing case is printed as raw bytes.
void PrintTo(const ListCase& c, std::ostream* os)
{
    *os << c.name;
}

class ListRead : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListRead, ReadsFiveReals)
{
    const ListCase& c = GetParam();
    // The size is fixed before the read because it sets how many items the list has; the read
    // fills elements and is not expected to grow the vector.
    std::vector<double> v(5, kUnset);
    const int st = fio::read_list_text(c.text, {v});
    expect_status(st, c.status);
    // Cases such as "0*1 2 3 4 5" say nothing about what the items hold after the failure, so
    // their values are not compared.
    if (!c.want.empty()) {
        EXPECT_EQ(v, c.want);
    }
}

const double u = kUnset;

// The lambda makes each name part of a test name, so names must be unique and use only letters,
// digits and underscores. In "1 3* 5" the 3* skips three items and 5 lands in the fifth. In
// "1,\n,3 4 5" the line end after a comma adds no second null: the comma opening the next line
// makes item 2 the only one skipped. "4+2" is an exponent without its letter, 4e2 = 400. After a
// bad value the items before it keep what was read: "1 2 x 4 5" leaves 1, 2 and three untouched
// slots.
INSTANTIATE_TEST_SUITE_P(
    Records, ListRead,
    ::testing::Values(
        ListCase{"Blanks", "1 2 3 4 5", 0, {1, 2, 3, 4, 5}},
        ListCase{"Commas", "1,2,3,4,5", 0, {1, 2, 3, 4, 5}},
        ListCase{"CommasAndBlanks", " 1 , 2 ,3,  4 ,5 ,", 0, {1, 2, 3, 4, 5}},
        ListCase{"AcrossLines", "1 2\n\n3\n4 5 6 7", 0, {1, 2, 3, 4, 5}},
        ListCase{"Repeat", "2*1.5 3*-2", 0, {1.5, 1.5, -2, -2, -2}},
        ListCase{"RepeatLongerThanList", "7*4", 0, {4, 4, 4, 4, 4}},
        ListCase{"NullsByCommas", "1,,3, ,5", 0, {1, u, 3, u, 5}},
        ListCase{"LeadingComma", ",2 3 4 5", 0, {u, 2, 3, 4, 5}},
        ListCase{"RepeatedNulls", "1 3* 5", 0, {1, u, u, u, 5}},
        ListCase{"CommaAtLineEnd", "1,\n,3 4 5", 0, {1, u, 3, 4, 5}},
        ListCase{"SlashEndsRead", "1 2 / 3 4 5", 0, {1, 2, u, u, u}},
        ListCase{"SlashAfterComma", "1,2,/", 0, {1, 2, u, u, u}},
        ListCase{"ExponentForms", "1e3 2.5D-1 -3.E+2 .5 4+2", 0, {1000, 0.25, -300, 0.5, 400}},
        ListCase{"IntegersAsReals", "+1 -2 0 10 7", 0, {1, -2, 0, 10, 7}},
        ListCase{"BadValue", "1 2 x 4 5", 201, {1, 2, u, u, u}},
        ListCase{"BadRepeatCount", "0*1 2 3 4 5", 201, {}},
        ListCase{"QuotedIsNotANumber", "1 '2' 3 4 5", 201, {}},
        ListCase{"Overflow", "1 1e999 3 4 5", 201, {}},
        ListCase{"UnderflowIsZero", "1e-999 2 3 4 5", 0, {0, 2, 3, 4, 5}},
        ListCase{"EndOfInput", "1 2\n3", -1, {1, 2, 3, u, u}},
        ListCase{"EmptyText", "", -1, {u, u, u, u, u}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListReadTypes, LogicalsIntegersTexts)
{
    // Each logical starts as the opposite of what is expected, so an item that the read skips
    // makes the test fail.
    bool a = false, b = true, c = false, d = true;
    int i = 0, j = 0;
    std::string s, t, w;
    // One call fills items of four kinds, each parsed by the type of its variable. Logicals go by
    // the first letter after an optional point, so "fred" is false, and the doubled apostrophe in
    // 'it''s here' gives a single one.
    EXPECT_EQ(fio::read_list_text(".TRUE. .f T fred 12 -3 'it''s here' plain \"dq\"", {a, b, c, d, i, j, s, t, w}),
              0);
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(c);
    EXPECT_FALSE(d);
    EXPECT_EQ(i, 12);
    EXPECT_EQ(j, -3);
    EXPECT_EQ(s, "it's here");
    EXPECT_EQ(t, "plain");
    EXPECT_EQ(w, "dq");
}

TEST(ListReadTypes, BadIntegerAndLogicalAreReported)
{
    int i = 5;
    // A real number is refused for an integer item, not cut to 1, and the item keeps its old 5.
    EXPECT_GT(fio::read_list_text("1.5", {i}), 0);
    EXPECT_EQ(i, 5);
    EXPECT_NE(fio::read_error_text().find("item 1"), std::string::npos);
    // The digits are valid but the value is beyond a 32-bit int, so it has to be an error and not
    // wrap around.
    EXPECT_GT(fio::read_list_text("99999999999", {i}), 0);
    bool l = false;
    EXPECT_GT(fio::read_list_text("yes", {l}), 0);
    EXPECT_NE(fio::read_error_text().find("\"yes\" is not a logical"), std::string::npos);
}

class ListReadFile : public test::TmpDirTest {};

TEST_F(ListReadFile, EachReadStartsOnANewLine)
{
    test::put_file("in", "1 2 3 extra\n4\n5 6\n");
    ASSERT_EQ(fio::open(7, "in", fio::Status::Old, fio::Action::Read), 0);
    int a = 0, b = 0, c = 0;
    // Two items are satisfied by "1 2", so "3 extra" is never parsed and the word raises no error.
    fio::read_list(7, {a, b});
    fio::read_list(7, {c});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 4);  // the rest of the first line is not used
    EXPECT_EQ(fio::line_number(7), 2);
    fio::read_list(7, {});  // a read of nothing passes over one line
    // The empty read used up the line "5 6", so nothing is left and this read meets the end of the
    // file.
    EXPECT_LT(fio::read_list_stat(7, {a}), 0);
}

TEST_F(ListReadFile, BadValueStopsWithFileLineAndItem)
{
    test::put_file("Dat.strip", "1 2\n3 abc\n");
    ASSERT_EQ(fio::open(7, "Dat.strip", fio::Status::Old, fio::Action::Read), 0);
    double x[4];
    // EXPECT_EXIT runs the block in a child process, so neither the exit nor the redirected stdout
    // touches the test itself. It can match stderr only, which is why the message goes to a file
    // that is read afterwards.
    EXPECT_EXIT(
        {
            std::FILE* out = std::freopen("msg", "w", stdout);
            (void)out;
            fio::read_list(7, {x[0], x[1], x[2], x[3]});
        },
        ::testing::ExitedWithCode(2), "");
    EXPECT_EQ(test::file_text("msg"), "Read error: file Dat.strip, line 2, item 4: \"abc\" is not a real number\n");
}

TEST_F(ListReadFile, EndOfFileStopsWithFileAndLine)
{
    test::put_file("Dat.strip", "1 2\n");
    ASSERT_EQ(fio::open(7, "Dat.strip", fio::Status::Old, fio::Action::Read), 0);
    double x = 0, y = 0, z = 0;
    EXPECT_EXIT(
        {
            std::FILE* out = std::freopen("msg", "w", stdout);
            (void)out;
            fio::read_list(7, {x, y, z});
        },
        ::testing::ExitedWithCode(2), "");
    // The single line fills x and y; z is the third item, and the line named is the last one that
    // was read.
    EXPECT_EQ(test::file_text("msg"), "Read error: end of file Dat.strip after line 1, item 3 not read\n");
}

}  // namespace
}  // namespace vk

namespace vk {
namespace {

struct FmtCase {
    const char* name;
    const char* fmt;
    const char* text;
    int status;
    // All four values must be given even for a failing case, with u for the items not reached;
    // unlike in ListCase, an empty list does not skip the check.
    std::vector<double> want;  // four reals after the read
};

void PrintTo(const FmtCase& c, std::ostream* os)
{
    *os << c.name;
}

class FmtRead : public ::testing::TestWithParam<FmtCase> {};

TEST_P(FmtRead, ReadsFourReals)
{
    const FmtCase& c = GetParam();
    std::vector<double> v(4, kUnset);
    const int st = fio::read_fmt_text(c.text, c.fmt, {v});
    expect_status(st, c.status);
    // This must stop the test before the loop, which would otherwise index past the end of a
    // shorter want.
    ASSERT_EQ(v.size(), c.want.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Scaled decimals such as 0.015 may differ in the last bits from the literal, so this
        // comparison allows a few units in the last place.
        EXPECT_DOUBLE_EQ(v[i], c.want[i]) << "value " << i + 1;
    }
}

// Fields are cut by width first. "12345678 12345" under (F4.2,F4.1,2F3.0) splits into "1234",
// "5678", " 12" and "345"; without a point the last digits are decimals, giving 12.34 and 567.8.
// Blanks inside a field are dropped, so "  1 5  " under F7.2 is 15, or 0.15; under BZ they are
// zeros, 10500, or 105. The factor 2P divides by 100 only where no exponent is written: "  150"
// under F5.1 becomes 0.15, while "150e1" under F7.1 stays 150. A comma ends a numeric field before
// its width is used up.
INSTANTIATE_TEST_SUITE_P(
    Records, FmtRead,
    ::testing::Values(
        FmtCase{"Fields", "(4F8.2)", "    1.25   -2.5   100.0   1.5e2", 0, {1.25, -2.5, 100, 150}},
        FmtCase{"ImpliedDecimals", "(F4.2,F4.1,2F3.0)", "12345678 12345", 0, {12.34, 567.8, 12, 345}},
        FmtCase{"BlankFieldsReadAsZero", "(4F5.1)", "       2.5      ", 0, {0, 2.5, 0, 0}},
        FmtCase{"ShortLinePaddedWithBlanks", "(4F8.2)", "   1.5", 0, {1.5, 0, 0, 0}},
        FmtCase{"EmbeddedBlanksIgnored", "(F7.2,3F3.0)", "  1 5  1 2", 0, {0.15, 12, 0, 0}},
        FmtCase{"BlanksAsZerosUnderBZ", "(BZ,F7.2,3F3.0)", "  1 5  1 2", 0, {105, 102, 0, 0}},
        FmtCase{"ReversionOnNextLine", "(2F4.1)", "1.0 2.0 9.9\n3.0 4.0", 0, {1, 2, 3, 4}},
        FmtCase{"ReversionToLastGroup", "(F4.1,(F4.1))", "1.0 2.0\n3.0 9.9\n4.0", 0, {1, 2, 3, 4}},
        FmtCase{"RepeatedGroups", "(2(F3.1,1X))", "1.0 2.0\n3.0 4.0", 0, {1, 2, 3, 4}},
        FmtCase{"SlashStartsNextLine", "(F4.1/F4.1,F4.1/F4.1)", "1.0 9.9\n2.0 3.0\n4.0", 0, {1, 2, 3, 4}},
        FmtCase{"SkipAndTab", "(F3.0,2X,F3.0,T1,F1.0,TR1,F1.0)", "1. xx2. ", 0, {1, 2, 1, 0}},
        FmtCase{"ExponentForms", "(4E10.3)", "  1.5D+02    1.5+2     1.5e2   -25E-1", 0, {150, 150, 150, -0.0025}},
        FmtCase{"ScaleFactorWithoutExponent", "(2P,2F5.1,2F7.1)", "  150 1.5  150e1  1.5e1", 0,
                {0.15, 0.015, 150, 15}},
        FmtCase{"SignOrPointAloneIsZero", "(4F3.1)", " + - 1.", 0, {0, -0.1, 0, 0}},
        FmtCase{"BadValue", "(4F6.1)", "   1.0 1.2.3", 201, {1, u, u, u}},
        FmtCase{"ExponentWithoutDigits", "(F6.1)", "   12e", 201, {u, u, u, u}},
        FmtCase{"OverflowRefused", "(F6.1)", " 1e400", 201, {u, u, u, u}},
        FmtCase{"EndOfFileInReversion", "(F4.1)", "1.0\n2.0", -1, {1, 2, u, u}},
        FmtCase{"InvalidFormat", "(4F8.2", "1.0", 202, {u, u, u, u}},
        FmtCase{"AbsurdRepeatRefused", "(2000000F8.2)", "1.0", 202, {u, u, u, u}},
        FmtCase{"NoValueDescriptor", "(1X)", "1.0", 202, {u, u, u, u}},
        FmtCase{"CommaEndsANumericField", "(4F10.0)", "1.5,2.5,,-3", 0, {1.5, 2.5, 0, -3}},
        FmtCase{"CommaAtTheEndOfItsField", "(3F4.0,F3.0)", "1.5,2.5,3.5,7.", 0, {1.5, 2.5, 3.5, 7}},
        FmtCase{"NestedCountsBeyondTheBound", "(1000000(1000000(X)),F8.2)", "1.0", 202, {u, u, u, u}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FmtReadTypes, IntegersTextsLogicals)
{
    int i = 0, j = 0, k = 0;
    std::string a, b;
    bool l = false, m = true;
    // The widths cut the text into " 12", " -3", "  4", "abcd", one skipped blank, "efg", "  .T"
    // and " F"; moving a single character shifts every later field.
    EXPECT_EQ(fio::read_fmt_text(" 12 -3  4abcd efg  .T F", "(3I3,A4,1X,A3,L4,L2)", {i, j, k, a, b, l, m}), 0)
        << fio::read_error_text();
    EXPECT_EQ(i, 12);
    EXPECT_EQ(j, -3);
    EXPECT_EQ(k, 4);
    EXPECT_EQ(a, "abcd");
    EXPECT_EQ(b, "efg");
    EXPECT_TRUE(l);
    EXPECT_FALSE(m);
    EXPECT_GT(fio::read_fmt_text(" 1.5", "(I4)", {i}), 0);
    // The message quotes the whole field of four characters, with its leading blank.
    EXPECT_NE(fio::read_error_text().find("\" 1.5\" is not an integer"), std::string::npos);
    double x = 0;
    EXPECT_GT(fio::read_fmt_text("  12", "(I4)", {x}), 0);  // I cannot read a real item
}

class FmtReadFile : public test::TmpDirTest {};

TEST_F(FmtReadFile, ArrayRecordGoesOnOverLinesAndNextReadStartsAfter)
{
    // The first line of the file is itself the format for the lines after it, so the test reads it
    // as text before using it.
    test::put_file("Dat.strip", "(3F6.1)\n   1.0   2.0   3.0\n   4.0   5.0\n  99.0\n");
    ASSERT_EQ(fio::open(7, "Dat.strip", fio::Status::Old, fio::Action::Read), 0);
    std::string fmt;
    fio::read_line(7, fmt);
    ASSERT_EQ(fio::check_format(fmt), "");
    std::vector<double> v(5);
    // Three values fit on a line, so the format starts over on the next line for items 4 and 5.
    // The vector's size of five decides where the read ends.
    fio::read_fmt(7, fmt, {v});
    EXPECT_EQ(v, (std::vector<double>{1, 2, 3, 4, 5}));
    double last = 0;
    // The formatted read has used up the line it stopped on, so this one begins at 99.0 and the
    // two kinds of read can be mixed on one unit.
    fio::read_list(7, {last});
    EXPECT_EQ(last, 99.0);
}

TEST_F(FmtReadFile, BadFieldStopsWithFileLineAndItem)
{
    test::put_file("Dat.strip", "   1.0   x.0\n");
    ASSERT_EQ(fio::open(7, "Dat.strip", fio::Status::Old, fio::Action::Read), 0);
    double a = 0, b = 0;
    EXPECT_EXIT(
        {
            std::FILE* out = std::freopen("msg", "w", stdout);
            (void)out;
            fio::read_fmt(7, "(2F6.1)", {a, b});
        },
        ::testing::ExitedWithCode(2), "");
    // The second field spans columns 7 to 12, so its blanks belong to the quoted text.
    EXPECT_EQ(test::file_text("msg"), "Read error: file Dat.strip, line 1, item 2: \"   x.0\" is not a real number\n");
}

}  // namespace
}  // namespace vk
