// The neighbour table and the compressed-row pattern of the whole-grid
// system, checked against patterns worked by hand, and the integer list that
// collects the pattern.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/mesh.h"
#include "platform/fio.h"
#include "model/solver_gmres.h"
#include "solvers/ldiaja.h"
#include "solvers/list_is.h"
#include "solvers/set_neighbors.h"
#include "tests/support/modules.h"

namespace vk {
namespace {

using Ints = std::vector<int>;

// Array1 counts from 1 and the vector from 0, so element i of the array becomes element i - 1.
// Copying the whole extent also makes a comparison fail when an array is too long.
Ints list_of(const Array1<int>& a)
{
    Ints v;
    for (std::int64_t i = 1; i <= a.extent(); ++i) {
        v.push_back(a(i));
    }
    return v;
}

// The six neighbours of cell l in table order; 0 stands for no neighbour on that side.
Ints slots_of(int l)
{
    Ints v;
    for (int s = 1; s <= 6; ++s) {
        v.push_back(mesh.nbr(s, l));
    }
    return v;
}

// The mesh, the run flags and the pattern are globals shared by the whole test program, so they
// are reset on both sides of each test.
class SparsePattern : public ::testing::Test {
protected:
    void SetUp() override { test::reset_modules(); }
    void TearDown() override { test::reset_modules(); }

