// The compiled water-property data: unchanged since generated, on the node
// layouts of the evaluators, agreeing with the quoted values of the
// formulation, usable exactly where the two-phase region and the 0 deg C line
// allow, and smooth across every cell edge.
#include "properties/property_data.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "properties/tp_to_rhoh.h"
#include "tools/water/water.h"

namespace vk {
namespace {

// Regenerating the data (scripts/gen_property_data) prints this checksum;
// change it only together with a regenerated properties/property_data.cpp.
constexpr std::uint64_t kDataChecksum = 0xa823eedc7db5ef13ull;

void fnv(std::uint64_t& h, const double* v, int n)
{
    for (int i = 0; i < n; ++i) {
        const std::uint64_t b = std::bit_cast<std::uint64_t>(v[i]);
        for (int k = 0; k < 8; ++k) {
            h ^= (b >> (8 * k)) & 0xffu;
            h *= 1099511628211ull;
        }
    }
}

TEST(PropertyData, IsTheGeneratedData)
{
    std::uint64_t h = 14695981039346656037ull;
    fnv(h, tbl1_hnode, tbl1_nh);
    fnv(h, tbl1_pnode, tbl1_np);
    fnv(h, &tbl1_coef[0][0], 48 * tbl1_ncell);
    fnv(h, tbl2_hnode, tbl2_nh);
    fnv(h, tbl2_pnode, tbl2_np);
    fnv(h, &tbl2_coef[0][0], 48 * tbl2_ncell);
    fnv(h, tbl3_hnode, tbl3_nh);
    fnv(h, tbl3_pnode, tbl3_np);
    fnv(h, &tbl3_coef[0][0], 48 * tbl3_ncell);
    fnv(h, tbl4_hnode, tbl4_nh);
    fnv(h, tbl4_pnode, tbl4_np);
    fnv(h, &tbl4_coef[0][0], 48 * tbl4_ncell);
    fnv(h, sat_pk, nsat_knot);
    fnv(h, &satw_y[0][0], nsat_qty * nsat_knot);
    fnv(h, &satw_y2[0][0], nsat_qty * nsat_knot);
    fnv(h, &sats_y[0][0], nsat_qty * nsat_knot);
    fnv(h, &sats_y2[0][0], nsat_qty * nsat_knot);
    fnv(h, t0_pz, nt0_knot);
    fnv(h, &t0_y[0][0], nt0_qty * nt0_knot);
    fnv(h, &t0_y2[0][0], nt0_qty * nt0_knot);
    EXPECT_EQ(h, kDataChecksum) << std::hex << h;
}

// ---------------------------------------------------------------- tables

struct Table {
    int nh, np;
    const double* hnode;
    const double* pnode;
    const double* coef;
    int ncell() const { return (nh - 1) * (np - 1); }
    double c(int n, int g, int v) const { return coef[n * ncell() + (g - 1) + (nh - 1) * (v - 1)]; }
    bool usable(int g, int v) const { return c(0, g, v) > 0.0; }
};

Table table(int t)
{
    switch (t) {
    case 1:
        return {tbl1_nh, tbl1_np, tbl1_hnode, tbl1_pnode, &tbl1_coef[0][0]};
    case 2:
        return {tbl2_nh, tbl2_np, tbl2_hnode, tbl2_pnode, &tbl2_coef[0][0]};
    case 3:
        return {tbl3_nh, tbl3_np, tbl3_hnode, tbl3_pnode, &tbl3_coef[0][0]};
    default:
        return {tbl4_nh, tbl4_np, tbl4_hnode, tbl4_pnode, &tbl4_coef[0][0]};
    }
}

// Value and physical derivatives of quantity q of cell (g, v) at local (x, y),
// with the sums of the magnitudes of the terms (the scale of round-off).
struct Eval {
    double f, fh, fp;
    double sf, sh, sp;
};

Eval eval(const Table& t, int g, int v, int q, double x, double y)
{
    const double dh = t.hnode[g] - t.hnode[g - 1], dp = t.pnode[v] - t.pnode[v - 1];
    Eval e{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const double c = t.c(3 * (i + 4 * j) + q, g, v);
            const double xi = std::pow(x, i), yj = std::pow(y, j);
            e.f += c * xi * yj;
            e.sf += std::fabs(c * xi * yj);
            if (i > 0) {
                e.fh += i * c * std::pow(x, i - 1) * yj / dh;
                e.sh += std::fabs(i * c * std::pow(x, i - 1) * yj / dh);
            }
            if (j > 0) {
                e.fp += j * c * xi * std::pow(y, j - 1) / dp;
                e.sp += std::fabs(j * c * xi * std::pow(y, j - 1) / dp);
            }
        }
    }
    return e;
}

TEST(PropertyData, TablesLieOnTheirNodeLists)
{
    struct Layout {
        int t;
        double h1, hn, p1, pn;
    };
    const Layout layouts[] = {
        {1, 1e7, 1.6e10, 5e5, 2.4e8},
        {2, 1.6e10, 2.6e10, 1.5e8, 2.4e8},
        {3, 2.6e10, 5.2e10, 5e5, 2.4e8},
        {4, 5e8, 5.2e10, 2.4e8, 1e10},
    };
    for (const Layout& l : layouts) {
        const Table t = table(l.t);
        EXPECT_EQ(t.hnode[0], l.h1) << l.t;
        EXPECT_EQ(t.hnode[t.nh - 1], l.hn) << l.t;
        EXPECT_EQ(t.pnode[0], l.p1) << l.t;
        EXPECT_EQ(t.pnode[t.np - 1], l.pn) << l.t;
        for (int k = 1; k < t.nh; ++k) {
            EXPECT_LT(t.hnode[k - 1], t.hnode[k]) << l.t;
        }
        for (int k = 1; k < t.np; ++k) {
            EXPECT_LT(t.pnode[k - 1], t.pnode[k]) << l.t;
        }
    }
    EXPECT_EQ(tbl2_hnode[16], 2.11e10);
    EXPECT_EQ(tbl2_hnode[13], 2.086e10);
    EXPECT_EQ(tbl2_pnode[28], 2.2055e8);
    EXPECT_EQ(tbl3_pnode[4], 1e7);
    for (int k = 2; k <= 34; ++k) {
        EXPECT_NEAR(tbl4_pnode[k - 1] / std::pow(10.0, 8.40 + 0.05 * (k - 2)), 1.0, 1e-14) << k;
    }
}

// Cells that meet the two-phase region (tables 1 to 3) or lie wholly below
// the 0 deg C line (table 4) carry no patch; in every row they form one
// unbroken run at the end of the row that faces the region.
TEST(PropertyData, UnusableCellsLieWhereTheTwoPhaseRegionAndThe0CLineAre)
{
    struct Rows {
        int t, count;
        int first_row, last_row;  // the rows holding unusable cells
        bool at_high_enthalpy;    // the run ends at the last cell of its row
    };
    const Rows rows[] = {{1, 423, 1, 33, true}, {2, 469, 1, 28, false}, {3, 99, 1, 28, false},
                         {4, 103, 15, 33, false}};
    for (const Rows& r : rows) {
        SCOPED_TRACE(testing::Message() << "table " << r.t);
        const Table t = table(r.t);
        const PropTableView view = propdata_compiled().tbl[r.t - 1];
        int count = 0;
        for (int v = 1; v < t.np; ++v) {
            int first = 0, last = 0, n = 0;
            for (int g = 1; g < t.nh; ++g) {
                // The evaluators pass over the cells the view marks.
                EXPECT_EQ(view.patch[(g - 1) + (t.nh - 1) * (v - 1)] != 0, t.usable(g, v)) << g << " " << v;
                if (!t.usable(g, v)) {
                    first = first ? first : g;
                    last = g;
                    ++n;
                    for (int k = 0; k < 48; ++k) {
                        ASSERT_EQ(t.c(k, g, v), 0.0);
                    }
                }
            }
            count += n;
            EXPECT_EQ(n > 0, v >= r.first_row && v <= r.last_row) << "row " << v;
            if (n > 0) {
                EXPECT_EQ(last - first + 1, n) << "row " << v;
                if (r.t == 1) {
                    EXPECT_EQ(last, t.nh - 1) << "row " << v;
                    EXPECT_GT(first, 1) << "row " << v;
                }
                if (r.t >= 3) {
                    EXPECT_EQ(first, 1) << "row " << v;
                    EXPECT_LT(last, t.nh - 1) << "row " << v;
                }
            }
        }
        EXPECT_EQ(count, r.count);
    }
    // Table 2: rows 1.5e8 to 1.65e8 wholly unusable; in the row ending at the
    // critical pressure the band has narrowed to 2.05e10 .. 2.15e10.
    const Table t2 = table(2);
    for (int v = 1; v <= 3; ++v) {
        for (int g = 1; g < t2.nh; ++g) {
            EXPECT_FALSE(t2.usable(g, v));
        }
    }
    for (int g = 1; g < t2.nh; ++g) {
        const bool band = t2.hnode[g - 1] >= 2.05e10 && t2.hnode[g] <= 2.15e10;
        EXPECT_EQ(t2.usable(g, 28), !band) << g;
    }
    // Table 4: the cells wholly below the 0 deg C line of the equation of
    // state, whose warmest corner (upper enthalpy, lower pressure) is below
    // it; first in the row from 10^9.05.
    EXPECT_NEAR(tbl4_pnode[14] / std::pow(10.0, 9.05), 1.0, 1e-15);
    const Table t4 = table(4);
    for (int v = 1; v < t4.np; ++v) {
        double rho = 0.0, h0 = 0.0;
        tp_to_rhoh(0.0, t4.pnode[v - 1], rho, h0);
        for (int g = 1; g < t4.nh; ++g) {
            EXPECT_EQ(t4.usable(g, v), t4.hnode[g] > h0) << g << " " << v;
        }
    }
}

// The values and the first derivatives of neighbouring patches agree along
// every interior edge between usable cells.
TEST(PropertyData, PatchesJoinWithContinuousValuesAndSlopes)
{
    const double s[] = {0.0, 0.3, 0.7, 1.0};
    for (int n = 1; n <= 4; ++n) {
        const Table t = table(n);
        int edges = 0;
        for (int v = 1; v < t.np; ++v) {
            for (int g = 1; g < t.nh; ++g) {
                if (!t.usable(g, v)) {
                    continue;
                }
                for (int q = 0; q < 3; ++q) {
                    for (const double u : s) {
                        // Round-off of the patches is relative to the corner
                        // values, whose differences across a cell carry the slopes.
                        auto check = [&](const Eval& a, const Eval& b, double dh, double dp) {
                            const double scale = a.sf + b.sf;
                            EXPECT_NEAR(a.f, b.f, 1e-14 * scale);
                            EXPECT_NEAR(a.fh, b.fh, 1e-14 * (a.sh + b.sh + scale / dh));
                            EXPECT_NEAR(a.fp, b.fp, 1e-14 * (a.sp + b.sp + scale / dp));
                        };
                        const double dh = std::min(t.hnode[g] - t.hnode[g - 1],
                                                   g + 1 < t.nh ? t.hnode[g + 1] - t.hnode[g] : 1e300);
                        const double dp = std::min(t.pnode[v] - t.pnode[v - 1],
                                                   v + 1 < t.np ? t.pnode[v + 1] - t.pnode[v] : 1e300);
                        if (g + 1 < t.nh && t.usable(g + 1, v)) {
                            check(eval(t, g, v, q, 1.0, u), eval(t, g + 1, v, q, 0.0, u), dh, dp);
                            ++edges;
                        }
                        if (v + 1 < t.np && t.usable(g, v + 1)) {
                            check(eval(t, g, v, q, u, 1.0), eval(t, g, v + 1, q, u, 0.0), dh, dp);
                            ++edges;
                        }
                    }
                }
                if (HasFailure()) {
                    FAIL() << "table " << n << " cell (" << g << ", " << v << ")";
                }
            }
        }
        EXPECT_GT(edges, 0);
    }
}

// The corner values c(0,0,q) quoted for the tables. The last viscosity
// (1152.9 deg C, 8.9e9 dyne/cm2, far outside the range of the viscosity
// formulation) is not the formula's: the formula gives 18.3 % less.
TEST(PropertyData, TableCornersAgreeWithTheQuotedValues)
{
    struct Corner {
        int t, g, v;
        double h, p, rho, temp, mu;
    };
    const Corner corners[] = {
        {1, 1, 1, 1e7, 5e5, 0.9998208916365922, 0.2344602835436485, 0.01778329090365317},
        {2, 26, 44, 2.55e10, 2.35e8, 0.1631301540037413, 390.6070720446111, 0.0002845852179307265},
        {3, 16, 36, 4.8e10, 2.3e8, 0.03689043345870403, 1085.699788200971, 0.0005164322691189346},
        {4, 37, 33, 4.8e10, std::pow(10.0, 9.95), 0.7420336854105599, 1152.885278445751, 0.0007467586422909236},
    };
    for (const Corner& c : corners) {
        SCOPED_TRACE(testing::Message() << "table " << c.t);
        const Table t = table(c.t);
        EXPECT_EQ(t.hnode[c.g - 1], c.h);
        EXPECT_NEAR(t.pnode[c.v - 1] / c.p, 1.0, 1e-15);
        EXPECT_NEAR(t.c(0, c.g, c.v) / c.rho, 1.0, 2.6e-7);
        EXPECT_NEAR(t.c(1, c.g, c.v), c.temp, 1.2e-4);
        const double mu = t.c(2, c.g, c.v);
        EXPECT_NEAR(mu / water::viscosity_at(t.c(0, c.g, c.v), t.c(1, c.g, c.v) + 273.15), 1.0, 1e-14);
        if (c.t < 4) {
            EXPECT_NEAR(mu / c.mu, 1.0, 3e-7);
        } else {
            EXPECT_NEAR(mu / c.mu, 0.8172478, 1e-6);
        }
    }
}

// Inside the cells the patches follow the formulation: at the centres of a
// sample of the usable cells. Above 500 MPa, near 0 deg C, the isobars of
// the formulation flatten (cp falls to 1.5 J/(g K) at 700 MPa and below 0
// from 850 MPa), so that the temperature there is no smooth function of the
// enthalpy; those cells of table 4 are left out.
TEST(PropertyData, PatchesFollowTheFormulationInsideTheCells)
{
    struct Tol {
        double rho, t, mu;
    };
    const Tol tol[4] = {{3e-6, 3e-3, 1e-3}, {1e-4, 4e-3, 1e-4}, {2e-4, 0.05, 1e-4}, {1.5e-3, 0.15, 2e-3}};
    for (int n = 1; n <= 4; ++n) {
        const Table t = table(n);
        double worst[3] = {0.0, 0.0, 0.0};
        int k = 0;
        for (int v = 1; v < t.np; ++v) {
            for (int g = 1; g < t.nh; ++g) {
                if (!t.usable(g, v) || (k++ % 23) != 0 || (n == 4 && t.pnode[v] > 5.01e9)) {
                    continue;
                }
                const double h = 0.5 * (t.hnode[g - 1] + t.hnode[g]);
                const double p = 0.5 * (t.pnode[v - 1] + t.pnode[v]);
                water::Props s;
                if (!water::ph_state(p, h, s)) {
                    continue;  // the centre of a usable cell next to the two-phase region
                }
                for (int q = 0; q < 3; ++q) {
                    const double f = eval(t, g, v, q, 0.5, 0.5).f;
                    const double err = q == 1 ? std::fabs(f - s.t) : std::fabs(f / s.value(q) - 1.0);
                    worst[q] = std::max(worst[q], err);
                }
            }
        }
        // density and viscosity relative, temperature in kelvin
        EXPECT_LT(worst[0], tol[n - 1].rho) << "table " << n;
        EXPECT_LT(worst[1], tol[n - 1].t) << "table " << n;
        EXPECT_LT(worst[2], tol[n - 1].mu) << "table " << n;
    }
}

// ---------------------------------------------------------------- splines

TEST(PropertyData, SplineKnotsFollowTheNominalLayout)
{
    EXPECT_EQ(sat_pk[0], 5e5);
    EXPECT_EQ(sat_pk[25], 3e6);
    EXPECT_EQ(sat_pk[26], 4e6);
    EXPECT_EQ(sat_pk[53], 3.5e7);
    EXPECT_EQ(sat_pk[88], 2.1e8);
    EXPECT_EQ(sat_pk[94], 2.152e8);
    EXPECT_EQ(sat_pk[118], 2.2e8);
    EXPECT_EQ(sat_pk[128], 2.2049e8);
    EXPECT_EQ(sat_pk[132], 2.2053e8);
    EXPECT_EQ(sat_pk[133], 2.2055e8);
    for (int k = 1; k < nsat_knot; ++k) {
        EXPECT_LT(sat_pk[k - 1], sat_pk[k]) << k;
    }
    EXPECT_EQ(t0_pz[0], 2.4e8);
    EXPECT_EQ(t0_pz[1], 251188643.0);
    EXPECT_EQ(t0_pz[99], 1e10);
    for (int k = 0; k < nt0_knot; ++k) {
        EXPECT_EQ(t0_pz[k], std::round(t0_pz[k])) << k;
    }
    EXPECT_EQ(t0_pz[72], std::round(std::pow(10.0, 9.82)));
    EXPECT_EQ(t0_pz[73], std::round(std::pow(10.0, 9.84)));
    EXPECT_EQ(t0_pz[79], std::round(std::pow(10.0, 9.90)));
}

// The values quoted for the saturation line, with the agreement the quoted
// values have with the formulation: temperatures within 1.2e-4 K, densities
// 2.6e-7, saturated enthalpies 1e-9, viscosities (the formula at the state)
// 3e-7, dT/dH and dT/dP 2e-7 (1.1e-4 at the critical knot). The quoted
// steam state at 5e5 lies 9.7e-5 K above the saturation temperature; its
// dT/dP, the formulation's at that quoted state, differs from the saturated
// steam's by 1.2e-6.
TEST(PropertyData, SaturationKnotsAgreeWithTheQuotedValues)
{
    struct Knot {
        const double (*y)[nsat_knot];
        int k;
        double h, rho, t, mu, dtdh, dtdp;
        double dtol_h, dtol_p;
    };
    const Knot knots[] = {
        {satw_y, 1, 3405438281.4, 0.9709574222116192, 81.33883411140529, 0.003486014593503207, 2.383550207929677e-08,
         -1.89109937149916e-08, 2e-7, 2e-7},
        {sats_y, 1, 26453120934.5, 0.0003085608699990264, 81.3389208577058, 0.0001163639808231121,
         5.034586665156276e-08, 7.876432852748233e-06, 2e-7, 1.3e-6},
        {satw_y, 50, 9812015166.3, 0.8297637561831182, 228.1187818135458, 0.001170121323678353, 0, 0, 0, 0},
        {sats_y, 50, 28028705597.9, 0.01350167604406654, 228.1188240732826, 0.0001669643878436103, 0, 0, 0, 0},
        {satw_y, 134, 20860000000.0, 0.3218674418865534, 373.976336474915, 0.0003941781210911783,
         2.283336816575485e-11, 3.724541682272964e-07, 1.1e-4, 1.1e-4},
        {sats_y, 134, 20860000000.0, 0.3218674418865534, 373.976336474915, 0.0003941781210911783,
         2.283336816575485e-11, 3.724541682272964e-07, 1.1e-4, 1.1e-4},
    };
    for (const Knot& c : knots) {
        SCOPED_TRACE(testing::Message() << (c.y == satw_y ? "water" : "steam") << " knot " << c.k);
        const int k = c.k - 1;
        EXPECT_NEAR(c.y[0][k] / c.h, 1.0, 1e-9);
        EXPECT_NEAR(c.y[1][k] / c.rho, 1.0, 2.6e-7);
        EXPECT_NEAR(c.y[4][k], c.t, 1.2e-4);
        EXPECT_NEAR(c.y[7][k] / c.mu, 1.0, 3e-7);
        if (c.dtol_h > 0.0) {
            EXPECT_NEAR(c.y[5][k] / c.dtdh, 1.0, c.dtol_h);
            EXPECT_NEAR(c.y[6][k] / c.dtdp, 1.0, c.dtol_p);
        }
    }
    water::Props quoted = water::props_at(0.0003085608699990264, 81.3389208577058 + 273.15);
    EXPECT_NEAR(quoted.d_p[1] / 7.876432852748233e-06, 1.0, 2e-7);
    for (int q = 0; q < nsat_qty; ++q) {
        EXPECT_EQ(satw_y[q][133], sats_y[q][133]) << q;
        for (const auto* y2 : {satw_y2, sats_y2}) {
            EXPECT_EQ(y2[q][0], 0.0);
            EXPECT_EQ(y2[q][nsat_knot - 1], 0.0);
        }
    }
}

// Stored saturation states against the check values of the saturation by
// Gibbs equality (and the near-critical band at 2.2e8), at knot pressures.
TEST(PropertyData, SaturationKnotsAreTheSaturationStates)
{
    struct Case {
        int k;
        double t, rho_w, rho_s, h_w, h_s;
    };
    const Case cases[] = {
        {1, 81.33882417613, 0.9709574223525, 0.0003085609393592, 3405438279.151, 26453120934.63},
        {6, 99.63238257492, 0.9586559114267, 0.0005902068305892, 4175123616.35, 26751431683.63},
        {33, 179.9163123013, 0.8871520571893, 0.005144479243001, 7628792171.894, 27777109717.91},
        {50, 228.1187595371, 0.8297637718917, 0.01350167828017, 9812015171.596, 28028705599.86},
        {67, 311.0306323188, 0.6886277566745, 0.05547708076937, 14072755382.57, 27245045935.82},
        {87, 365.7997512979, 0.4911686807617, 0.1702464802359, 18267455202.17, 24135570630.94},
        {119, 373.7668576238, 0.3702194507458, 0.2737805492542, 20126995117.5, 21763171019.26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "knot " << c.k);
        const int k = c.k - 1;
        EXPECT_NEAR((satw_y[4][k] + 273.15) / (c.t + 273.15), 1.0, 1e-9);
        EXPECT_EQ(satw_y[4][k], sats_y[4][k]);
        EXPECT_NEAR(satw_y[1][k] / c.rho_w, 1.0, 1e-9);
        EXPECT_NEAR(sats_y[1][k] / c.rho_s, 1.0, 1e-9);
        EXPECT_NEAR(satw_y[0][k] / c.h_w, 1.0, 1e-9);
        EXPECT_NEAR(sats_y[0][k] / c.h_s, 1.0, 1e-9);
    }
}

// The 0 deg C line is the run-time equation of state at 0 deg C. Its density
// at 1e10 dyne/cm2 is not the quoted one: the formulation gives 0.149 % more.
TEST(PropertyData, ZeroCelsiusLineIsTheEquationOfStateAt0C)
{
    for (const int k : {0, 37, 72, 99}) {
        double rho = 0.0, h = 0.0;
        tp_to_rhoh(0.0, t0_pz[k], rho, h);
        EXPECT_NEAR(t0_y[0][k] / h, 1.0, 1e-14) << k;
        EXPECT_NEAR(t0_y[1][k] / rho, 1.0, 1e-14) << k;
        EXPECT_NEAR(t0_y[2][k] / water::viscosity_at(rho, 273.15), 1.0, 1e-14) << k;
    }
    EXPECT_NEAR(t0_y[0][0] / 240376867.0, 1.0, 1e-9);
    EXPECT_NEAR(t0_y[1][0] / 1.011661574078392, 1.0, 2.6e-7);
    EXPECT_NEAR(t0_y[2][0] / 0.01739850943367598, 1.0, 3e-7);
    EXPECT_NEAR(t0_y[0][99] / 9290613676.0, 1.0, 1e-9);
    EXPECT_NEAR(t0_y[1][99] / 1.22454984164475, 1.001486871, 1e-8);
    for (int q = 0; q < nt0_qty; ++q) {
        EXPECT_EQ(t0_y2[q][0], 0.0);
        EXPECT_EQ(t0_y2[q][nt0_knot - 1], 0.0);
    }
}

// The stored second derivatives make C1 splines of the stored values.
TEST(PropertyData, SplineSecondDerivativesGiveContinuousSlopes)
{
    auto check = [](const double* x, const double* y, const double* y2, int n) {
        for (int k = 1; k + 1 < n; ++k) {
            const double dl = x[k] - x[k - 1], dr = x[k + 1] - x[k];
            const double left = (y[k] - y[k - 1]) / dl + dl * (2.0 * y2[k] + y2[k - 1]) / 6.0;
            const double right = (y[k + 1] - y[k]) / dr - dr * (2.0 * y2[k] + y2[k + 1]) / 6.0;
            const double scale = (std::fabs(y[k - 1]) + 2.0 * std::fabs(y[k]) + std::fabs(y[k + 1])) / std::min(dl, dr);
            EXPECT_NEAR(left, right, 1e-12 * scale) << k;
        }
    };
    for (int q = 0; q < nsat_qty; ++q) {
        check(sat_pk, satw_y[q], satw_y2[q], nsat_knot);
        check(sat_pk, sats_y[q], sats_y2[q], nsat_knot);
    }
    for (int q = 0; q < nt0_qty; ++q) {
        check(t0_pz, t0_y[q], t0_y2[q], nt0_knot);
    }
}

}  // namespace
}  // namespace vk
