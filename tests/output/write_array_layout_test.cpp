// The array writer by layout code and printout width, and wrnew's conversion
// factor and its failures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/print_controls.h"
#include "output/write_array_layout.h"
#include "output/wrnew.h"
#include "tests/support/modules.h"
#include "tests/support/text_lines.h"
#include "tests/support/tmpdir.h"

namespace vk {
namespace {

constexpr int kUnit = 12;

// Each test begins with reset model data and with unit kUnit open for formatted writing to an
// empty "out". A test that needs another file form or a fresh file closes the unit and opens it
// again.
class WriteArrayLayout : public test::TmpDirTest {
protected:
    void SetUp() override
    {
        TmpDirTest::SetUp();
        test::reset_modules();
        prt.reset();
        ASSERT_EQ(fio::open(kUnit, "out", fio::Status::Replace), 0);
    }
    void TearDown() override
    {
        // The mesh and print controls are globals, so a grid or width left behind would carry over
        // into the next test.
        test::reset_modules();
        prt.reset();
        TmpDirTest::TearDown();
    }
    std::vector<std::string> lines() { return test::file_lines("out", kUnit); }

    // Values 1, 2, ... in cell order.
    static Array1<double> numbered()
    {
        // The length comes from mesh.nxyz, so make_mesh must have run first. Cells count along x,
        // then z, then y: n = i + nx*(k-1) + nx*nz*(j-1).
        Array1<double> v(mesh.nxyz);
        for (int n = 1; n <= mesh.nxyz; ++n) {
            v(n) = n;
        }
        return v;
    }
    // The G12.4 texts of the values a..b.
    static std::string g12(int a, int b)
    {
        std::string s;
        for (int n = a; n <= b; ++n) {
            // Each value is formatted by itself and takes 12 characters, so g12(1, 7) is a piece
            // of 84 characters that can stand alone or follow a row label.
            s += fio::format("(1P,G12.4)", {static_cast<double>(n)});
        }
        return s;
    }
};

// Slice headings are expected where the grid has ny = 2; the row tests with ny = 1 expect none.
const std::string kSlice1 = "          --- Slice   1 ---";
const std::string kSlice2 = "          --- Slice   2 ---";

// Full printout of a 2-slice grid of nx = 13, nz = 1 in each printout width:
// below, at and above the row limit of the width.
TEST_F(WriteArrayLayout, FullPrintoutRowFormFollowsTheWidth)
{
    // Thirteen values per row are one more than width 1 puts on a line, and they still fit on one
    // line at width 2.
    ASSERT_TRUE(test::make_mesh(13, 2, 1));
    const Array1<double> v = numbered();
    struct Case {
        int width;
        std::vector<std::string> slice1;
    };
    // Width 0 breaks after 7 values, giving 7 + 6, and width 1 after 12, giving 12 + 1. From width
    // 2 on, the row follows its label directly.
    const Case cases[] = {
        {0, {"++ Row  1 ++", g12(1, 7), g12(8, 13)}},
        {1, {"++ Row  1 ++", g12(1, 12), g12(13, 13)}},
        {2, {"Row  1 -> " + g12(1, 13)}},
        {3, {"Row  1 -> " + g12(1, 13)}},  // wider than 2: the widest layout, as in every printout
    };
    for (const Case& c : cases) {
        // Reopening with Replace empties the file, so lines() returns the output of the current
        // width alone.
        fio::close(kUnit);
        ASSERT_EQ(fio::open(kUnit, "out", fio::Status::Replace), 0);
        prt.iprtwidth = c.width;
        write_array_layout(kUnit, v, 1);
        const std::vector<std::string> got = lines();
        std::vector<std::string> want = {"", kSlice1};
        want.insert(want.end(), c.slice1.begin(), c.slice1.end());
        want.push_back("");
        want.push_back(kSlice2);
        // The comparison below takes want.size() lines from got, so a shorter file must stop the
        // test first.
        ASSERT_GE(got.size(), want.size()) << "width " << c.width;
        // The comparison ends at the heading of slice 2; the rows under it are not checked.
        EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + static_cast<long>(want.size())), want)
            << "width " << c.width;
    }
}

TEST_F(WriteArrayLayout, RowsAtTheLimitGetALineOfTheirOwn)
{
    // Seven values fill a whole line, which pushes the label onto a line of its own; with six, as
    // in the next test, label and values share one. Row 2 holds cells 8 to 14 and is printed
    // first.
    ASSERT_TRUE(test::make_mesh(7, 1, 2));
    write_array_layout(kUnit, numbered(), 1);
    const std::vector<std::string> want = {"", "++ Row  2 ++", g12(8, 14), "++ Row  1 ++", g12(1, 7)};
    EXPECT_EQ(lines(), want);
}

TEST_F(WriteArrayLayout, ShortRowsStandOnOneLineTopRowFirst)
{
    ASSERT_TRUE(test::make_mesh(6, 1, 2));
    write_array_layout(kUnit, numbered(), 0);  // code 0 counts as 1
    const std::vector<std::string> want = {"", "Row  2 -> " + g12(7, 12), "Row  1 -> " + g12(1, 6)};
    EXPECT_EQ(lines(), want);
}

