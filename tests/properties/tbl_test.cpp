// The table evaluators on synthetic tables: cell found for any point, the
// coefficient layout, derivative scaling, and the retry codes of cells
// without a patch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "properties/tbl.h"
#include "synthetic_props.h"

namespace vk::test {
namespace {

// Cell of v among the nodes by bisection: the last cell whose lower node is
// at or below v, the first and last cells for values outside.
int cell_of(const std::vector<double>& node, double v)
{
    const auto it = std::upper_bound(node.begin(), node.end(), v);
    const int c = static_cast<int>(it - node.begin());
    return std::clamp(c, 1, static_cast<int>(node.size()) - 1);
}

// The patch of cell (g, v) at (h, p) as plain sums of powers.
void reference(SynthTable& t, int g, int v, double h, double p, TblState& r)
{
    const double dh = t.h[g] - t.h[g - 1], dp = t.p[v] - t.p[v - 1];
    const double x = (h - t.h[g - 1]) / dh, y = (p - t.p[v - 1]) / dp;
    for (int q = 0; q < 3; ++q) {
        double f = 0, fx = 0, fy = 0;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                const double c = t.c(i, j, q, g, v);
                f += c * std::pow(x, i) * std::pow(y, j);
                if (i > 0) {
                    fx += i * c * std::pow(x, i - 1) * std::pow(y, j);
                }
                if (j > 0) {
                    fy += j * c * std::pow(x, i) * std::pow(y, j - 1);
                }
            }
        }
        r[3 * q] = f;
        r[3 * q + 1] = fx / dh;
        r[3 * q + 2] = fy / dp;
    }
}

class TblTest : public ::testing::Test {
protected:
    // Every cell a patch of its own: c(0,0,density) keeps the density above
    // 0 wherever the tests evaluate, the rest is random.
    void SetUp() override
    {
        std::mt19937_64 rng(20240611);
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        for (auto& t : data.tbl) {
            for (int v = 1; v < t.np; ++v) {
                for (int g = 1; g < t.nh; ++g) {
                    for (int n = 0; n < 48; ++n) {
                        t.c(n / 3 % 4, n / 12, n % 3, g, v) = u(rng);
                    }
                    t.c(0, 0, 0, g, v) = 100.0;
                }
            }
        }
        guard.refresh();
    }

    SynthData data;
    PropDataGuard guard{data};
};

TEST_F(TblTest, NodeLayoutsHaveTheDeclaredExtents)
{
    const int nh[] = {tbl1_nh, tbl2_nh, tbl3_nh, tbl4_nh};
    const int np[] = {tbl1_np, tbl2_np, tbl3_np, tbl4_np};
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(data.tbl[t].nh, nh[t]) << "table " << t + 1;
        EXPECT_EQ(data.tbl[t].np, np[t]) << "table " << t + 1;
    }
    EXPECT_EQ(data.tbl[3].p.back(), 1e10);
}

TEST_F(TblTest, EveryPointIsEvaluatedOnItsOwnCell)
{
    std::mt19937_64 rng(7);
    const double hlo[] = {1e7, 1.6e10, 2.6e10, 5e8};
    const double hhi[] = {1.6e10, 2.6e10, 5.2e10, 5.2e10};
    for (int t = 1; t <= 4; ++t) {
        SynthTable& tb = data.tbl[t - 1];
        // Log-uniform pressures reach the narrow rows at the low end.
        std::uniform_real_distribution<double> lp(std::log(tb.p.front()), std::log(tb.p.back()));
        std::uniform_real_distribution<double> uh(hlo[t - 1], hhi[t - 1]);
        for (int n = 0; n < 20000; ++n) {
            const double h = uh(rng), p = std::exp(lp(rng));
            TblState r, e;
            tbl(t, h, p, r);
            reference(tb, cell_of(tb.h, h), cell_of(tb.p, p), h, p, e);
            for (int k = 0; k < 9; ++k) {
                ASSERT_NEAR(r[k], e[k], 1e-11 * std::max(1.0, std::fabs(e[k])))
                    << "table " << t << " H=" << h << " P=" << p << " result " << k;
            }
        }
    }
}

TEST_F(TblTest, PointsOutsideTheNodesUseTheEdgeCells)
{
    struct Case {
        int t;
        double h, p;
    };
    const Case cases[] = {
        {1, 5e6, 4e5},       {1, 1.62e10, 2.45e8}, {2, 1.55e10, 1.45e8}, {2, 2.62e10, 2.42e8}, {3, 2.58e10, 1e5},
        {3, 5.3e10, 2.45e8}, {3, 5.2e10, 2.3e8},   {4, 1e8, 2.3e8},      {4, 5.3e10, 1.1e10},
    };
    for (const Case& c : cases) {
        SynthTable& tb = data.tbl[c.t - 1];
        TblState r, e;
        tbl(c.t, c.h, c.p, r);
        reference(tb, cell_of(tb.h, c.h), cell_of(tb.p, c.p), c.h, c.p, e);
        ASSERT_GT(e[0], 0.0) << "test data: the patch must stay positive here";
        for (int k = 0; k < 9; ++k) {
            EXPECT_NEAR(r[k], e[k], 1e-9 * std::max(1.0, std::fabs(e[k]))) << "table " << c.t << " result " << k;
        }
    }
}

