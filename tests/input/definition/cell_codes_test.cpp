// Decoding of the slice records into boundary codes, rock types and node
// numbers for both solvers, the node lists, the echo and the input errors.
#include "tests/input/definition/cell_codes_fixture.h"

#include "model/bc.h"
#include "model/mesh.h"
#include "model/parameters.h"

namespace vk {
namespace {

using test::Rows;

// Feeds short slice texts to read_cell_codes() and compares the arrays, counters, flags and
// printed text it leaves behind. A case first calls grid(), which sets format version and solver
// and allocates the arrays, and then read(), which writes the text to the strip file and keeps the
// terminal output in screen. Cells are stored bottom row first at index i + nx*(k-1), while rows()
// and iact_rows() return the top row first, so an expected table looks like the slice seen from
// the side. An input error can still leave read() returning true, so the flags need their own
// check.
class CellCodes : public test::CellCodesFixture {};

// Top row 1 1 1, bottom row -35 2 0 (VER3, nx 3 > nz 2).
const char* const kTopSlice = "TOP\n1 1 1\n-35 2 0\n";

// A negative code splits into tens and units: -35 gives boundary code 30 and rock type 5. A
// positive code such as 2 is an ordinary cell of that rock type, and 0 is an inactive cell, stored
// as boundary code -1.
TEST_F(CellCodes, Ver3TopSliceDecodesCodesAndNumbersColumnsForTheSliceSolver)
{
    grid(3, 1, 2, 3, 1);
    ASSERT_TRUE(read(kTopSlice));
    EXPECT_EQ(rows(bc.ibc, 1), (Rows{{0, 0, 0}, {30, 0, -1}}));
    std::vector<int> rock = list_of(parameters.irock, 6);
    EXPECT_EQ(rock, (std::vector<int>{5, 2, 0, 1, 1, 1}));
    // column by column because nz < nx
    EXPECT_EQ(rows(mesh.nodeseq, 1), (Rows{{2, 4, 5}, {1, 3, 0}}));
    EXPECT_EQ(mesh.nnode_slice(1), 5);
    EXPECT_EQ(ctl.nseep, 1);
    EXPECT_EQ(ctl.nsppres, 0);
    EXPECT_EQ(ctl.newfmt, 2);
    // The list holds cell indices, not node numbers; cell 3, the inactive one, is left out.
    EXPECT_EQ(list_of(mesh.nodelist, mesh.nnodelist), (std::vector<int>{1, 2, 4, 5, 6}));
    EXPECT_EQ(mesh.nsolve, 5);
    EXPECT_EQ(mesh.nact, 0);
    EXPECT_EQ(list_of(mesh.iact, 6), (std::vector<int>(6, 0)));
    // node m at (i, k): 1 (1,1), 2 (1,2), 3 (2,1), 4 (2,2), 5 (3,2)
    std::vector<int> ik;
    for (int p = 1; p <= 10; ++p) {
        ik.push_back(mesh.nodeik(p, 1));
    }
    EXPECT_EQ(ik, (std::vector<int>{1, 1, 1, 2, 2, 1, 2, 2, 3, 2}));
    EXPECT_FALSE(any_errflag());
}

// The values are read as one run across line ends, so the break after the second value has no
// meaning and the first nx values form row k = 1. The keyword may be in lower case with more words
// after it.
TEST_F(CellCodes, BottomSliceIsReadBottomRowFirstInOneRead)
{
    grid(3, 1, 2, 3, 1);
    ASSERT_TRUE(read("bottom layer first\n-35 2\n0 1 1 1\n"));
    EXPECT_EQ(rows(bc.ibc, 1), (Rows{{0, 0, 0}, {30, 0, -1}}));
    EXPECT_EQ(rows(mesh.nodeseq, 1), (Rows{{2, 4, 5}, {1, 3, 0}}));
    EXPECT_FALSE(any_errflag());
}

// With isolver 2 the numbers run along the rows from the bottom even though nz < nx, where the
// slice solver goes up the columns.
TEST_F(CellCodes, WholeGridSolverNumbersRowsAndGivesActiveCellNumbers)
{
    grid(3, 1, 2, 3, 2);
    ASSERT_TRUE(read(kTopSlice));
    EXPECT_EQ(rows(mesh.nodeseq, 1), (Rows{{3, 4, 5}, {1, 2, 0}}));
    EXPECT_EQ(iact_rows(1), (Rows{{3, 4, 5}, {1, 2, 0}}));
    EXPECT_EQ(mesh.nact, 5);
    EXPECT_EQ(mesh.nsolve, 5);
    EXPECT_EQ(mesh.nnodelist, 5);
}

// nz >= nx, a constant-value cell (-4) and an inactive cell (0): rows top
// down 1 1 / -4 1 / 1 0.
const char* const kTallSlice = "TOP\n1 1\n-4 1\n1 0\n";

TEST_F(CellCodes, ConstantValueCellIsUnnumberedForTheSliceSolverAndListedLast)
{
    grid(2, 1, 3, 3, 1);
    ASSERT_TRUE(read(kTallSlice));
    EXPECT_EQ(rows(bc.ibc, 1), (Rows{{0, 0}, {11, 0}, {0, -1}}));
    // row by row because nz >= nx; the constant-value cell keeps -1
    EXPECT_EQ(rows(mesh.nodeseq, 1), (Rows{{3, 4}, {-1, 2}, {1, 0}}));
    EXPECT_EQ(parameters.irock(3), 4);
    EXPECT_EQ(mesh.nnode_slice(1), 4);
    // Cell 3 follows the cells to be solved, so the first nsolve entries are the unknowns and the
    // rest, up to nnodelist, are constant-value cells.
    EXPECT_EQ(list_of(mesh.nodelist, mesh.nnodelist), (std::vector<int>{1, 4, 5, 6, 3}));
    EXPECT_EQ(mesh.nsolve, 4);
    EXPECT_EQ(mesh.nnodelist, 5);
}

TEST_F(CellCodes, ConstantValueCellIsNumberedForTheWholeGridSolver)
{
    grid(2, 1, 3, 3, 2);
    ASSERT_TRUE(read(kTallSlice));
    EXPECT_EQ(rows(mesh.nodeseq, 1), (Rows{{4, 5}, {2, 3}, {1, 0}}));
    EXPECT_EQ(iact_rows(1), (Rows{{4, 5}, {2, 3}, {1, 0}}));
    EXPECT_EQ(mesh.nact, 5);
    EXPECT_EQ(list_of(mesh.nodelist, mesh.nnodelist), (std::vector<int>{1, 3, 4, 5, 6}));
    EXPECT_EQ(mesh.nsolve, 5);
    // The count per slice leaves out the constant-value cell even here, so it is one less than
    // nsolve and nact.
    EXPECT_EQ(mesh.nnode_slice(1), 4);
    EXPECT_FALSE(any_errflag());
}

// The divisor between boundary digit and rock type depends on isubver: 10 for 0, 1000 for 2. So
// -3012 is first 301 with rock type 2, no known boundary code and therefore inactive, and then 3
// with rock type 12, a seepage cell.
TEST_F(CellCodes, CodeTableWithBothMultipliers)
{
    struct Case {
        int isubver;
        int code;
        int ibc;
        int rock;
    };
    // The last entry is the smallest int, whose absolute value does not fit an int; its last digit
    // 8 must still come out as the rock type.
    const Case cases[] = {
        {0, 23, 0, 3},     {0, -12, 10, 2},  {0, -35, 30, 5},  {0, -53, 50, 3},   {0, -7, 11, 7},
        {0, -25, -1, 5},   {0, 0, -1, 0},    {0, -3012, -1, 2}, {2, -3012, 30, 12}, {2, -1999, 10, 999},
        {2, -999, 11, 999}, {2, 5, 0, 5},     {0, -2147483647 - 1, -1, 8},
    };
    for (const Case& c : cases) {
        fresh();
        grid(1, 1, 1, 3, 1, c.isubver);
        ASSERT_TRUE(read("TOP\n" + std::to_string(c.code) + "\n"));
        EXPECT_EQ(bc.ibc(1, 1), c.ibc) << "code " << c.code;
        EXPECT_EQ(parameters.irock(1), c.rock) << "code " << c.code;
        EXPECT_EQ(ctl.nsppres, c.ibc == 10 ? 1 : 0);
        EXPECT_EQ(ctl.nseep, c.ibc == 30 || c.ibc == 50 ? 1 : 0);
    }
}

// Neither the counters nor the active cell numbers restart at the second slice: its two cells go
// on with 3 and 4.
TEST_F(CellCodes, SeepageCountRunsOverAllSlices)
{
    grid(2, 2, 1, 3, 2);
    ASSERT_TRUE(read("TOP\n-31 -51\nTOP\n1 -11\n"));
    EXPECT_EQ(ctl.nseep, 2);
    EXPECT_EQ(ctl.nsppres, 1);
    EXPECT_EQ(iact_rows(2), (Rows{{3, 4}}));
    EXPECT_EQ(mesh.nact, 4);
}

TEST_F(CellCodes, EchoOfNodeNumbersAndBoundaryCodes)
{
    grid(3, 1, 2, 3, 1);
    ASSERT_TRUE(read(kTopSlice));
    const std::vector<std::string> want = {
        "",
        "       Node Numbers for SLICE   1",
        "           5 Active Nodes;   0 Constant Value Nodes (-1);   1 Inactive Nodes (0)",
        "",
        "Column (I)->  1    2    3",
        " ",
        "Row  2 ->     2    4    5",
        "Row  1 ->     1    3    0",
        "",
        "       Boundary Condition Index Numbers for SLICE   1",
        "           0 Constant Value P & H & T Nodes (11);   0 Specified P, associated H and T Nodes (10);",
        "           1 Seepage Surface Nodes (30 or 50);   1 Inactive External Nodes (-1)",
        "",
        "Column (I)->  1    2    3",
        " ",
        "Row  2 ->     0    0    0",
        "Row  1 ->    30    0   -1",
    };
    EXPECT_EQ(echo(), want);
}

// Constant-value cells have numbers of their own for this solver, so the heading drops the (-1)
// mark that the slice solver's echo carries.
TEST_F(CellCodes, EchoOfTheWholeGridSolverShowsActiveCellNumbers)
{
    grid(3, 1, 2, 3, 2);
    prt.iprtwidth = 1;
    ASSERT_TRUE(read(kTopSlice));
    const std::vector<std::string> got = echo();
    ASSERT_GE(got.size(), 8u);
    EXPECT_EQ(got[2], "           5 Active Nodes;   0 Constant Value Nodes;   1 Inactive Nodes (0)");
    EXPECT_EQ(got[6], "Row  2 ->     3    4    5");
    EXPECT_EQ(got[7], "Row  1 ->     1    2    0");
}

// Thirty columns exceed even the longest line of 29 values, so each width has to wrap. Width 3
// prints like 2 and -1 like 0. For width 0 a row line has 10 + 5*14 = 80 characters.
TEST_F(CellCodes, EchoRowsWrapByPrintoutWidth)
{
    struct Case {
        int width;
        std::size_t first;  // values on the first row line after the row number
    };
    const Case cases[] = {{0, 14}, {1, 24}, {2, 29}, {3, 29}, {-1, 14}};
    for (const Case& c : cases) {
        fresh();
        grid(30, 1, 1, 3, 1);
        prt.iprtwidth = c.width;
        std::string codes = "TOP\n";
        for (int i = 1; i <= 30; ++i) {
            codes += "1 ";
        }
        ASSERT_TRUE(read(codes + "\n"));
        const std::vector<std::string> got = echo();
        ASSERT_GE(got.size(), 8u);
        // "Column (I)->" + i3 + (first-1)*I5 on the first column line
        EXPECT_EQ(got[4].size(), 12 + 3 + 5 * (c.first - 1)) << "width " << c.width;
        std::size_t row = 0;
        // The column heading takes three lines at 14 values and two at 24 or 29, so the row line
        // has to be searched for.
        while (row < got.size() && got[row].rfind("Row  1 -> ", 0) != 0) {
            ++row;
        }
        ASSERT_LT(row, got.size());
        EXPECT_EQ(got[row].size(), 10 + 5 * c.first) << "width " << c.width;
        EXPECT_EQ(got[row + 1].substr(0, 12), std::string(12, ' ')) << "width " << c.width;
    }
}

// An unknown keyword does not stop the reading: the values are taken bottom row first, as after
// BOTTOM, and the flag alone marks the error.
TEST_F(CellCodes, MissingKeywordIsError66AndTheLineIsConsumed)
{
    grid(3, 1, 2, 3, 1);
    ASSERT_TRUE(read("MIDDLE\n-35 2 0 1 1 1\n"));
    EXPECT_TRUE(run.errflag(66));
    EXPECT_NE(screen.find("SLICE Input requires TOP or BOTTOM keyword"), std::string::npos);
    EXPECT_NE(log().find("SLICE Input requires TOP or BOTTOM keyword"), std::string::npos);
    EXPECT_EQ(rows(bc.ibc, 1), (Rows{{0, 0, 0}, {30, 0, -1}}));
}

// Codes 10 and -30 both end in 0. The third cell has rock type 0 as well but is inactive, so the
// message counts 2 cells, not 3.
TEST_F(CellCodes, RockTypeZeroOfACellInTheComputationIsAnInputError)
{
    grid(3, 1, 1, 3, 1);
    ASSERT_TRUE(read("TOP\n10 -30 0\n"));
    EXPECT_TRUE(run.errflag(24));
    EXPECT_NE(screen.find("rock type 0"), std::string::npos);
    EXPECT_NE(log().find("2 such cells, the first at I,J,K =    1,    1,    1"), std::string::npos);
}

// The tens digit 2 of -20 is no boundary code, so that cell is inactive like the one with code 0.
TEST_F(CellCodes, InactiveCellsOfRockTypeZeroAreNoError)
{
    grid(3, 1, 1, 3, 1);
    ASSERT_TRUE(read("TOP\n0 -20 1\n"));
    EXPECT_FALSE(any_errflag());
}

// ---- the older layouts

TEST_F(CellCodes, Ver2ConstantValueLinesMarkInactiveCellsBySide)
{
    grid(3, 1, 2, 2, 1);
    // header: layout 1, 4 active, 1 inactive, 1 constant value; cell (2,1)
    // constant, the cells to its left inactive
    ASSERT_TRUE(read("1 4 1 1\n2 1 -1\n"));
    EXPECT_EQ(ctl.newfmt, 1);
    EXPECT_EQ(rows(bc.ibc, 1), (Rows{{0, 0, 0}, {-1, 11, 0}}));
    EXPECT_EQ(rows(mesh.nodeseq, 1), (Rows{{1, 2, 4}, {0, -1, 3}}));
    EXPECT_EQ(mesh.nnode_slice(1), 4);
    EXPECT_FALSE(any_errflag());
}

// By the index formula, i = 4 and k = 1 would land on cell 4, the first of the upper row. The
// table of zeros shows that no other cell was marked instead.
TEST_F(CellCodes, Ver2ConstantValueCellOutsideTheGridIsRefused)
{
    grid(3, 1, 2, 2, 1);
    ASSERT_TRUE(read("1 5 0 1\n4 1 1\n"));
    EXPECT_TRUE(run.errflag(35));
    EXPECT_NE(screen.find("Constant-value cell outside the grid"), std::string::npos);
    EXPECT_EQ(rows(bc.ibc, 1), (Rows{{0, 0, 0}, {0, 0, 0}}));
}

// Layout 0 gives node numbers bottom row first, and the boundary codes follow from them: 0 becomes
// -1 and -1 becomes 11.
TEST_F(CellCodes, Ver2NodeNumbersAreTakenAsRead)
{
    grid(3, 1, 2, 2, 1);
    ASSERT_TRUE(read("0 4 1 1\n1 0 -1 2 3 4\n"));
    EXPECT_EQ(ctl.newfmt, 0);
    EXPECT_EQ(rows(mesh.nodeseq, 1), (Rows{{2, 3, 4}, {1, 0, -1}}));
    EXPECT_EQ(rows(bc.ibc, 1), (Rows{{0, 0, 0}, {0, -1, 11}}));
    EXPECT_EQ(list_of(mesh.nodelist, mesh.nnodelist), (std::vector<int>{1, 4, 5, 6, 3}));
    EXPECT_FALSE(any_errflag());
}

// The header gives 4 + 1 + 0 = 5 cells, but the slice has 6.
TEST_F(CellCodes, HeaderCountsThatDoNotAddUpAreError35)
{
    grid(3, 1, 2, 2, 1);
    ASSERT_TRUE(read("0 4 1 0\n1 0 5 2 3 4\n"));
    EXPECT_TRUE(run.errflag(35));
    EXPECT_NE(screen.find("ERROR in number of nodes in slice    1"), std::string::npos);
}

TEST_F(CellCodes, NodeNumberBeyondTheSliceIsError1AndNotStored)
{
    grid(3, 1, 2, 2, 1);
    ASSERT_TRUE(read("0 6 0 0\n1 2 3 4 5 70\n"));
    EXPECT_TRUE(run.errflag(1));
    EXPECT_NE(screen.find("Node number         70 of SLICE   1 exceeds"), std::string::npos);
    // node 6 is then missing too
    EXPECT_NE(screen.find("Node number          6 is missing in SLICE   1"), std::string::npos);
}

TEST_F(CellCodes, MissingNodeNumberIsError1)
{
    grid(3, 1, 2, 2, 1);
    ASSERT_TRUE(read("0 4 1 1\n1 0 -1 2 4 5\n"));
    EXPECT_TRUE(run.errflag(1));
    EXPECT_NE(screen.find("Check nodes near sequence number    3"), std::string::npos);
}

// The slice has two cells, so a search up to the header's count would run far past its arrays. The
// first absent number, 3, is the one named.
TEST_F(CellCodes, NodeCountBeyondTheSliceIsError1WithoutReadingOutside)
{
    grid(2, 1, 1, 2, 1);
    ASSERT_TRUE(read("0 1000000 0 0\n1 2\n"));
    EXPECT_TRUE(run.errflag(1));
    EXPECT_TRUE(run.errflag(35));
    EXPECT_NE(screen.find("Node number          3 is missing"), std::string::npos);
}

// A wrong layout code makes read() return false, unlike the count and numbering errors, since the
// form of the following lines depends on it.
TEST_F(CellCodes, LogicalLayoutCodeOfVer2StopsTheReading)
{
    grid(3, 1, 2, 2, 1);
    EXPECT_FALSE(read("T 6 0 0\n"));
    EXPECT_TRUE(run.errflag(36));
    EXPECT_NE(screen.find("***** Problem with the variable \"newfmt\" *****"), std::string::npos);
    EXPECT_NE(screen.find("Use 0 instead of F, and 1 instead of T"), std::string::npos);
}

TEST_F(CellCodes, UnknownLayoutCodeOfVer2StopsTheReading)
{
    grid(3, 1, 2, 2, 1);
    EXPECT_FALSE(read("3 6 0 0\n"));
    EXPECT_TRUE(run.errflag(36));
    EXPECT_NE(screen.find("Invalid slice layout code"), std::string::npos);
}

// Header counts of zero raise no error 35 although they do not add up to 6; in layout 2 the 5
// nodes are counted from the cell codes.
TEST_F(CellCodes, Ver2CellCodeLayoutReadsTheKeywordAfterTheHeader)
{
    grid(3, 1, 2, 2, 1);
    ASSERT_TRUE(read("2 0 0 0\nTOP\n1 1 1\n-35 2 0\n"));
    EXPECT_EQ(ctl.newfmt, 2);
    EXPECT_EQ(rows(bc.ibc, 1), (Rows{{0, 0, 0}, {30, 0, -1}}));
    EXPECT_EQ(mesh.nnode_slice(1), 5);
    EXPECT_FALSE(run.errflag(35));
}

// In format version 1 a T selects layout 1, which version 2 refuses, and the line before it is
// passed over.
TEST_F(CellCodes, TwoForSkipsAHeadingAndReadsALogicalSwitch)
{
    grid(3, 1, 2, 1, 1);
    ASSERT_TRUE(read("heading of the slice\nT 4 1 1\n2 1 -1\n"));
    EXPECT_EQ(ctl.newfmt, 1);
    EXPECT_EQ(rows(mesh.nodeseq, 1), (Rows{{1, 2, 4}, {0, -1, 3}}));
}

}  // namespace
}  // namespace vk
