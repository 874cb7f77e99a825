// Upstream weights of one face between two cells whose state is set by hand:
// potential ratios at the threshold and between, the air-water rules, the
// pulls of a nearly immobile phase, potentials and thresholds that the
// logarithm cannot take, and the frozen weights after the third iteration.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "equations/upstream_weighting.h"
#include "tests/support/flow_grid.h"

namespace vk::test {
namespace {

constexpr double g = 980.665;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct Cell {
    int ind;
    double p, satw, krw, krs;
};

struct Case {
    const char* what;
    bool z;  // z-face of a 1x1x2 column, else x-face of a 2x1x1 row
    double thresh;
    Cell lo, hi;
    double denw, dens;  // face densities
    double ww, ws;      // expected weights
    double z1 = 0.0;    // when set, the elevation of the x-face's layer
};

// The potential weight as defined: 0.5 + log(ratio) / (2 log(1 + thresh)), held to 0..1.
double w_of(double hi, double lo, double thresh)
{
    const double w = 0.5 + 0.5 * std::log(hi / lo) / std::log(1.0 + thresh);
    return std::fmin(1.0, std::fmax(0.0, w));
}

// Potentials on the z-face: the lower cell at z = 50, the upper at 150.
double phi_lo(double p, double rho) { return p + rho * g * 50.0; }
double phi_hi(double p, double rho) { return p + rho * g * 150.0; }

const Cell water{1, 1e7, 1.0, 1.0, 0.0};

class UpstreamWeightingTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        run.itnr = 0;
        reset_modules();
    }

    // Runs upstream_weighting on the one face of a two-cell grid.
    static void weigh(const Case& c, double& ww, double& ws)
    {
        FlowGridSetup s;
        (c.z ? s.nz : s.nx) = 2;
        s.upw_thresh = c.thresh;
        ASSERT_TRUE(make_flow_grid(s));
        ASSERT_TRUE(finish_flow_grid());
        const Cell* cells[2] = {&c.lo, &c.hi};
        for (int n = 1; n <= 2; ++n) {
            variables.ind(n) = cells[n - 1]->ind;
            variables.p(n) = cells[n - 1]->p;
            variables.satw(n) = cells[n - 1]->satw;
            parameters.krw(n) = cells[n - 1]->krw;
            parameters.krs(n) = cells[n - 1]->krs;
        }
        const int face = 2;
        Array1<double>& denw = c.z ? fdeq.denw_z : fdeq.denw_x;
        Array1<double>& dens = c.z ? fdeq.dens_z : fdeq.dens_x;
        if (c.z1 != 0.0) {
            variables.z(1) = c.z1;
        }
        denw(face) = c.denw;
        dens(face) = c.dens;
        upstream_weighting();
        ww = (c.z ? fdeq.wtw_z : fdeq.wtw_x)(face);
        ws = (c.z ? fdeq.wts_z : fdeq.wts_x)(face);
    }
};