TEST_F(TblTest, FirstCornerOfTableOneIsTheFirstCoefficient)
{
    TblState r;
    tbl1(1e7, 5e5, r);
    EXPECT_EQ(r[0], data.tbl[0].c(0, 0, 0, 1, 1));
    EXPECT_EQ(r[3], data.tbl[0].c(0, 0, 1, 1, 1));
    EXPECT_EQ(r[6], data.tbl[0].c(0, 0, 2, 1, 1));
}

TEST_F(TblTest, NanAndHugeArgumentsStayInsideTheTables)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double args[] = {nan, inf, -inf, 1e300, -1e300, 0.0, -1.0};
    for (int t = 1; t <= 4; ++t) {
        for (double a : args) {
            TblState r;
            tbl(t, a, 1e8, r);  // must not read outside the coefficients
            tbl(t, 2e10, a, r);
            tbl(t, a, a, r);
        }
    }
    SUCCEED();
}

// A cell without patch gives the retry code and zeros.
TEST_F(TblTest, CellsWithoutPatchGiveTheRetryEnthalpy)
{
    struct Case {
        int t, g, v;
        double h, p;
        double code;
    };
    const Case cases[] = {
        // table 1 moves down: 1e5 below the lower node
        {1, 10, 20, 4.7e9, 4.7e7, -(4.5e9 - 1e5)},
        {1, 1, 1, 1e8, 5.5e5, -(1e7 - 1e5)},
        // table 2 away from 2.086e10, on the side of H
        {2, 14, 10, 2.086e10, 1.97e8, -(2.086e10 - 1e5)},
        {2, 14, 10, 2.0861e10, 1.97e8, -(2.09e10 + 1e5)},
        {2, 13, 10, 2.085e10, 1.97e8, -(2.08e10 - 1e5)},
        {2, 20, 1, 2.27e10, 1.2e8, -(2.3e10 + 1e5)},
        // tables 3 and 4 move up: 1e5 above the upper node
        {3, 4, 5, 2.77e10, 1.2e7, -(2.8e10 + 1e5)},
        {4, 2, 30, 1.2e9, 6.5e9, -(1.5e9 + 1e5)},
    };
    for (const Case& c : cases) {
        data.tbl[c.t - 1].clear_cell(c.g, c.v);
        guard.refresh();
        TblState r;
        tbl(c.t, c.h, c.p, r);
        EXPECT_EQ(r[0], c.code) << "table " << c.t << " H=" << c.h;
        for (int k = 1; k < 9; ++k) {
            EXPECT_EQ(r[k], 0.0) << "table " << c.t << " result " << k;
        }
    }
}

// Only a cell whose 48 coefficients are all 0 is passed over without its
// evaluation: a patch whose corner density is 0 is evaluated, whichever other
// coefficient it holds.
TEST_F(TblTest, APatchWithZeroCornerDensityIsStillEvaluated)
{
    SynthTable& t = data.tbl[0];
    const int g = 10, v = 20;
    const double h = 0.5 * (t.h[g - 1] + t.h[g]), p = 0.25 * (3 * t.p[v - 1] + t.p[v]);
    for (int n = 1; n < 48; ++n) {
        t.clear_cell(g, v);
        t.c(1, 0, 0, g, v) = 100.0;  // density 100 x
        if (n != 3) {
            t.c(n / 3 % 4, n / 12, n % 3, g, v) = 0.5;
        }
        guard.refresh();
        TblState r, expect;
        tbl1(h, p, r);
        reference(t, g, v, h, p, expect);
        for (int k = 0; k < 9; ++k) {
            EXPECT_NEAR(r[k], expect[k], 1e-12 * (1.0 + std::abs(expect[k]))) << "coefficient " << n << " result " << k;
        }
    }
}

TEST_F(TblTest, TableTwoBelowItsRowsUsesTheFirstRow)
{
    // P < 1.5e8 falls in row 1 with y < 0.
    SynthTable& t = data.tbl[1];
    t.clear_cell(5, 1);
    t.c(0, 0, 0, 5, 1) = 100.0;
    t.c(0, 1, 0, 5, 1) = 0.01;
    guard.refresh();
    TblState r;
    tbl2(1.83e10, 1e8, r);
    EXPECT_DOUBLE_EQ(r[0], 100.0 + 0.01 * (1e8 - 1.5e8) / 5e6);
    EXPECT_DOUBLE_EQ(r[2], 0.01 / 5e6);
}

}  // namespace
}  // namespace vk::test
