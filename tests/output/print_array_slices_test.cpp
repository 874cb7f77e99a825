// The array printer: list blocks, vertical slices with their mask, the
// number forms of the print codes and the shape codes of face arrays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/bc.h"
#include "output/print_array_slices.h"
#include "tests/support/modules.h"
#include "tests/support/text_lines.h"
#include "tests/support/tmpdir.h"

namespace vk {
namespace {

// The fixture opens the file on this unit, and the printer and the read-back must be given the
// same one.
constexpr int kUnit = 11;

// Gives each test an empty file "out" in a temporary directory and resets the shared modules
// before and after, because the mesh a test makes is global state.
class PrintArraySlices : public test::TmpDirTest {
protected:
    void SetUp() override
    {
        TmpDirTest::SetUp();
        test::reset_modules();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test prints
        // to a unit that did not open.
        ASSERT_EQ(fio::open(kUnit, "out", fio::Status::Replace), 0);
    }
    void TearDown() override
    {
        test::reset_modules();
        TmpDirTest::TearDown();
    }
    std::vector<std::string> lines() { return test::file_lines("out", kUnit); }

    // Each value is its own index plus an offset, so a printed number tells which cell it came
    // from: with offset 0.25, cell 4 prints as 4.25.
    static Array1<double> cell_values(int n, double offset)
    {
        Array1<double> v(n);
        for (int i = 1; i <= n; ++i) {
            v(i) = i + offset;
        }
        return v;
    }
    // Rows of the mask are the positions within a slice, columns are the slices. The tests use 0
    // for a printed cell and -1 for a blank one.
    static Array2<int> mask_of(int np, int nj, int value)
    {
        Array2<int> m(np, nj);
        m.fill(value);
        return m;
    }
};

TEST_F(PrintArraySlices, TwoSlicesPrintTopRowFirstWithInactiveCellsBlank)
{
    ASSERT_TRUE(test::make_mesh(3, 2, 2));
    const Array1<double> v = cell_values(12, 0.25);
    Array2<int> mask = mask_of(6, 2, 0);
    // Slice 2 begins after the six cells of slice 1, so position 2 there is cell 8. Its 8.25 is
    // missing between 7.25 and 9.25 in the expected text, while the columns beside it keep their
    // places.
    mask(2, 2) = -1;  // cell (2, 1) of slice 2
    print_array_slices(2, v, mask, kUnit, 1.0, 12, 0);

    const std::string b60(60, ' ');
    const std::vector<std::string> want = {
        "",
        std::string(20, ' ') + "Vertical Slices",
        "",
        b60 + "J =  1",
        "",
        "           1           2           3",
        "  2        4.25        5.25        6.25",
        "  1        1.25        2.25        3.25",
        "",
        b60 + "J =  2",
        "",
        "           1           2           3",
        "  2       10.25       11.25       12.25",
        "  1        7.25                    9.25",
        "",
        "",
    };
    EXPECT_EQ(lines(), want);
}

TEST_F(PrintArraySlices, OneSliceHasNoSliceLinesAndFactorDivides)
{
    ASSERT_TRUE(test::make_mesh(2, 1, 1));
    Array1<double> v(2);
    v(1) = 300.0;
    // Divided by 100 this is 1e13, whose 14 digits and point do not fit a field of 12, so the
    // field fills with asterisks. The 300 beside it becomes 3.
    v(2) = 1.0e15;
    print_array_slices(2, v, mask_of(2, 1, 0), kUnit, 100.0, 10, 0);
    const std::vector<std::string> want = {
        "", "           1           2", "  1          3.************", "", ""};
    EXPECT_EQ(lines(), want);
}

TEST_F(PrintArraySlices, ListModePrintsBlocksOfTenWithTwoEmptyLinesBetween)
{
    ASSERT_TRUE(test::make_mesh(1, 1, 1));
    const Array1<double> v = cell_values(25, 0.0);
    // List mode is given a mask without any storage, so the printer must not index it there.
    Array2<int> unused;
    // The first argument 1 selects list mode and the last one is then the number of values: 25
    // values make blocks of 10, 10 and 5.
    print_array_slices(1, v, unused, kUnit, 1.0, 10, 25);
    auto header = [](int v, int e) {
        std::string s;
        for (int c = v; c <= e; ++c) {
            s += fio::format("(I12)", {c});
        }
        return s;
    };
    // The row starts with three blanks where a slice row has its row number; the header has no
    // such lead.
    auto values = [](int v, int e) {
        std::string s = "   ";
        for (int c = v; c <= e; ++c) {
            s += fio::format("(F12.0)", {static_cast<double>(c)});
        }
        return s;
    };
    const std::vector<std::string> want = {
        "", header(1, 10), values(1, 10), "", "",
        "", header(11, 20), values(11, 20), "", "",
        "", header(21, 25), values(21, 25), "", "",
    };
    EXPECT_EQ(lines(), want);
    // Checks the helper against literal text, since it builds the expected lines with the
    // project's own formatter and could share a mistake with the printer.
    EXPECT_EQ(values(21, 22), "            21.         22.");
}

TEST_F(PrintArraySlices, AllBlankSliceIsSkippedAndAllBlankBlockKeepsItsHeader)
{
    // Eleven columns are one more than a block holds, so each slice needs a second block for
    // column 11 alone.
    ASSERT_TRUE(test::make_mesh(11, 2, 1));
    const Array1<double> v = cell_values(22, 0.0);
    Array2<int> mask = mask_of(11, 2, -1);
    // Position 11 of slice 2 is cell 11 + 11 = 22, the only value in the expected text. Slice 1
    // leaves no trace, not even its "J =" line, but the empty first block of slice 2 still shows
    // its column numbers.
    mask(11, 2) = 0;  // slice 2: only column 11 printed
    print_array_slices(2, v, mask, kUnit, 1.0, 10, 0);
    const std::vector<std::string> got = lines();
    const std::string b60(60, ' ');
    const std::vector<std::string> want = {
        "",
        std::string(20, ' ') + "Vertical Slices",
        "",
        b60 + "J =  2",
        "",
        "           1           2           3           4           5           6           7"
        "           8           9          10",
        "",
        "",
        "",
        "          11",
        "  1         22.",
        "",
        "",
    };
    EXPECT_EQ(got, want);
}

TEST_F(PrintArraySlices, PrintCodesSelectTheNumberForm)
{
    ASSERT_TRUE(test::make_mesh(1, 1, 1));
    struct Case {
        int code;
        double value;
        const char* text;
    };
    // Codes 10 to 15 give fixed forms with 0 to 5 decimals. Codes 24 and 25 adapt to the size of
    // the value: 2.7 is shown with 4 or 5 significant digits and four trailing blanks, while very
    // large or small values switch to an exponent with 4 or 5 decimals.
    const Case cases[] = {
        {10, 2.7, "          3."},  {11, 2.7, "         2.7"}, {12, 2.7, "        2.70"},
        {13, 2.7, "       2.700"},  {14, 2.7, "      2.7000"}, {15, 2.7, "     2.70000"},
        {24, 2.7, "   2.700    "},  {25, 2.7, "  2.7000    "}, {24, 1.0e15, "  1.0000E+15"},
        {25, 1.0e-7, " 1.00000E-07"},
    };
    for (const Case& c : cases) {
        // The file is replaced for each case, so that the row is always at index 2, after an empty
        // line and the column numbers.
        fio::close(kUnit);
        ASSERT_EQ(fio::open(kUnit, "out", fio::Status::Replace), 0);
        Array1<double> v(1);
        v(1) = c.value;
        print_array_slices(2, v, mask_of(1, 1, 0), kUnit, 1.0, c.code, 0);
        const std::vector<std::string> got = lines();
        ASSERT_GE(got.size(), 3u);
        EXPECT_EQ(got[2], std::string("  1") + c.text) << "print code " << c.code;
    }
}

TEST_F(PrintArraySlices, ShapeCodesGiveTheFaceCounts)
{
    // The grid has 2 columns and 2 layers, so both kinds of faces number six, though there are
    // only four cells. Values and mask must be sized by faces, and only the shape code tells 3 by
    // 2 from 2 by 3.
    ASSERT_TRUE(test::make_mesh(2, 1, 2));
    // x-faces: 3 columns, 2 rows
    {
        const Array1<double> v = cell_values(6, 0.0);
        print_array_slices(2, v, mask_of(6, 1, 0), kUnit, 1.0, 10, 200);
        const std::vector<std::string> got = lines();
        ASSERT_EQ(got.size(), 6u);
        EXPECT_EQ(got[1], "           1           2           3");
        // The top row comes first, so it starts with value 4, after the three faces of row 1.
        EXPECT_EQ(got[2], "  2          4.          5.          6.");
    }
    // z-faces: 2 columns, 3 rows, the top face row first
    fio::close(kUnit);
    ASSERT_EQ(fio::open(kUnit, "out", fio::Status::Replace), 0);
    {
        const Array1<double> v = cell_values(6, 0.0);
        print_array_slices(2, v, mask_of(6, 1, 0), kUnit, 1.0, 10, 2);
        const std::vector<std::string> got = lines();
        // One line more than for the x-faces, because there are three rows instead of two.
        ASSERT_EQ(got.size(), 7u);
        EXPECT_EQ(got[2], "  3          5.          6.");
        EXPECT_EQ(got[4], "  1          1.          2.");
    }
}

}  // namespace
}  // namespace vk