TEST_F(UpstreamWeightingTest, WeightsOfOneFace)
{
    const double r = std::sqrt(1.1);
    // A two-phase cell above water: water falls (ww > 0.5) while steam rises
    // (ws < 0.5); the upper water is nearly immobile, the lower steam immobile.
    const Cell upper2{2, 1e7 - 5e4, 0.35, 0.004, 0.6};
    const double ww_fall = w_of(phi_hi(upper2.p, 0.9), phi_lo(1e7, 0.9), 0.1);
    const double ws_rise = w_of(phi_hi(upper2.p, 0.05), phi_lo(1e7, 0.05), 0.1);
    // Two-phase (lower index) beside water at a lower pressure on an x-face
    // 1 km up: both weights below 0.5, so the two-phase cell is upstream and
    // its nearly immobile steam (krs 0.005) goes half way to full upstream.
    const Cell two{2, 1.05e7, 0.9, 0.5, 0.005};
    const double zx = 1e5;
    const double ww_x = w_of(1e7 + 0.9 * g * zx, 1.05e7 + 0.9 * g * zx, 0.1);
    const double ws_x = w_of(1e7 + 0.05 * g * zx, 1.05e7 + 0.05 * g * zx, 0.1);
    // Water under steam: a phase flows only out of the cell that holds it.
    // Pressures below that lift the water (3e5 above the water's static
    // difference), lie between the two static differences, or fall short of
    // the steam's (3e5 below it).
    const double rw = 0.88, rs = 0.005, steam_p = 1e7;
    const Cell steam{3, steam_p, 0.0, 0.0, 1.0};
    const Cell lifts{1, steam_p + rw * g * 100.0 + 3e5, 1.0, 1.0, 0.0};
    const Cell holds{1, steam_p + 0.5 * g * 100.0, 1.0, 1.0, 0.0};
    const Cell sinks{1, steam_p + rs * g * 100.0 - 3e5, 1.0, 1.0, 0.0};
    const double ww_lift = w_of(phi_hi(steam_p, rw), phi_lo(lifts.p, rw), 0.1);
    const double ws_sink = w_of(phi_hi(steam_p, rs), phi_lo(sinks.p, rs), 0.1);
    const double ww_side = w_of(steam_p + rw * g * 50.0, 1.03e7 + rw * g * 50.0, 0.1);

    const Case cases[] = {
        {"water, equal potentials", false, 0.1, water, water, 0, 0, 0.5, 0.5},
        {"water, ratio 1.1", false, 0.1, water, {1, 1.1e7, 1, 1, 0}, 0, 0, 1.0, 0.5},
        {"water, ratio 1/1.1", false, 0.1, {1, 1.1e7, 1, 1, 0}, water, 0, 0, 0.0, 0.5},
        {"water, ratio sqrt(1.1)", false, 0.1, water, {1, 1e7 * r, 1, 1, 0}, 0, 0, 0.75, 0.5},
        {"steam follows its own potentials", false, 0.1, {3, 1e7, 0, 0, 1}, {3, 1.1e7, 0, 0, 1}, 0, 0, 0.5,
         1.0},
        {"air-water, higher pressure in lo", false, 0.1, {5, 1.1e6, 0.6, 0.2, 0}, {1, 1e6, 1, 1, 0}, 0.9, 0,
         0.0, 0.5},
        {"air-water, equal pressures on an x-face", false, 0.1, {5, 1e6, 0.6, 0.2, 0}, {1, 1e6, 1, 1, 0}, 0.9, 0,
         1.0, 0.5},
        {"air-water, equal potentials on a z-face", true, 0.1, {5, 1e6, 0.6, 0.2, 0}, {1, 1e6, 1, 1, 0}, 0.0, 0,
         0.0, 0.5},
        {"air-water, higher potential above", true, 0.1, {1, 1e6, 1, 1, 0}, {5, 1e6, 0.6, 0.2, 0}, 0.9, 0, 1.0,
         0.5},
        {"immobile phases on a z-face pull apart", true, 0.1, water, upper2, 0.9, 0.05, ww_fall * 0.4 + 0.6, 0.0},
        {"immobile steam upstream on an x-face", false, 0.1, two, water, 0.9, 0.05, ww_x, 0.5 * ws_x, zx},
        // The steam of a liquid cell, and the water of a steam cell, is
        // absent: wherever its potential drives it out of that cell, the
        // face is closed to it, while the other phase flows as its own
        // potentials weigh it.
        {"water lifted into steam takes no steam along", true, 0.1, lifts, steam, rw, rs, ww_lift, 0.0},
        {"water held under steam: closed to both", true, 0.1, holds, steam, rw, rs, 1.0, 0.0},
        {"steam sinking into water takes no water along", true, 0.1, sinks, steam, rw, rs, 1.0, ws_sink},
        {"water beside steam at a lower pressure", false, 0.1, {1, 1.03e7, 1, 1, 0}, steam, rw, rs, ww_side, 0.0},
        // Potentials and thresholds that the logarithm cannot take: full
        // upstream by the sign of the difference, never a NaN.
        {"negative potential", false, 0.1, {1, -2e5, 1, 1, 0}, {1, 1e5, 1, 1, 0}, 0, 0, 1.0, 0.5},
        {"pressure not a number", false, 0.1, water, {1, nan, 1, 1, 0}, 0, 0, 0.5, 0.5},
        {"threshold 0", false, 0.0, water, {1, 1.0001e7, 1, 1, 0}, 0, 0, 1.0, 0.5},
        {"threshold 0, equal potentials", false, 0.0, water, water, 0, 0, 0.5, 0.5},
        {"negative threshold", false, -0.5, {1, 1.0001e7, 1, 1, 0}, water, 0, 0, 0.0, 0.5},
        {"threshold not a number", false, nan, water, {1, 1.0001e7, 1, 1, 0}, 0, 0, 1.0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double ww = -1, ws = -1;
        weigh(c, ww, ws);
        EXPECT_NEAR(ww, c.ww, 1e-12);
        EXPECT_NEAR(ws, c.ws, 1e-12);
    }
    // The sanity of the two constructed cases: weights on opposite sides of
    // 0.5, and both below 0.5.
    EXPECT_GT(ww_fall, 0.5);
    EXPECT_LT(ws_rise, 0.5);
    EXPECT_LT(ws_x, ww_x);
    EXPECT_LT(ww_x, 0.5);
    EXPECT_GT(ww_lift, 0.0);
    EXPECT_LT(ww_lift, 0.5);
    EXPECT_GT(ws_sink, 0.5);
    EXPECT_LT(ws_sink, 1.0);
    EXPECT_GT(ww_side, 0.0);
    EXPECT_LT(ww_side, 0.5);
}

TEST_F(UpstreamWeightingTest, FrozenAfterTheThirdIteration)
{
    FlowGridSetup s;
    s.nx = 2;
    ASSERT_TRUE(make_flow_grid(s));
    ASSERT_TRUE(finish_flow_grid());
    variables.p(2) = 1.1e7;
    fdeq.wtw_x(2) = 0.3;
    fdeq.wts_x(2) = 0.6;
    run.itnr = 4;
    upstream_weighting();
    EXPECT_EQ(fdeq.wtw_x(2), 0.3);
    EXPECT_EQ(fdeq.wts_x(2), 0.6);
    run.itnr = 3;
    upstream_weighting();
    EXPECT_GT(fdeq.wtw_x(2), 0.5);
}

}  // namespace
}  // namespace vk::test
