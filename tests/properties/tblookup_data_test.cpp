// The lookup and the splines on the compiled data: the quoted table corners,
// the blend reaching the saturated states and the 0 °C states exactly, the
// lookup continuous where it passes from a patch to the blend, and the first
// guess of the knot interval on the stored knots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "model/run.h"
#include "properties/bndyt0.h"
#include "properties/phsbndy.h"
#include "properties/property_data.h"
#include "properties/tbl.h"
#include "properties/tblookup.h"

namespace vk::test {
namespace {

struct Res {
    double v[9];
    bool ierr = true;
};

Res lookup_any(double p, double h)
{
    Res r;
    tblookup(p, h, r.v[0], r.v[1], r.v[2], r.v[3], r.v[4], r.v[5], r.v[6], r.v[7], r.v[8], r.ierr);
    return r;
}

Res lookup(double p, double h)
{
    const Res r = lookup_any(p, h);
    EXPECT_FALSE(r.ierr) << "P=" << p << " H=" << h;
    return r;
}

class TblookupDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        propdata = propdata_compiled();
        clear_errflags();
    }
};

TEST_F(TblookupDataTest, CornersOfTheQuotedCellsGiveTheQuotedValues)
{
    struct Case {
        double p, h;
        double rho, t, vis;
        double tol_t;
    };
    // Temperatures within 1.2e-4 K and densities within 2.6e-7 of these
    // values are what the formulation gives (the quoted table-4 viscosity
    // is not its value at that state, so it is checked loosely).
    const Case cases[] = {
        {5e5, 1e7, 0.9998208916365922, 0.2344602835436485, 0.01778329090365317, 1.2e-4},
        {2.35e8, 2.55e10, 0.1631301540037413, 390.6070720446111, 0.0002845852179307265, 1.2e-4},
        {2.3e8, 4.8e10, 0.03689043345870403, 1085.699788200971, 0.0005164322691189346, 1.2e-4},
        {tbl4_pnode[32], 4.8e10, 0.7420336854105599, 1152.885278445751, 0.0007467586422909236, 1.2e-4},
    };
    for (const Case& c : cases) {
        const Res r = lookup(c.p, c.h);
        EXPECT_NEAR(r.v[0], c.rho, 3e-7 * c.rho) << "P=" << c.p;
        EXPECT_NEAR(r.v[3], c.t, c.tol_t) << "P=" << c.p;
        EXPECT_NEAR(r.v[6], c.vis, 0.25 * c.vis) << "P=" << c.p;
    }
    // The first corner of table 1 is the first coefficient itself.
    const Res r = lookup(5e5, 1e7);
    EXPECT_EQ(r.v[0], tbl1_coef[0][0]);
    EXPECT_EQ(r.v[3], tbl1_coef[1][0]);
    EXPECT_EQ(r.v[6], tbl1_coef[2][0]);
    EXPECT_TRUE(run.errflag(72) == false);
}

// At H = Hw(P) (or Hs) in a cell without patch the blend gives the saturated
// state itself, on the side of 2.086e10 where H lies.
TEST_F(TblookupDataTest, BlendReachesTheSaturatedStatesExactly)
{
    int tested_w = 0, tested_s = 0;
    for (int n = 0; n <= 2000; ++n) {
        const double p = 5e5 * std::pow(2.2e8 / 5e5, n / 2000.0);
        BndyState w, s;
        phsbndy2(p, w, s);
        for (const BndyState* st : {&w, &s}) {
            const double h = (*st)[0];
            TblState direct;
            if (h < 1.6e10) {
                tbl1(h, p, direct);
            } else if (h < 2.6e10) {
                tbl2(h, p, direct);
            } else {
                tbl3(h, p, direct);
            }
            if (direct[0] > 0.0) {
                continue;  // on a node, in the usable neighbour
            }
            const Res r = lookup(p, h);
            for (int k = 0; k < 9; ++k) {
                ASSERT_EQ(r.v[k], (*st)[k + 1]) << "P=" << p << (st == &w ? " water" : " steam") << " result " << k;
            }
            (st == &w ? tested_w : tested_s) += 1;
        }
    }
    EXPECT_GT(tested_w, 1900);
    EXPECT_GT(tested_s, 1900);
    EXPECT_FALSE(run.errflag(72));
}

// Cubic Hermite interpolation between (hb, yb, slope db) and (ha, ya, da).
double hermite(double h, double hb, double yb, double db, double ha, double ya, double da)
{
    const double d = ha - hb, s = (h - hb) / d;
    return (2 * s * s * s - 3 * s * s + 1) * yb + (s * s * s - 2 * s * s + s) * d * db +
           (-2 * s * s * s + 3 * s * s) * ya + (s * s * s - s * s) * d * da;
}

