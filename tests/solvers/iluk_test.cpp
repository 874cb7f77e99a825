// ILU(k): the symbolic pass against the dense band level table that it
// replaces, the numeric factors against exact LU where no fill is lost, the
// storage that both passes agree on, and the failure codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/run.h"
#include "solvers/fill_stor.h"
#include "solvers/iluk.h"
#include "tests/solvers/band_levels.h"
#include "tests/solvers/csr_fixture.h"
#include "tests/support/capture.h"
#include "tests/support/errflags.h"

namespace vk {
namespace {

using test::Csr;
using test::Factors;
// A count of -1 means fill_stor returned without setting one, so a failure there cannot pass for a
// real count.
std::int64_t nnz_of(int n, const Array1<int>& ja, const Array1<int>& ia, int lfil)
{
    std::int64_t nnz_ilu = -1;
    fill_stor(n, ja, ia, lfil, nnz_ilu);
    return nnz_ilu;
}

TEST(Iluk, SymbolicPassMatchesTheBandTableOnGrids)
{
    const struct {
        int nx, ny, nz;
        std::vector<int> inactive;
    } grids[] = {
        {1, 1, 1, {}},
        {2, 1, 1, {}},
        {5, 1, 4, {}},
        {4, 3, 1, {2, 7}},
        {3, 4, 5, {1, 8, 30, 31, 59}},
        {6, 5, 4, {3, 15, 16, 17, 22, 64, 90, 120}},
        {10, 10, 10, {1, 12, 55, 100, 101, 250, 333, 500, 501, 502, 777, 999, 1000}},
    };
    for (const auto& g : grids) {
        test::grid_pattern(g.nx, g.ny, g.nz, g.inactive);
        const SolverGmres& s = solver_gmres;
        // One table up to level 3 serves all four passes below, each of which compares its own
        // level's count and rows.
        const test::BandLevels band = test::band_levels(s.neq, s.ja, s.ia, 3);
        // Stops the test here, because a band that misses entries of the matrix would be no
        // reference for the comparisons below.
        ASSERT_TRUE(band.holds_pattern);
        for (int lfil = 0; lfil <= 3; ++lfil) {
            IluPattern p;
            const std::int64_t count = iluk_symbolic(s.neq, s.ja, s.ia, lfil, &p);
            EXPECT_EQ(count, band.count[lfil]) << g.nx << "x" << g.ny << "x" << g.nz << " level " << lfil;
            EXPECT_EQ(nnz_of(s.neq, s.ja, s.ia, lfil), count);
            EXPECT_TRUE(p.rows == band.rows[lfil]) << g.nx << "x" << g.ny << "x" << g.nz << " level " << lfil;
        }
        if (g.nx == 1) {
            // One cell carries two equations that couple fully, a 2 x 2 block of 4 entries.
            EXPECT_EQ(band.count[0], 4);  // one cell
        }
        if (g.nx == 5) {
            EXPECT_EQ(band.count[0], s.nnz);  // ILU(0) keeps the pattern
        }
    }
}

// Two neighbouring cells give four equations, each coupled to all the others. The matrix is
// already full with 4 x 4 = 16 entries, so no level has fill to drop and the product of the
// factors must be A up to rounding.
TEST(Iluk, TwoCellsGiveTheCompleteLuAtEveryLevel)
{
    test::grid_pattern(2, 1, 1);
    const Csr m = test::random_values(7, 0.3);
    const Eigen::MatrixXd a = Eigen::MatrixXd(test::to_eigen(m));
    for (int lfil = 0; lfil <= 3; ++lfil) {
        const std::int64_t nnz_ilu = nnz_of(m.n, m.ja, m.ia, lfil);
        EXPECT_EQ(nnz_ilu, 16);
        Factors f(m.n, nnz_ilu);
        // 99 is none of the codes tested here, so the check also fails if iluk leaves ierr unset.
        int ierr = 99;
        iluk(m.n, m.a, m.ja, m.ia, lfil, f.alu, f.jalu, f.iustart, ierr);
        ASSERT_EQ(ierr, 0);
        Eigen::MatrixXd l, u;
        f.dense(m.n, l, u);
        EXPECT_LT((l * u - a).norm(), 1e-14 * a.norm()) << lfil;
    }
}

TEST(Iluk, LevelZeroOfATridiagonalMatrixIsItsExactLu)
{
    test::Rows rows;
    const int n = 7;
    for (int i = 1; i <= n; ++i) {
        // The diagonal, at least 2.6, outweighs the other entries of its row, so no pivot comes
        // near zero. Eliminating column i - 1 changes only the diagonal of row i, so there is no
        // fill to lose at level 0.
        std::vector<std::pair<int, double>> r = {{i, 2.5 + 0.1 * i}};
        if (i > 1) {
            r.emplace_back(i - 1, -1.0 + 0.05 * i);
        }
        if (i < n) {
            r.emplace_back(i + 1, -0.7);
        }
        rows.push_back(r);
    }
    const Csr m = test::csr(rows);
    const std::int64_t nnz_ilu = nnz_of(n, m.ja, m.ia, 0);
    // 7 diagonal entries plus 6 on either side: 19 = 3 * 7 - 2.
    EXPECT_EQ(nnz_ilu, 3 * n - 2);
    Factors f(n, nnz_ilu);
    int ierr = 99;
    iluk(n, m.a, m.ja, m.ia, 0, f.alu, f.jalu, f.iustart, ierr);
    ASSERT_EQ(ierr, 0);
    Eigen::MatrixXd l, u;
    f.dense(n, l, u);
    const Eigen::MatrixXd a = Eigen::MatrixXd(test::to_eigen(m));
    // A unit lower and an upper triangle whose product is A: the LU factors.
    EXPECT_LT((l * u - a).norm(), 1e-15 * a.norm());
}

TEST(Iluk, FactorsFillTheCountedStorageWithThePatternOfTheSymbolicPass)
{
    test::grid_pattern(4, 3, 3, {2, 13, 14, 30});
    // Some entries exactly 0: they keep their place and their level.
    const Csr m = test::random_values(13, 0.5, 0.2);
    for (int lfil = 0; lfil <= 3; ++lfil) {
        IluPattern p;
        const std::int64_t nnz_ilu = iluk_symbolic(m.n, m.ja, m.ia, lfil, &p);
        Factors f(m.n, nnz_ilu);
        int ierr = 99;
        iluk(m.n, m.a, m.ja, m.ia, lfil, f.alu, f.jalu, f.iustart, ierr);
        ASSERT_EQ(ierr, 0) << lfil;
        // The diagonal takes places 1 to n, place n + 1 holds the end pointer and the other
        // entries start at n + 2. The end is therefore n + 2 + (nnz_ilu - n) = nnz_ilu + 2.
        EXPECT_EQ(f.jalu(m.n + 1), nnz_ilu + 2) << lfil;
        for (int i = 1; i <= m.n; ++i) {
            std::set<int> stored;
            // jalu serves twice: its first n + 1 places point to the rows, the places they point
            // to hold column numbers.
            for (int k = f.jalu(i); k < f.jalu(i + 1); ++k) {
                stored.insert(f.jalu(k));
            }
            std::set<int> counted;
            for (const auto& [c, lev] : p.rows[i - 1]) {
                // The diagonal has its own place in alu and no column number in jalu, so it is
                // left out of the comparison.
                if (c != i) {
                    counted.insert(c);
                }
            }
            EXPECT_EQ(stored, counted) << "row " << i << " level " << lfil;
        }
    }
}

TEST(Iluk, NoFillWithoutNeighboursAndNothingBelowLevelZero)
{
    test::grid_pattern(3, 1, 2, {2, 4, 6});  // three cells, none beside another
    const SolverGmres& s = solver_gmres;
    for (int lfil : {0, 1, 5}) {
        // Cells 1, 3 and 5 remain, each a full 2 x 2 block: two entries per row, 12 for 6
        // equations, whatever the level.
        EXPECT_EQ(nnz_of(s.neq, s.ja, s.ia, lfil), 2 * s.neq);
    }
    EXPECT_EQ(nnz_of(s.neq, s.ja, s.ia, -1), 0);
    const Csr m = test::random_values(1);
    // Room enough for level 0, so the code below comes from the negative level and not from the
    // storage.
    Factors f(m.n, 2 * m.n);
    int ierr = 99;
    iluk(m.n, m.a, m.ja, m.ia, -1, f.alu, f.jalu, f.iustart, ierr);
    EXPECT_EQ(ierr, -4);
}

TEST(Iluk, AZeroPivotStopsTheFactorisation)
{
    // Row 2 loses its diagonal to the elimination: 1 - 1*1 = 0.
    const Csr m = test::csr({{{1, 1.0}, {2, 1.0}}, {{2, 1.0}, {1, 1.0}}, {{3, 1.0}}});
    // Exactly the 5 entries of the matrix, so that storage cannot run out before the pivot of row
    // 2 is met.
    Factors f(3, 5);
    int ierr = 99;
    iluk(3, m.a, m.ja, m.ia, 0, f.alu, f.jalu, f.iustart, ierr);
    EXPECT_EQ(ierr, -5);
}

TEST(Iluk, ADroppedCandidateAfterTheLastStoredEntryIsNoOverflow)
{
    // Row 4 meets fill of level 1 in column 3 beyond its only stored L entry
    // (column 1); the storage of level 0 is exactly full there.
    const Csr m = test::csr({{{1, 4.0}, {3, 1.0}}, {{2, 4.0}}, {{3, 4.0}, {1, 1.0}}, {{4, 4.0}, {1, 1.0}}});
    const std::int64_t nnz_ilu = nnz_of(4, m.ja, m.ia, 0);
    // Rows of 2, 1, 2 and 2 entries. The fill at (4,3) comes from (4,1) and (1,3) and is not
    // counted.
    EXPECT_EQ(nnz_ilu, 7);
    Factors f(4, nnz_ilu);
    int ierr = 99;
    iluk(4, m.a, m.ja, m.ia, 0, f.alu, f.jalu, f.iustart, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(f.jalu(5), 9);

    // Storage short of the count is refused, not overrun.
    Factors g(4, nnz_ilu - 1);
    // Six places hold the 4 diagonals, (1,3) and (3,1). The L entry (4,1) finds no room, hence -2.
    iluk(4, m.a, m.ja, m.ia, 0, g.alu, g.jalu, g.iustart, ierr);
    EXPECT_EQ(ierr, -2);
    const Csr up = test::csr({{{1, 4.0}, {2, 1.0}, {3, 1.0}}, {{2, 4.0}}, {{3, 4.0}}});
    // The matrix has 5 entries. After 3 diagonals one place is left, so the second U entry of row
    // 1 does not fit and gives -3.
    Factors h(3, 4);
    iluk(3, up.a, up.ja, up.ia, 0, h.alu, h.jalu, h.iustart, ierr);
    EXPECT_EQ(ierr, -3);
}

TEST(Iluk, StorageThatCannotBeHadIsReported)
{
    test::grid_pattern(2, 2, 2);
    const SolverGmres& s = solver_gmres;
    std::int64_t nnz_ilu = -1;
    const std::string screen = test::terminal_output([&] {
        // Armed only around the call under test, so that the allocations of the test itself go
        // through.
        alloc_test::arm(1);
        fill_stor(s.neq, s.ja, s.ia, 1, nnz_ilu);
        alloc_test::arm(0);
    });
    EXPECT_EQ(screen, " Array allocation failed: fill_stor\n");
    EXPECT_EQ(nnz_ilu, -1);
    EXPECT_EQ(test::set_errflags(), std::vector<int>{199});

    const Csr m = test::random_values(2);
    // Level 0 keeps the pattern, so as many places as A has entries are enough. The factors are
    // allocated before the failure is armed.
    Factors f(m.n, m.a.extent());
    int ierr = 99;
    const std::string iluk_screen = test::terminal_output([&] {
        alloc_test::arm(1);
        iluk(m.n, m.a, m.ja, m.ia, 0, f.alu, f.jalu, f.iustart, ierr);
        alloc_test::arm(0);
    });
    // iluk hands its failure back in ierr, while fill_stor above raises error flag 199 and leaves
    // the count alone.
    EXPECT_EQ(ierr, -6);
    EXPECT_EQ(iluk_screen, " Array allocation failed: ilupc-iluk\n");
    test::reset_modules();
}

}  // namespace
}  // namespace vk
