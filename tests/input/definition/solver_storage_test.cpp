// The numbering check and band width of the slice solver, and the storage of
// the whole-grid solver, from slice records through the set-up.
#include "tests/input/definition/cell_codes_fixture.h"

#include <algorithm>

#include "input/definition/solver_storage.h"
#include "model/ilupc.h"
#include "model/mesh.h"
#include "model/solver.h"
#include "model/solver_gmres.h"
#include "tests/support/errflags.h"

namespace vk {
namespace {

// Drives the set-up on grids small enough to count by hand, then checks array sizes, messages and
// error flags. The order is fixed: grid() sets the dimensions, the record format (2 or 3) and the
// solver (1 for slices, 2 for the whole grid), read() takes the cell records, and only then does
// setup() run. Results land in the shared objects solver, solver_gmres, ilupc and ctl, so a test
// that loops over cases has to reset them between passes. Log text is mostly compared whole, so
// one extra line fails a test.
constexpr const char* kWarning =
    "\n*** WARNING - Problem with Node Checking ***\n"
    "     Unable to determine whether nodes are numbered by row or column\n"
    "     Check that node numbering and matrix bandwidth are correct\n";

class SolverStorage : public test::CellCodesFixture {
protected:
    // Returns what the set-up returned and leaves its terminal text in screen, replacing that of
    // an earlier call. True does not mean that the input was accepted: a numbering error still
    // returns true and shows only in the error flags.
    bool setup()
    {
        ::testing::internal::CaptureStdout();
        const bool ok = setup_solver_storage();
        // Flushed while the capture is still on; text left in the buffer would be missing from
        // screen.
        fio::flush(fio::iscreen);
        screen = ::testing::internal::GetCapturedStdout();
        return ok;
    }
    // VER2 records of one slice with explicit node numbers in cell order.
    static std::string numbered(const std::vector<int>& numbers, int nnode, int ninact, int nconst)
    {
        // The heading record is 0 followed by the three counts, for example "0 9 0 0" for nine
        // nodes; the numbers follow on one line.
        std::string s = "0 " + std::to_string(nnode) + " " + std::to_string(ninact) + " " +
                        std::to_string(nconst) + "\n";
        for (int n : numbers) {
            s += std::to_string(n) + " ";
        }
        return s + "\n";
    }
    // Two equations per node put neighbours d numbers apart within 2d+1 of the diagonal, so the
    // full band is 2(2d+1)+1 = 4d+3. The rule names the side that was taken as d.
    static std::string bandwidth_line(const char* rule, int mbw)
    {
        return fio::format("(TR10,'Matrix maximum bandwidth (',A,'): ',I5)", {rule, mbw}) + "\n";
    }
    // The label must carry its dots and trailing blank exactly, since I8 only pads the number.
    static std::string count_line(const char* label, int n) { return fio::format("(TR10,A,I8)", {label, n}) + "\n"; }
};

// Numbered along rows of 20, vertical neighbours are 20 apart, which gives 4*20+3 = 83 although NZ
// is the smaller side. The matrix has 2 rows for each of the 100 nodes.
TEST_F(SolverStorage, ExplicitNumbersAlongRowsGiveTheRowBandwidth)
{
    grid(20, 1, 5, 2, 1);
    std::vector<int> numbers;
    for (int n = 1; n <= 100; ++n) {
        numbers.push_back(n);
    }
    ASSERT_TRUE(read(numbered(numbers, 100, 0, 0)));
    ASSERT_TRUE(setup());
    EXPECT_EQ(solver.mbw, 83);
    EXPECT_EQ(log(), "\n--- Solver Information ---\n" + bandwidth_line("4*NX+3", 83));
    EXPECT_EQ(solver.bmat.extent(1), 200);
    EXPECT_EQ(solver.bmat.extent(2), 83);
}

// The first record row is the bottom one, so 1, 4, 7 at the end are the top row. Neighbours differ
// by 1 down a column and by 3 along a row: 4*3+3 = 15.
TEST_F(SolverStorage, ColumnNumberingFromTheTopRowIsDecidedByALaterNode)
{
    grid(3, 1, 3, 2, 1);
    // columns numbered from the top down: node 1 lies in the top row
    ASSERT_TRUE(read(numbered({3, 6, 9, 2, 5, 8, 1, 4, 7}, 9, 0, 0)));
    ASSERT_TRUE(setup());
    EXPECT_EQ(solver.mbw, 15);
    EXPECT_NE(log().find(bandwidth_line("4*NZ+3", 15)), std::string::npos);
}

TEST_F(SolverStorage, NumberingThatJumpsIsWarnedOnceAndTheBandFollowsTheSmallerSide)
{
    grid(3, 1, 3, 2, 1);
    // numbered along diagonals: node 2 decides, and node 3 is in neither its
    // row nor its column; every pair of neighbours still fits the band
    ASSERT_TRUE(read(numbered({4, 2, 1, 7, 5, 3, 9, 8, 6}, 9, 0, 0)));
    ASSERT_TRUE(setup());
    // Exact equality also proves that the warning came once. The section heading goes to the log
    // alone.
    EXPECT_EQ(screen, kWarning);
    EXPECT_EQ(log(), "\n--- Solver Information ---\n" + std::string(kWarning) + bandwidth_line("4*NZ+3", 15));
    EXPECT_EQ(solver.mbw, 15);
    EXPECT_FALSE(any_errflag());
}

TEST_F(SolverStorage, NeighboursBeyondTheBandAreAnInputError)
{
    grid(3, 1, 2, 2, 1);
    // the band of 4*NZ+3 = 11 holds neighbours at most 2 apart: 1 and 4 above
    // it, 2 and 6 beside it are not
    ASSERT_TRUE(read(numbered({1, 3, 5, 4, 2, 6}, 6, 0, 0)));
    // The set-up carries on to its end here; error flag 1 is what records the bad numbering.
    ASSERT_TRUE(setup());
    const std::string error =
        "\n***  ERROR in node sequence numbers ***\n"
        "          Check nodes near sequence number    1\n"
        "          Neighbour nodes     1 and     4 of SLICE   1 differ by more than    2, "
        "the most that the band width    11 allows\n"
        "          Neighbour pairs outside the band in this slice:       2\n";
    // Of the seven neighbour pairs, 1 and 4 differ by 3 and 2 and 6 by 4, both over (11-3)/4 = 2.
    // Only the first pair is named, the second is just counted.
    EXPECT_EQ(screen, kWarning + error);
    EXPECT_EQ(log(), "\n--- Solver Information ---\n" + std::string(kWarning) + bandwidth_line("4*NZ+3", 11) + error);
    EXPECT_EQ(test::set_errflags(), std::vector<int>{1});
}

TEST_F(SolverStorage, BandwidthWithoutACheck)
{
    struct Case {
        int nx, nz;
        std::string records;
        const char* rule;
        int mbw;
    };
    const Case cases[] = {
        {4, 1, "0 4 0 0\n1 2 3 4\n", "4*NZ+3", 7},   // one row: no check
        {3, 3, "TOP\n1 1 1\n1 1 1\n1 1 1\n", "4*NZ+3", 15},  // nx = nz
        {2, 3, "TOP\n1 1\n1 1\n1 1\n", "4*NX+3", 11},         // nx < nz
        {3, 2, "TOP\n1 1 1\n1 1 1\n", "4*NZ+3", 11},          // nx > nz
    };
    for (const Case& c : cases) {
        // Clears the previous case, as the log is compared as a whole below.
        fresh();
        // Records that begin with TOP need format 3; the explicit numbers of the first case need
        // format 2.
        grid(c.nx, 1, c.nz, c.records[0] == 'T' ? 3 : 2, 1);
        ASSERT_TRUE(read(c.records));
        ASSERT_TRUE(setup());
        EXPECT_EQ(solver.mbw, c.mbw) << c.nx << " x " << c.nz;
        EXPECT_EQ(log(), "\n--- Solver Information ---\n" + bandwidth_line(c.rule, c.mbw)) << c.nx << " x " << c.nz;
        EXPECT_TRUE(screen.empty());
    }
}

// Six active cells give 12 equations. The 6 diagonal blocks and 2 for each of the 7 neighbour
// pairs make 20 blocks of 2 x 2, hence 80 elements. ILUT reserves lfil entries on both sides of
// the diagonal plus the diagonal itself: 12*(2*5+1) = 132, and alu holds one element more.
TEST_F(SolverStorage, GmresWithIlutSizesTheSystemFromThePattern)
{
    grid(3, 1, 2, 3, 2);
    ctl.ilu_type = 1;
    ctl.lfil = 5;
    ASSERT_TRUE(read("TOP\n1 1 1\n1 1 1\n"));
    ASSERT_TRUE(setup());
    EXPECT_EQ(solver_gmres.neq, 12);
    EXPECT_EQ(solver_gmres.nnz, 80);
    EXPECT_EQ(ilupc.nnz_ilu, 132);
    EXPECT_EQ(solver_gmres.a.extent(), 80);
    EXPECT_EQ(solver_gmres.rhs.extent(), 12);
    EXPECT_EQ(ilupc.alu.extent(), 133);
    EXPECT_EQ(ilupc.iustart.extent(), 12);
    EXPECT_EQ(log(), "\n--- Solver Information ---\n" +
                         count_line("Number of non-zero elements in A ........... ", 80) +
                         count_line("Number of non-zero elements in ILU(k,tol) .. ", 132));
    // The band matrix belongs to the slice solver and must not take memory in a GMRES run.
    EXPECT_FALSE(solver.bmat.allocated());
}

// More saved GMRES directions than equations buy nothing: the number of
// equations is taken, with a line in the log; the default 5 stays.
TEST_F(SolverStorage, SavedDirectionsBeyondTheEquationsAreReducedToThem)
{
    // 13 is the smallest count that is reduced and 12 the largest that stays, so the pair pins the
    // comparison at the 12 equations.
    for (const int nsave : {2147483647, 13, 12, 5}) {
        SCOPED_TRACE(nsave);
        test::reset_modules();
        fio::close(unit_log);
        // Replace empties the log, so a reduction line from the previous pass cannot be found in
        // this one.
        ASSERT_EQ(fio::open(unit_log, "log", fio::Status::Replace, fio::Action::Write), 0);
        grid(3, 1, 2, 3, 2);
        ctl.ilu_type = 1;
        ctl.lfil = 5;
        ctl.gm_nsave = nsave;
        ASSERT_TRUE(read("TOP\n1 1 1\n1 1 1\n"));
        ASSERT_TRUE(setup());
        EXPECT_EQ(ctl.gm_nsave, std::min(nsave, 12));
        const std::string line =
            fio::format("(TR10,'Saved GMRES directions reduced from',I11,' to',I11,', the number of equations')",
                        {nsave, 12});
        EXPECT_EQ(log().find(line) != std::string::npos, nsave > 12) << log();
    }
}

// Five active cells keep 4 neighbour pairs, so 5+8 = 13 blocks give 52 elements. The factor
// estimate follows the 10 remaining equations: 10*(2*1+1) = 30.
TEST_F(SolverStorage, GmresPatternSkipsAnInactiveCell)
{
    grid(3, 1, 2, 3, 2);
    ctl.ilu_type = 1;
    ctl.lfil = 1;
    ASSERT_TRUE(read("TOP\n1 1 1\n1 0 1\n"));
    ASSERT_TRUE(setup());
    EXPECT_EQ(mesh.nact, 5);
    EXPECT_EQ(solver_gmres.nnz, 52);
    EXPECT_EQ(ilupc.nnz_ilu, 30);
}

// One active cell per record, 1000 in all, gives 2000 equations and 2000*(2*5+1) = 22000 factor
// entries.
TEST_F(SolverStorage, IlutStorageOfAThousandCells)
{
    grid(10, 1, 100, 3, 2);
    ctl.ilu_type = 1;
    ctl.lfil = 5;
    std::string records = "BOTTOM\n";
    for (int n = 1; n <= 1000; ++n) {
        records += "1\n";
    }
    ASSERT_TRUE(read(records));
    ASSERT_TRUE(setup());
    EXPECT_EQ(solver_gmres.neq, 2000);
    EXPECT_EQ(ilupc.nnz_ilu, 22000);
}

// Unlike ILUT, the count comes from the fill pattern and not from a bound per row: a full matrix
// has no room for fill, so A and its factors both hold 16.
TEST_F(SolverStorage, GmresWithIlukCountsTheFactorStorage)
{
    // Two cells side by side: the full 4 x 4 system, complete LU at any level.
    grid(2, 1, 1, 3, 2);
    ctl.ilu_type = 2;
    ctl.lfil = 1;
    ASSERT_TRUE(read("TOP\n1 1\n"));
    ASSERT_TRUE(setup());
    EXPECT_EQ(ilupc.nnz_ilu, 16);
    EXPECT_EQ(ilupc.alu.extent(), 17);
    EXPECT_EQ(log(), "\n--- Solver Information ---\n" +
                         count_line("Number of non-zero elements in A ........... ", 16) +
                         count_line("Number of non-zero elements in ILU(k) ...... ", 16));
}

// The matrix is still allocated, but with type 3 neither the factor array nor the two count lines
// appear.
TEST_F(SolverStorage, OtherIluTypeSetsUpNoFactorStorage)
{
    grid(2, 1, 2, 3, 2);
    ctl.ilu_type = 3;
    ASSERT_TRUE(read("TOP\n1 1\n1 1\n"));
    ASSERT_TRUE(setup());
    EXPECT_TRUE(solver_gmres.a.allocated());
    EXPECT_FALSE(ilupc.alu.allocated());
    EXPECT_EQ(log(), "\n--- Solver Information ---\n");
}

// Eight equations need 8*(2*2000000000+1) = 32000000008 entries. Twice lfil alone already exceeds
// a 32-bit int, so the product has to be formed in a wider type for this figure to reach the log.
TEST_F(SolverStorage, IlutStorageBeyond32BitsIsRefused)
{
    grid(2, 1, 2, 3, 2);
    ctl.ilu_type = 1;
    ctl.lfil = 2000000000;
    ASSERT_TRUE(read("TOP\n1 1\n1 1\n"));
    EXPECT_FALSE(setup());
    EXPECT_TRUE(run.errflag(199));
    EXPECT_NE(screen.find("ILU factor storage too large"), std::string::npos);
    EXPECT_NE(log().find("32000000008"), std::string::npos);
    EXPECT_FALSE(ilupc.alu.allocated());
}

// With no active cell there are no equations to size, and unlike the numbering error this one ends
// the set-up with false.
TEST_F(SolverStorage, AllInactiveGridIsAnInputErrorForTheWholeGridSolver)
{
    grid(2, 1, 1, 3, 2);
    ctl.ilu_type = 1;
    ASSERT_TRUE(read("TOP\n0 0\n"));
    EXPECT_FALSE(setup());
    EXPECT_TRUE(run.errflag(35));
    EXPECT_NE(log().find("No active cell in the grid"), std::string::npos);
}

TEST_F(SolverStorage, FailedAllocationEndsTheSetUp)
{
    grid(2, 1, 2, 3, 1);
    ASSERT_TRUE(read("TOP\n1 1\n1 1\n"));
    // Armed after read(), so that the count starts with the allocations of the set-up; 1 makes the
    // first of them fail and 0 switches this off again before the checks.
    alloc_test::arm(1);
    EXPECT_FALSE(setup());
    alloc_test::arm(0);
    EXPECT_NE(screen.find("Array allocation failed: gdata, alloc_solver"), std::string::npos);
    EXPECT_TRUE(run.errflag(199));
}

TEST_F(SolverStorage, FailedGmresAllocationEndsTheSetUp)
{
    grid(2, 1, 2, 3, 2);
    ctl.ilu_type = 1;
    ASSERT_TRUE(read("TOP\n1 1\n1 1\n"));
    // The number depends on the allocation order: an array added or removed ahead of solver_gmres
    // shifts it, and the message would then name another place.
    alloc_test::arm(6);  // after ia, ia2, ja, ja2 and the list node: the first array of solver_gmres
    EXPECT_FALSE(setup());
    alloc_test::arm(0);
    EXPECT_NE(screen.find("Array allocation failed: gdata, alloc_solver_gmres"), std::string::npos);
    EXPECT_TRUE(run.errflag(199));
}

}  // namespace
}  // namespace vk