    // A grid whose cells are numbered in cell order, skipping `inactive`.
    void grid(int nx, int ny, int nz, const Ints& inactive = {})
    {
        // A failed ASSERT returns from this helper alone; the calling test carries on.
        ASSERT_TRUE(test::make_mesh(nx, ny, nz));
        test::number_active(inactive);
    }
    void build()
    {
        // The order matters: the pattern is built from the neighbour table.
        set_neighbors();
        ASSERT_EQ(ldiaja(), 0);
    }
    // Columns of row r.
    static Ints row(int r)
    {
        // Row r occupies ia(r) up to but not including ia(r + 1), both 1-based. The columns stay
        // in stored order, so the tests check the order as well as the set.
        Ints v;
        for (int p = solver_gmres.ia(r); p < solver_gmres.ia(r + 1); ++p) {
            v.push_back(solver_gmres.ja(p));
        }
        return v;
    }
};

TEST_F(SparsePattern, ThreeByOneByTwo)
{
    grid(3, 1, 2);
    build();
    // slots k-1, j-1, i-1, i+1, j+1, k+1
    const std::vector<Ints> nbr = {{0, 0, 0, 2, 0, 4}, {0, 0, 1, 3, 0, 5}, {0, 0, 2, 0, 0, 6},
                                   {1, 0, 0, 5, 0, 0}, {2, 0, 4, 6, 0, 0}, {3, 0, 5, 0, 0, 0}};
    for (int l = 1; l <= 6; ++l) {
        EXPECT_EQ(slots_of(l), nbr[l - 1]) << "cell " << l;
    }
    // Six cells with 7 shared faces give 6 + 2 * 7 = 20 blocks of 2 x 2, hence 80 entries, and the
    // last row pointer is 80 + 1.
    EXPECT_EQ(solver_gmres.nnz, 80);
    EXPECT_EQ(list_of(solver_gmres.ia), (Ints{1, 7, 13, 21, 29, 35, 41, 47, 53, 61, 69, 75, 81}));
    // Cell l owns unknowns 2l - 1 and 2l. Row 3 is the first unknown of cell 2: its own pair 3, 4,
    // then cells 1, 3 and 5 in slot order, giving 1, 2, 5, 6, 9, 10.
    const std::vector<Ints> rows = {
        {1, 2, 3, 4, 7, 8},        {2, 1, 3, 4, 7, 8},        {3, 4, 1, 2, 5, 6, 9, 10},
        {4, 3, 1, 2, 5, 6, 9, 10}, {5, 6, 3, 4, 11, 12},      {6, 5, 3, 4, 11, 12},
        {7, 8, 1, 2, 9, 10},       {8, 7, 1, 2, 9, 10},       {9, 10, 3, 4, 7, 8, 11, 12},
        {10, 9, 3, 4, 7, 8, 11, 12}, {11, 12, 5, 6, 9, 10},   {12, 11, 5, 6, 9, 10},
    };
    for (int r = 1; r <= 12; ++r) {
        EXPECT_EQ(row(r), rows[r - 1]) << "row " << r;
    }
    EXPECT_EQ(solver_gmres.ia2.extent(), 13);
    EXPECT_EQ(solver_gmres.ja2.extent(), 80);
}

TEST_F(SparsePattern, ThreeByTwoByTwo)
{
    grid(3, 2, 2);
    build();
    // Cells are numbered along i first, then k, then j, so from cell 1 the k+1 neighbour is 4 and
    // the j+1 neighbour is 7.
    const std::vector<Ints> nbr = {
        {0, 0, 0, 2, 7, 4},  {0, 0, 1, 3, 8, 5},  {0, 0, 2, 0, 9, 6},  {1, 0, 0, 5, 10, 0},
        {2, 0, 4, 6, 11, 0}, {3, 0, 5, 0, 12, 0}, {0, 1, 0, 8, 0, 10}, {0, 2, 7, 9, 0, 11},
        {0, 3, 8, 0, 0, 12}, {7, 4, 0, 11, 0, 0}, {8, 5, 10, 12, 0, 0}, {9, 6, 11, 0, 0, 0},
    };
    for (int l = 1; l <= 12; ++l) {
        EXPECT_EQ(slots_of(l), nbr[l - 1]) << "cell " << l;
    }
    // 12 cells and 20 shared faces: (12 + 40) * 4 = 208.
    EXPECT_EQ(solver_gmres.nnz, 208);
    EXPECT_EQ(list_of(solver_gmres.ia),
              (Ints{1, 9, 17, 27, 37, 45, 53, 61, 69, 79, 89, 97, 105, 113, 121, 131, 141, 149, 157, 165, 173,
                    183, 193, 201, 209}));
    // Columns follow the slots and are not sorted: cell 7 (j+1) puts 13, 14 ahead of the 7, 8 of
    // cell 4 (k+1).
    EXPECT_EQ(row(2), (Ints{2, 1, 3, 4, 13, 14, 7, 8}));
    EXPECT_EQ(row(21), (Ints{21, 22, 15, 16, 9, 10, 19, 20, 23, 24}));
    EXPECT_EQ(row(24), (Ints{24, 23, 17, 18, 11, 12, 21, 22}));
    // Every row: diagonal first, then the other unknown of the cell.
    for (int r = 1; r <= 24; ++r) {
        const Ints cols = row(r);
        ASSERT_GE(cols.size(), 2u);
        EXPECT_EQ(cols[0], r);
        EXPECT_EQ(cols[1], r % 2 == 1 ? r + 1 : r - 1);
    }
}

TEST_F(SparsePattern, InactiveCellDropsOutOfTheTableAndThePattern)
{
    grid(3, 1, 2, {2});  // cell (2, 1) inactive
    build();
    // The five remaining cells are renumbered without a gap, so the old cells 3 and 6 are now 2
    // and 5. The old neighbours of the inactive cell hold 0 in the slot that pointed to it.
    const std::vector<Ints> nbr = {{0, 0, 0, 0, 0, 3}, {0, 0, 0, 0, 0, 5}, {1, 0, 0, 4, 0, 0},
                                   {0, 0, 3, 5, 0, 0}, {2, 0, 4, 0, 0, 0}};
    for (int l = 1; l <= 5; ++l) {
        EXPECT_EQ(slots_of(l), nbr[l - 1]) << "cell " << l;
    }
    EXPECT_EQ(solver_gmres.nnz, 52);
    EXPECT_EQ(list_of(solver_gmres.ia), (Ints{1, 5, 9, 13, 17, 23, 29, 35, 41, 47, 53}));
    EXPECT_EQ(list_of(solver_gmres.ja),
              (Ints{1, 2, 5, 6,  2, 1, 5, 6,  3, 4, 9, 10, 4, 3, 9, 10, 5, 6, 1, 2, 7, 8, 6, 5, 1, 2,
                    7, 8, 7, 8,  5, 6, 9, 10, 8, 7, 5, 6, 9, 10, 9, 10, 3, 4, 7, 8, 10, 9, 3, 4, 7, 8}));
}

TEST_F(SparsePattern, SmallSystems)
{
    grid(1, 1, 1);
    build();
    EXPECT_EQ(list_of(solver_gmres.ia), (Ints{1, 3, 5}));
    EXPECT_EQ(list_of(solver_gmres.ja), (Ints{1, 2, 2, 1}));

    // SetUp ran once for the whole test, so the second system needs its own reset.
    test::reset_modules();
    grid(2, 1, 1);
    build();
    EXPECT_EQ(list_of(solver_gmres.ja), (Ints{1, 2, 3, 4, 2, 1, 3, 4, 3, 4, 1, 2, 4, 3, 1, 2}));
    EXPECT_EQ(list_of(solver_gmres.ia), (Ints{1, 5, 9, 13, 17}));
}

TEST_F(SparsePattern, CellsOutsideTheSystemKeepTheirColumnsOfTheTable)
{
    grid(2, 1, 1, {1});
    // The sentinel shows which columns get written: one active cell means only column 1 is filled,
    // and column 2 must still hold -7.
    mesh.nbr.fill(-7);
    set_neighbors();
    EXPECT_EQ(slots_of(1), (Ints{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(slots_of(2), (Ints(6, -7)));
}

TEST_F(SparsePattern, NoActiveCellIsAnInputError)
{
    grid(2, 1, 1, {1, 2});
    set_neighbors();
    ::testing::internal::CaptureStdout();
    EXPECT_NE(ldiaja(), 0);
    // Buffered screen output has to reach stdout before the capture is read.
    fio::flush(fio::iscreen);
    const std::string screen = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(screen.find("No active cell in the grid"), std::string::npos);
    EXPECT_TRUE(run.errflag(35));
    // The error is raised before the row pointers are allocated.
    EXPECT_FALSE(solver_gmres.ia.allocated());
}

TEST_F(SparsePattern, AllocationFailuresAreError199)
{
    for (int k : {1, 2, 3, 4}) {  // ia, ia2, ja, ja2
        test::reset_modules();
        // Four cells with four shared faces give (4 + 8) * 4 = 48 columns, well under the 500 at
        // which the list needs a node. The neighbour table is built before the counter is armed,
        // so k counts only allocations made in ldiaja.
        grid(2, 1, 2);
        set_neighbors();
        ::testing::internal::CaptureStdout();
        // the list nodes are no array allocations of their own before 500 values
        alloc_test::arm(k);
        EXPECT_NE(ldiaja(), 0) << "allocation " << k;
        alloc_test::arm(0);
        fio::flush(fio::iscreen);
        const std::string screen = ::testing::internal::GetCapturedStdout();
        EXPECT_NE(screen.find("Array allocation failed: ldiaja"), std::string::npos) << "allocation " << k;
        EXPECT_TRUE(run.errflag(199));
        // the list is left empty for the next use
        EXPECT_EQ(default_list_is().first, nullptr);
    }
}

// ---- the integer list

TEST(ListIs, ValuesComeBackInOrderAcrossNodes)
{
    // The counts straddle the node size of 500 and its multiple.
    for (int count : {1, 499, 500, 501, 1000, 1234}) {
        ListIs list;
        int st = -1;
        init_list_is(&list, &st);
        ASSERT_EQ(st, 0);
        for (int v = 1; v <= count; ++v) {
            append_list_is(3 * v, &list, &st);
            ASSERT_EQ(st, 0);
        }
        int nodes = 0;
        for (NodeIs* n = list.first; n != nullptr; n = n->next) {
            ++nodes;
        }
        // A node is linked only once 500 values are complete: 499 gives none, 500 gives one, and
        // 1234 gives two with 234 values still outside the chain.
        EXPECT_EQ(nodes, count / 500) << count;
        Array1<int> out(count);
        array_list_is(out, &list, &st);
        EXPECT_EQ(st, 0);
        for (int v = 1; v <= count; ++v) {
            ASSERT_EQ(out(v), 3 * v) << count;
        }
        // Reading the list out also empties it; init would otherwise report status 2, as the next
        // test shows.
        EXPECT_EQ(list.first, nullptr);
        init_list_is(&list, &st);  // usable again
        EXPECT_EQ(st, 0);
    }
}

TEST(ListIs, StatusOfTheFailures)
{
    ListIs list;
    int st = -1;
    init_list_is(&list, &st);
    Array1<int> out(1);
    array_list_is(out, &list, &st);
    EXPECT_EQ(st, -2);  // nothing appended

    // Exactly enough values to link the first node, which is what the second init objects to.
    for (int v = 1; v <= 500; ++v) {
        append_list_is(v, &list, &st);
    }
    init_list_is(&list, &st);
    EXPECT_EQ(st, 2);  // already has a node
    NodeIs* first = list.first;
    dealloc_list_is("test", &first, &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(first, nullptr);

    ListIs other;
    init_list_is(&other, &st);
    alloc_test::arm(1);
    // Each append overwrites the status, so the check after the loop sees append 500, the one that
    // needs a node and fails.
    for (int v = 1; v <= 500; ++v) {
        append_list_is(v, &other, &st);
    }
    alloc_test::arm(0);
    EXPECT_EQ(st, 1);
}

TEST(ListIsDeath, EmptyListStopsWithoutAStatus)
{
    // The statement runs in a child process, so ending it leaves the test program running. Without
    // arguments the calls use the default list, and with no status to fill, reading an empty list
    // exits with code 1.
    EXPECT_EXIT(
        {
            init_list_is();
            Array1<int> out(1);
            array_list_is(out);
        },
        ::testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace vk
