// The water table of each column: inside a cell's span (interpolated between
// two nodes), at a node, above the top node; columns without one; the change
// norm between calls; the single-layer rule; the allocation failure.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/controls.h"
#include "model/mesh.h"
#include "model/run.h"
#include "model/variables.h"
#include "output/wt_elev.h"
#include "tests/support/capture.h"
#include "tests/support/errflags.h"
#include "tests/support/small_grid.h"

namespace vk::test {
namespace {

constexpr double kPatm = 1.013e6;
constexpr double kGrav = 980.0;

class WtElev : public ::testing::Test {
protected:
    // nx columns of nz layers, nodes at z = 50, 150, ..., liquid of density 1.
    void grid(int nx, int nz)
    {
        make_small_grid(nx, 1, nz);
        ctl.patm = kPatm;
        ctl.grav = kGrav;
        for (int k = 1; k <= nz; ++k) variables.z(k) = 100.0 * k - 50.0;
        for (int c = 1; c <= nx; ++c) variables.ktop(c) = nz;
        for (int n = 1; n <= mesh.nxyz; ++n) {
            variables.denw(n) = 1.0;
            variables.p(n) = kPatm - 1e4;  // dry unless set
        }
    }
    static double& p(int i, int k) { return variables.p(cell_of(i, 1, k)); }
    static double wt(int i, int k) { return variables.wtable(cell_of(i, 1, k)); }
};

TEST_F(WtElev, FindsTheTableBetweenNodesAtANodeAndAboveTheTopNode)
{
    grid(4, 4);
    p(1, 4) = kPatm - 2000.0;  // top below patm, the cell beneath above it
    p(1, 3) = kPatm + 6000.0;
    p(2, 4) = kPatm;           // exactly at the top node
    p(3, 4) = kPatm + 9800.0;  // above the top node, 10 cm of water
    // Column 4 stays below patm throughout: no water table.
    wt_elev();

    EXPECT_DOUBLE_EQ(wt(1, 3), 325.0);  // (350*6000 + 250*2000) / 8000, in the lower cell
    EXPECT_DOUBLE_EQ(wt(2, 4), 350.0);
    EXPECT_DOUBLE_EQ(wt(3, 4), 360.0);
    int stored = 0;
    for (int n = 1; n <= mesh.nxyz; ++n) stored += variables.wtable(n) != 0.0;
    EXPECT_EQ(stored, 3);
    // The first call measures against no water table at all.
    EXPECT_DOUBLE_EQ(run.wtchg_l2, std::sqrt(325.0 * 325.0 + 350.0 * 350.0 + 360.0 * 360.0));

    wt_elev();
    EXPECT_EQ(run.wtchg_l2, 0.0);
}

TEST_F(WtElev, ATableMovingToAnotherCellIsMeasuredByElevation)
{
    grid(2, 4);
    p(1, 4) = kPatm - 2000.0;
    p(1, 3) = kPatm + 6000.0;
    p(2, 4) = kPatm + 980.0;  // 351
    wt_elev();
    ASSERT_DOUBLE_EQ(wt(1, 3), 325.0);

    p(1, 3) = kPatm - 1000.0;
    p(1, 2) = kPatm + 3000.0;  // (250*3000 + 150*1000) / 4000 = 225
    p(2, 4) = kPatm - 1.0;     // column 2 loses its water table
    wt_elev();
    EXPECT_EQ(wt(1, 3), 0.0);
    EXPECT_DOUBLE_EQ(wt(1, 2), 225.0);
    EXPECT_EQ(wt(2, 4), 0.0);
    EXPECT_DOUBLE_EQ(run.wtchg_l2, std::sqrt(100.0 * 100.0 + 351.0 * 351.0));
}

TEST_F(WtElev, ScanStartsAtTheTopActiveCellAndSkipsColumnsWithoutOne)
{
    grid(2, 3);
    variables.ktop(1) = 2;     // layer 3 of column 1 is not part of the model
    p(1, 3) = kPatm + 5e5;     // so its pressure is not looked at
    p(1, 2) = kPatm + 1960.0;  // 2 cm above the node at 150
    variables.ktop(2) = 0;
    p(2, 2) = kPatm + 1e5;
    wt_elev();
    EXPECT_EQ(wt(1, 3), 0.0);
    EXPECT_DOUBLE_EQ(wt(1, 2), 152.0);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(wt(2, k), 0.0);
}

TEST_F(WtElev, SingleLayerSkipsInactiveAndDryCells)
{
    grid(4, 1);
    p(1, 1) = kPatm - 4900.0;  // below patm: the level lies below the node
    deactivate(2);
    variables.ktop(2) = 0;
    variables.denw(2) = 0.0;
    variables.denw(3) = 0.0;   // no liquid water
    p(3, 1) = kPatm + 1000.0;
    p(4, 1) = kPatm + 4900.0;
    wt_elev();
    EXPECT_DOUBLE_EQ(wt(1, 1), 45.0);
    EXPECT_EQ(wt(2, 1), 0.0);
    EXPECT_EQ(wt(3, 1), 0.0);
    EXPECT_DOUBLE_EQ(wt(4, 1), 55.0);
    EXPECT_TRUE(std::isfinite(run.wtchg_l2));
    EXPECT_DOUBLE_EQ(run.wtchg_l2, std::sqrt(45.0 * 45.0 + 55.0 * 55.0));
}

TEST_F(WtElev, AllocationFailureLeavesTheTableAndSetsFlag175)
{
    grid(1, 2);
    p(1, 2) = kPatm;
    wt_elev();
    ASSERT_DOUBLE_EQ(wt(1, 2), 150.0);
    run.wtchg_l2 = 7.0;
    p(1, 2) = kPatm - 1.0;
    for (int k = 1; k <= 3; ++k) {
        clear_errflags();
        alloc_test::arm(k);
        const std::string out = terminal_output([] { wt_elev(); });
        alloc_test::arm(0);
        EXPECT_EQ(out, " ARRAY ALLOCATION FAILED: wt_elev\n") << "allocation " << k;
        EXPECT_EQ(set_errflags(), std::vector<int>{175});
        EXPECT_DOUBLE_EQ(wt(1, 2), 150.0);
        EXPECT_EQ(run.wtchg_l2, 7.0);
    }
}

}  // namespace
}  // namespace vk::test
