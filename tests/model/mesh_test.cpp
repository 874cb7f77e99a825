/*
 * Checks what alloc_mesh derives from nx, ny and nz: the counts, the array extents and the
 * numbering of cells and faces, and what is left behind when an allocation fails or a grid is
 * refused. The sizes are written to the global mesh first, directly or through test::make_mesh,
 * and the results are read back from that same object. Since it is shared, the modules are reset
 * before and after each test, and between grids within a test.
 */
#include "model/mesh.h"

#include <gtest/gtest.h>

#include <set>

#include "model/helpers.h"
#include "platform/array.h"
#include "tests/support/modules.h"

namespace vk {
namespace {

class MeshTest : public ::testing::Test {
protected:
    void SetUp() override { test::reset_modules(); }
    void TearDown() override { test::reset_modules(); }
};

// One grid and its expected counts; a 1 in a name marks the direction that has one more face than
// cells. For 4x2x3, nx1yz = 5*2*3 = 30, nxy1z = 4*3*3 = 36 and nxyz1 = 4*2*4 = 32.
struct Counts {
    int nx, ny, nz;
    int nxz, nx1z, nx1yz, nxy, nxyz, nxy1z, nxyz1, nxz1;
};

TEST_F(MeshTest, DerivedCountsFollowTheGridSizes)
{
    const Counts cases[] = {
        {1, 1, 1, 1, 2, 2, 1, 1, 2, 2, 2},
        {3, 1, 2, 6, 8, 8, 3, 6, 12, 9, 9},
        {4, 2, 3, 12, 15, 30, 8, 24, 36, 32, 16},
    };
    for (const Counts& c : cases) {
        test::reset_modules();
        ASSERT_TRUE(test::make_mesh(c.nx, c.ny, c.nz));
        SCOPED_TRACE(testing::Message() << c.nx << "x" << c.ny << "x" << c.nz);
        EXPECT_EQ(mesh.nxz, c.nxz);
        EXPECT_EQ(mesh.nx1z, c.nx1z);
        EXPECT_EQ(mesh.nx1yz, c.nx1yz);
        EXPECT_EQ(mesh.nxy, c.nxy);
        EXPECT_EQ(mesh.nxyz, c.nxyz);
        EXPECT_EQ(mesh.nxy1z, c.nxy1z);
        EXPECT_EQ(mesh.nxyz1, c.nxyz1);
        EXPECT_EQ(mesh.nxz1, c.nxz1);
        EXPECT_EQ(mesh.gwx.extent(), c.nx1yz);
        EXPECT_EQ(mesh.gwy.extent(), c.nxy1z);
        EXPECT_EQ(mesh.gwz.extent(), c.nxyz1);
        EXPECT_EQ(mesh.nbr.extent(1), 6);
        EXPECT_EQ(mesh.nbr.extent(2), c.nxyz);
        EXPECT_EQ(mesh.nodeik.extent(1), 2 * c.nxz);
    }
}

// On a 4x2x3 grid every cell, face and column number of the numbering
// formulas is hit exactly once, and the per-slice arrays (m, j) place each
// at its flattened number.
TEST_F(MeshTest, CellFaceColumnAndSliceNumbersCoverTheirArrays)
{
    const int nx = 4, ny = 2, nz = 3;
    ASSERT_TRUE(test::make_mesh(nx, ny, nz));
    // Gives the 1-based storage position of a(m, j). It works because the first index runs fastest
    // in contiguous storage: with 12 cells per slice, nodeseq(5, 2) sits at 5 + 12 = 17, which is
    // also cell (1, 2, 2).
    const auto offset = [](const Array2<int>& a, int m, int j) {
        return &a(m, j) - a.data() + 1;
    };

    std::set<int> cells, columns, xfaces, yfaces, zfaces;
    for (int j = 1; j <= ny; ++j) {
        for (int k = 1; k <= nz; ++k) {
            for (int i = 1; i <= nx; ++i) {
                const int n = i + nx * (k - 1) + nx * nz * (j - 1);
                cells.insert(n);
                int ii = 0, jj = 0, kk = 0;
                n_to_ijk(n, ii, jj, kk, nx, nz);
                EXPECT_EQ(ii, i);
                EXPECT_EQ(jj, j);
                EXPECT_EQ(kk, k);
                EXPECT_EQ(offset(mesh.nodeseq, i + nx * (k - 1), j), n);
                columns.insert(i + nx * (j - 1));
            }
            for (int ip = 1; ip <= nx + 1; ++ip) {
                // Each row has nx + 1 x faces. The last one here is 5 + 5 * (2 + 3) = 30, equal to
                // nx1yz.
                const int f = ip + (nx + 1) * ((k - 1) + nz * (j - 1));
                xfaces.insert(f);
                EXPECT_EQ(offset(mesh.fmaskx, ip + (nx + 1) * (k - 1), j), f);
            }
        }
        for (int kp = 1; kp <= nz + 1; ++kp) {
            for (int i = 1; i <= nx; ++i) {
                // Each slice has nz + 1 levels of z faces, so the last number is 4 + 4 * (3 + 4) =
                // 32.
                const int f = i + nx * ((kp - 1) + (nz + 1) * (j - 1));
                zfaces.insert(f);
                EXPECT_EQ(offset(mesh.fmaskz, i + nx * (kp - 1), j), f);
            }
        }
    }
    // The y faces need a loop of their own, because jp runs over ny + 1 planes while the other
    // arrays have ny slices.
    for (int jp = 1; jp <= ny + 1; ++jp) {
        for (int k = 1; k <= nz; ++k) {
            for (int i = 1; i <= nx; ++i) {
                const int f = i + nx * (k - 1) + nx * nz * (jp - 1);
                yfaces.insert(f);
                EXPECT_EQ(offset(mesh.fmasky, i + nx * (k - 1), jp), f);
            }
        }
    }
    // Distinct numbers that start at 1, end at count and are count in total leave no gap in
    // between. The size is compared first, so an empty set is not dereferenced when count is
    // positive.
    const auto covers = [](const std::set<int>& s, int count) {
        return static_cast<int>(s.size()) == count && *s.begin() == 1 && *s.rbegin() == count;
    };
    EXPECT_TRUE(covers(cells, mesh.nxyz));
    EXPECT_TRUE(covers(columns, mesh.nxy));
    EXPECT_TRUE(covers(xfaces, mesh.nx1yz));
    EXPECT_TRUE(covers(yfaces, mesh.nxy1z));
    EXPECT_TRUE(covers(zfaces, mesh.nxyz1));
    EXPECT_EQ(mesh.fmaskx.size(), mesh.nx1yz);
    EXPECT_EQ(mesh.fmasky.size(), mesh.nxy1z);
    EXPECT_EQ(mesh.fmaskz.size(), mesh.nxyz1);
}

TEST_F(MeshTest, FailureOnTheSeventhArrayKeepsTheFirstSixAndTheCounts)
{
    mesh.nx = 3;
    mesh.ny = 1;
    mesh.nz = 2;
    // Lets six allocations through and fails the seventh, which is nbr. The counts must already be
    // set by then: nxyz = 3*1*2 = 6 and nxyz1 = 3*1*3 = 9.
    alloc_test::arm(7);
    int status = 0;
    alloc_mesh(status);
    EXPECT_NE(status, 0);
    EXPECT_EQ(mesh.nxyz, 6);
    EXPECT_EQ(mesh.nxyz1, 9);
    for (const bool a : {mesh.gwx.allocated(), mesh.gwy.allocated(), mesh.gwz.allocated(),
                         mesh.dx.allocated(), mesh.dy.allocated(), mesh.dz.allocated()}) {
        EXPECT_TRUE(a);
    }
    for (const bool a : {mesh.nbr.allocated(), mesh.iact.allocated(), mesh.nnode_slice.allocated(),
                         mesh.nodelist.allocated(), mesh.nodeseq.allocated(), mesh.nodeik.allocated(),
                         mesh.fmaskx.allocated(), mesh.fmasky.allocated(), mesh.fmaskz.allocated()}) {
        EXPECT_FALSE(a);
    }
}

TEST_F(MeshTest, RefusedGridSetsNothingAndAllocatesNothing)
{
    // The second grid has a positive product, (-3)*1*(-2) = 6, so testing the product alone would
    // accept it. The third has 4e9 cells, more than a 32-bit int can hold.
    for (const auto& [nx, ny, nz] : {std::tuple{0, 1, 1}, std::tuple{-3, 1, -2}, std::tuple{2000, 2000, 1000}}) {
        test::reset_modules();
        mesh.nx = nx;
        mesh.ny = ny;
        mesh.nz = nz;
        int status = 0;
        alloc_mesh(status);
        EXPECT_NE(status, 0);
        // A refusal has to come before the counts are stored, unlike an allocation failure, which
        // keeps them.
        EXPECT_EQ(mesh.nxyz, 0);
        EXPECT_FALSE(mesh.gwx.allocated());
    }
}

}  // namespace
}  // namespace vk