// Between the 0 °C line and the first patch: the cubic from the first patch
// above, 1e5 erg/g into it, to the 0 °C state with zero slopes; the
// derivatives run linearly to 0. Below the 0 °C line (ice) the lookup
// refuses the point as too low an enthalpy.
TEST_F(TblookupDataTest, BelowTheZeroDegreeLineTheBlendRunsToTheZeroDegreeState)
{
    int tested = 0;
    int refused = 0;
    for (int v = 1; v < tbl4_np; ++v) {
        const double p = 0.5 * (tbl4_pnode[v - 1] + tbl4_pnode[v]);
        int g1 = 1;
        while (!(tbl4_coef[0][(g1 - 1) + (tbl4_nh - 1) * (v - 1)] > 0.0)) {
            ++g1;
        }
        const double hb = tbl4_hnode[g1 - 1] + 1e5;
        TblState b;
        tbl4(hb, p, b);
        double ha, rho0, t0, vis0;
        bndyt0(p, ha, rho0, t0, vis0);
        for (int g = 1; g < g1; ++g) {
            const double h = 0.5 * (tbl4_hnode[g - 1] + tbl4_hnode[g]);
            clear_errflags();
            const Res r = lookup_any(p, h);
            if (h < ha) {
                ASSERT_TRUE(r.ierr) << "P=" << p << " H=" << h;
                ASSERT_TRUE(run.errflag(132));
                ++refused;
                continue;
            }
            ASSERT_FALSE(r.ierr) << "P=" << p << " H=" << h;
            const double wb = (ha - h) / (ha - hb);
            const double e[9] = {hermite(h, hb, b[0], b[1], ha, rho0, 0.0), b[1] * wb, b[2] * wb,
                                 hermite(h, hb, b[3], b[4], ha, 0.0, 0.0),   b[4] * wb, b[5] * wb,
                                 hermite(h, hb, b[6], b[7], ha, vis0, 0.0), b[7] * wb, b[8] * wb};
            for (int k = 0; k < 9; ++k) {
                ASSERT_NEAR(r.v[k], e[k], 1e-10 * std::fabs(e[k])) << "P=" << p << " H=" << h << " result " << k;
            }
            ++tested;
        }
    }
    // In the compiled table every cell without a patch lies below the 0 °C line.
    EXPECT_GT(tested + refused, 50);
    EXPECT_GT(refused, 50);
    EXPECT_FALSE(run.errflag(70));
    // So does the low end of the first cell with a patch, which is refused too.
    const double p = 1.19e9;
    double h0, rho0, t0, vis0;
    bndyt0(p, h0, rho0, t0, vis0);
    EXPECT_TRUE(lookup_any(p, h0 - 1e6).ierr);
    EXPECT_FALSE(lookup_any(p, h0).ierr);
    EXPECT_GE(lookup_any(p, h0 + 1e6).v[3], 0.0);
}

// Where a row passes from cells with a patch to cells without, the lookup
// goes on without a visible step.
TEST_F(TblookupDataTest, LookupIsContinuousWhereTheBlendTakesOver)
{
    struct Tab {
        int t, nh, np;
        const double* hn;
        const double* pn;
        void (*eval)(double, double, TblState&);
    };
    const Tab tabs[] = {
        {1, tbl1_nh, tbl1_np, tbl1_hnode, tbl1_pnode, tbl1},
        {2, tbl2_nh, tbl2_np, tbl2_hnode, tbl2_pnode, tbl2},
        {3, tbl3_nh, tbl3_np, tbl3_hnode, tbl3_pnode, tbl3},
        // Table 4 has no such edge: its cells without a patch lie below the
        // 0 °C line, where the lookup refuses every point.
    };
    int edges = 0;
    for (const Tab& tb : tabs) {
        for (int v = 1; v < tb.np; ++v) {
            const double p = 0.5 * (tb.pn[v - 1] + tb.pn[v]);
            for (int g = 2; g < tb.nh; ++g) {
                // Interior node between cells g-1 and g.
                const double hnode = tb.hn[g - 1];
                const double dh = 1e-6 * (tb.hn[g] - tb.hn[g - 2]);
                TblState lo, hi;
                tb.eval(hnode - dh, p, lo);
                tb.eval(hnode + dh, p, hi);
                if ((lo[0] > 0.0) == (hi[0] > 0.0)) {
                    continue;
                }
                const Res a = lookup(p, hnode - dh), b = lookup(p, hnode + dh);
                for (int k : {0, 3, 6}) {
                    EXPECT_NEAR(a.v[k], b.v[k], 1e-4 * std::fabs(a.v[k]) + 1e-3 * (k == 3))
                        << "table " << tb.t << " P=" << p << " H=" << hnode << " result " << k;
                }
                ++edges;
            }
        }
    }
    EXPECT_GT(edges, 100);
}

TEST_F(TblookupDataTest, KnotGuessIsAtMostOneIntervalAway)
{
    std::mt19937_64 rng(17);
    std::uniform_real_distribution<double> lp(std::log(5e5), std::log(2.2055e8));
    for (int n = 0; n < 200000; ++n) {
        const double p = std::exp(lp(rng));
        int k = 0;
        phsbnklo(3, p, k);
        const int found = std::clamp(static_cast<int>(std::upper_bound(sat_pk, sat_pk + nsat_knot, p) - sat_pk), 1, 133);
        ASSERT_LE(std::abs(k - found), 1) << "P=" << p;
    }
    int k = 0;
    phsbnklo(3, 2.2e8, k);
    EXPECT_EQ(k, 119);
    phsbnklo(3, 2.2052e8, k);
    EXPECT_EQ(k, 131);
    EXPECT_FALSE(run.errflag(72));
}

TEST_F(TblookupDataTest, SaturationTemperatureCurvatureVanishesAtTheFirstKnot)
{
    double r[15];
    phsbndy3(4e5, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11], r[12], r[13], r[14]);
    EXPECT_EQ(r[14], 0.0);
    EXPECT_EQ(r[0], satw_y[0][0]);
    EXPECT_EQ(r[12], sats_y[4][0]);
}

}  // namespace
}  // namespace vk::test