TEST_F(WriteArrayLayout, CompactLayoutsOfUniformInput)
{
    ASSERT_TRUE(test::make_mesh(2, 2, 2));
    // The values are deliberately not uniform, which shows the cell that stands for its group:
    // cell 1 for the grid, the first cell of each row (3 and 1 in slice 1), and the lowest row's
    // cell of each column (1 and 2).
    const Array1<double> v = numbered();
    write_array_layout(kUnit, v, 2);
    write_array_layout(kUnit, v, 3);
    write_array_layout(kUnit, v, 4);
    const std::vector<std::string> want = {
        "          Uniform Value:    1.000    ",
        "               Each Row Has Uniform Values",
        kSlice1,
        "Row   2 ->   3.000    ",
        "Row   1 ->   1.000    ",
        "               Each Row Has Uniform Values",
        kSlice2,
        "Row   2 ->   7.000    ",
        "Row   1 ->   5.000    ",
        "               Each Column has Uniform Values",
        kSlice1,
        "Column   1 ->   1.000    ",
        "Column   2 ->   2.000    ",
        "               Each Column has Uniform Values",
        kSlice2,
        "Column   1 ->   5.000    ",
        "Column   2 ->   6.000    ",
    };
    EXPECT_EQ(lines(), want);
}

TEST_F(WriteArrayLayout, TextPlotRowsInTheirOrder)
{
    ASSERT_TRUE(test::make_mesh(2, 2, 2));
    const Array1<double> v = numbered();
    auto e11 = [](double a, double b) { return fio::format("(1P,2E11.3)", {a, b}); };
    write_array_layout(kUnit, v, 53);  // j outer, k inner
    write_array_layout(kUnit, v, 55);  // k outer, j inner
    // Each line is one x-row. Code 53 follows cell order; code 55 goes through both slices at k =
    // 1, cells 1-2 and 5-6, before moving to k = 2.
    const std::vector<std::string> want = {
        e11(1, 2), e11(3, 4), e11(5, 6), e11(7, 8),
        e11(1, 2), e11(5, 6), e11(3, 4), e11(7, 8),
    };
    EXPECT_EQ(lines(), want);
}

TEST_F(WriteArrayLayout, BinaryIdlRecordsRunLayerOuter)
{
    ASSERT_TRUE(test::make_mesh(3, 2, 4));
    // SetUp opened the unit for formatted text, so it has to be closed before it can be opened as
    // unformatted.
    fio::close(kUnit);
    ASSERT_EQ(fio::open(kUnit, "bin", fio::Status::Replace, fio::Action::Write, fio::Form::Unformatted), 0);
    write_array_layout(kUnit, numbered(), 54);
    fio::close(kUnit);
    const std::string bytes = test::file_text("bin");
    // There are ny*nz = 8 records. Each holds nx = 3 doubles, 24 bytes, between two 4-byte length
    // markers, 32 bytes together.
    ASSERT_EQ(bytes.size(), 8u * (4 + 24 + 4));
    std::vector<double> first;  // first value of each record
    for (int r = 0; r < 8; ++r) {
        double d = 0.0;
        // The offset skips the r earlier records and the leading marker. memcpy is used because
        // the position inside the string need not be aligned for a double.
        std::memcpy(&d, bytes.data() + r * 32 + 4, sizeof d);
        first.push_back(d);
    }
    // (k, j) = (1,1), (1,2), (2,1), (2,2), ...: cells 1, 13, 4, 16, 7, 19, 10, 22
    EXPECT_EQ(first, (std::vector<double>{1, 13, 4, 16, 7, 19, 10, 22}));
}

TEST_F(WriteArrayLayout, WrnewDividesByTheFactor)
{
    ASSERT_TRUE(test::make_mesh(1, 1, 1));
    Array1<double> v(1);
    v(1) = 250.0;
    double factor = 100.0;
    wrnew(kUnit, v, 2, factor);
    EXPECT_EQ(lines(), (std::vector<std::string>{"          Uniform Value:    2.500    "}));
    EXPECT_FALSE(run.errflag(122));
}

TEST_F(WriteArrayLayout, WrnewZeroFactorIsReportedOnceAndReplacedByOne)
{
    ASSERT_TRUE(test::make_mesh(1, 1, 1));
    Array1<double> v(1);
    v(1) = 250.0;
    double factor = 0.0;
    testing::internal::CaptureStdout();
    wrnew(kUnit, v, 2, factor);
    // The first call has already set the caller's factor to 1, so this one finds a valid factor
    // and adds no second message.
    wrnew(kUnit, v, 2, factor);
    // Screen output is buffered by fio and must be flushed before the capture is read.
    fio::flush(fio::iscreen);
    const std::string screen = testing::internal::GetCapturedStdout();
    EXPECT_EQ(screen, "Error in WRNEW: Conversion factor = 0\n");
    EXPECT_TRUE(run.errflag(122));
    EXPECT_EQ(factor, 1.0);
    const std::string line = "          Uniform Value:    250.0    ";
    EXPECT_EQ(lines(), (std::vector<std::string>{line, line}));
}

TEST_F(WriteArrayLayout, WrnewAllocationFailureWritesNothing)
{
    ASSERT_TRUE(test::make_mesh(1, 1, 1));
    Array1<double> v(1);
    double factor = 1.0;
    testing::internal::CaptureStdout();
    // Arming comes after the mesh and v have been allocated, so the failure falls on the first
    // allocation inside wrnew.
    alloc_test::arm(1);
    wrnew(kUnit, v, 2, factor);
    fio::flush(fio::iscreen);
    const std::string screen = testing::internal::GetCapturedStdout();
    EXPECT_NE(screen.find("ARRAY ALLOCATION FAILED: wrnew"), std::string::npos);
    EXPECT_TRUE(run.errflag(176));
    EXPECT_TRUE(lines().empty());
}

}  // namespace
}  // namespace vk
