// Every entry of the Newton rows against central differences of the cell
// residuals, with temperatures, properties, face averages and storage
// recomputed at each perturbed state (phases, weights and sources held, as
// the Newton matrix holds them), on small grids in every phase, across the
// liquid/two-phase boundary, in r-z and with upstream weights; the energy
// rows of specified-pressure and seeping cells, whose boundary supply moves
// with the state, on either side of its sign; the storage slopes with a
// specific heat that follows temperature.
//
// Kept out of these states: water within about 2e8 erg/g of saturation,
// where the tables blend their values by a cubic but interpolate their
// slopes linearly. Left as the equations have them, and kept out too: the slopes
// at a saturation clipped to 0 or 1, the blend of saturated and supercritical
// face values near the critical point (its fraction's slope is not taken),
// and the (T + 273.15)·cp rock term of the two-phase compressibility slope,
// which is exact only for a constant specific heat.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/errflags.h"
#include "tests/support/flow_grid.h"
#include "tests/support/newton_rows.h"

namespace vk::test {
namespace {

class NewtonJacobianTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        run.rtftemp_on = false;
        reset_modules();
    }
};

// The cells that n's rows see: n and its neighbours in the system.
std::vector<int> columns_of(int n)
{
    int i, j, k;
    n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
    CellFace f[6];
    const int nf = cell_faces(i, j, k, f);
    std::vector<int> c{n};
    for (int q = 0; q < nf; ++q) {
        if (cell_code(f[q].m) != -1) {
            c.push_back(f[q].m);
        }
    }
    return c;
}

// Compares the rows of every cell that has them with the differences (a
// held-pressure cell's mass row is a unit row, its energy row is compared
// like any other). The tolerance of an entry is relative to the largest
// entry of its row and column kind.
void expect_rows_match_differences(double rtol = 2e-6)
{
    for (int n = 1; n <= mesh.nxyz; ++n) {
        const RowRule rule = row_rule(n);
        if (cell_code(n) == -1 || rule == RowRule::constant_value) {
            continue;
        }
        const bool held = rule != RowRule::ordinary;
        const std::vector<int> cols = columns_of(n);
        std::vector<RowEntries> jac;
        double smp = 0, smh = 0, sep = 0, seh = 0;
        for (int c : cols) {
            jac.push_back(jacobian_of(n, c));
            smp = std::max(smp, std::abs(jac.back().mp));
            smh = std::max(smh, std::abs(jac.back().mh));
            sep = std::max(sep, std::abs(jac.back().ep));
            seh = std::max(seh, std::abs(jac.back().eh));
        }
        for (std::size_t q = 0; q < cols.size(); ++q) {
            const int c = cols[q];
            SCOPED_TRACE("row of cell " + std::to_string(n) + " (phase " + std::to_string(variables.ind(n)) +
                         "), column of cell " + std::to_string(c) + " (phase " + std::to_string(variables.ind(c)) +
                         ")");
            const RowEntries d = fd_derivs(n, c);
            const RowEntries& j = jac[q];
            if (!held) {
                EXPECT_NEAR(j.mp, d.mp, rtol * smp) << "dR_M/dP";
                EXPECT_NEAR(j.mh, d.mh, rtol * smh) << "dR_M/dH";
            }
            EXPECT_NEAR(j.ep, d.ep, rtol * sep) << "dR_E/dP";
            EXPECT_NEAR(j.eh, d.eh, rtol * seh) << "dR_E/dH";
        }
    }
}

// A grid of the given sizes with the states in cell order; level n a
// slightly different state, so that every storage term is at work.
struct Scenario {
    const char* what;
    FlowGridSetup spec;
    std::vector<std::pair<double, double>> states;  // (p, h) in cell order
    std::vector<int> phases;                         // expected phase of each cell
    std::function<void()> extra = [] {};             // codes, rock, before finishing
};

void build(const Scenario& s)
{
    ASSERT_TRUE(make_flow_grid(s.spec));
    for (std::size_t n = 0; n < s.states.size(); ++n) {
        set_state(static_cast<int>(n) + 1, s.states[n].first, s.states[n].second);
    }
    s.extra();
    ASSERT_TRUE(finish_flow_grid()) << testing::PrintToString(set_errflags());
    for (std::size_t n = 0; n < s.phases.size(); ++n) {
        ASSERT_EQ(variables.ind(static_cast<int>(n) + 1), s.phases[n]) << "cell " << n + 1;
    }
    for (int n = 1; n <= mesh.nxyz; ++n) {
        variables.mass_n(n) *= 0.999;
        variables.energy_n(n) *= 0.998;
    }
}

FlowGridSetup sizes(int nx, int ny, int nz)
{
    FlowGridSetup s;
    s.nx = nx;
    s.ny = ny;
    s.nz = nz;
    return s;
}

double liq(double p, double t) { return h_of_tp(p, t); }

TEST_F(NewtonJacobianTest, RowsOfEveryPhaseMatchTheirResiduals)
{
    FlowGridSetup compressible = sizes(2, 1, 2);
    compressible.beta = 1e-10;
    FlowGridSetup unconfined = sizes(2, 1, 3);
    unconfined.unconfined = true;
    unconfined.dz = 10.0;
    FlowGridSetup rz = sizes(3, 1, 2);
    rz.cylind = true;
    rz.upstream = true;
    FlowGridSetup upstream = sizes(2, 2, 1);
    upstream.upstream = true;
    upstream.upw_thresh = 0.05;
    const double hw5 = h_two_phase(5e6, 1.0);
    FlowGridSetup under_steam = sizes(1, 1, 2);
    under_steam.upstream = true;
    under_steam.upw_thresh = 1e-3;

    const Scenario scenarios[] = {
        {"compressible water under gravity", compressible,
         {{1.02e7, liq(1.02e7, 20)}, {1.0e7, liq(1e7, 60)}, {1.0e7, liq(1e7, 120)}, {0.97e7, liq(0.97e7, 150)}},
         {1, 1, 1, 1}},
        {"boiling water", sizes(2, 1, 2),
         {{5.1e6, h_two_phase(5.1e6, 0.45)}, {5.0e6, h_two_phase(5e6, 0.55)}, {4.9e6, h_two_phase(4.9e6, 0.6)},
          {4.8e6, h_two_phase(4.8e6, 0.7)}},
         {2, 2, 2, 2}},
        {"superheated steam", sizes(2, 1, 2),
         {{3e6, liq(3e6, 300)}, {2.8e6, liq(2.8e6, 260)}, {2.9e6, liq(2.9e6, 350)}, {2.5e6, liq(2.5e6, 240)}},
         {3, 3, 3, 3}},
        {"supercritical fluid", sizes(2, 1, 2),
         {{2.6e8, 1.9e10}, {2.5e8, 2.3e10}, {2.55e8, 2.2e10}, {2.45e8, 2.5e10}},
         {1, 4, 4, 4}},
        // Face means of water and of two phases, each away from the blend.
        {"water beside boiling water", sizes(2, 1, 2),
         {{5.05e6, hw5 - 2e9}, {5.0e6, h_two_phase(5e6, 0.9)}, {5.0e6, hw5 - 8e8}, {4.95e6, h_two_phase(4.95e6, 0.05)}},
         {1, 2, 1, 2}},
        {"boiling water beside steam", sizes(2, 1, 1),
         {{2.0e6, h_two_phase(2e6, 0.5)}, {1.9e6, liq(1.9e6, 260)}},
         {2, 3}},
        // The water lifted by a little more than its static difference, so
        // that its weight lies between its cells, the steam's weight closed.
        {"water lifted into steam with upstream weights", under_steam,
         {{1.0095e7, liq(1.0095e7, 150)}, {1.0e7, liq(1e7, 250)}},
         {1, 3}},
        {"unsaturated zone over water", unconfined,
         {{1.05e6, liq(1.05e6, 15)}, {1.04e6, liq(1.04e6, 25)}, {0.99e6, liq(1e6, 15)}, {0.995e6, liq(1e6, 30)},
          {0.985e6, liq(1e6, 15)}, {0.99e6, liq(1e6, 20)}},
         {1, 1, 5, 5, 5, 5}},
        {"r-z rings with upstream weights", rz,
         {{1.0e7, liq(1e7, 100)}, {0.99e7, liq(0.99e7, 150)}, {0.98e7, liq(0.98e7, 140)}, {5e6, h_two_phase(5e6, 0.5)},
          {5.1e6, h_two_phase(5.1e6, 0.6)}, {5.2e6, h_two_phase(5.2e6, 0.7)}},
         {1, 1, 1, 2, 2, 2}},
        {"two slices with upstream weights", upstream,
         {{1.0e7, liq(1e7, 80)}, {1.01e7, liq(1.01e7, 40)}, {0.98e7, liq(0.98e7, 120)}, {1.02e7, liq(1.02e7, 90)}},
         {1, 1, 1, 1}},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        build(s);
        expect_rows_match_differences();
    }
}

// Specified-pressure and seeping cells: the heat hb·S_b of the boundary
// supply moves with the cell's own storage and faces and with every
// neighbour's unknowns, x, y and z; a code-10 supply coming in at hspec or
// leaving at the cell's enthalpy, a seeping cell discharging or filling, and
// a seeping code-50 cell whose rain does not enter its rows.
TEST_F(NewtonJacobianTest, HeldRowsMatchTheirResidualsOnEitherSideOfTheSupply)
{
    struct Case {
        Scenario s;
        int held;  // the held cell
        int sign;  // of its supply S_b
    };
    // Eight liquid cells of 2 x 2 x 2 at a pressure about p, from t0 warming
    // by dt from cell to cell, well below boiling.
    auto box = [](double p, double t0, double dt) {
        std::vector<std::pair<double, double>> v;
        for (int n = 1; n <= 8; ++n) {
            const double pn = p + 2e4 * ((3 * n) % 5);
            v.push_back({pn, liq(pn, t0 + dt * n)});
        }
        return v;
    };
    const std::vector<int> water(8, 1);
    constexpr double patm = 1.01325e6;
    const Case cases[] = {
        {{"code 10 supplied from the boundary", sizes(2, 1, 2),
          {{1.0e7, liq(1e7, 40)}, {0.98e7, liq(0.98e7, 60)}, {0.97e7, liq(0.97e7, 80)}, {0.97e7, liq(0.97e7, 90)}},
          {1, 1, 1, 1},
          [] {
              set_code(1, 10);
              bc.hspec(1) = liq(1e7, 30);
          }},
         1, +1},
        {{"code 10 discharging", sizes(2, 1, 2),
          {{1.0e7, liq(1e7, 40)}, {1.05e7, liq(1e7, 60)}, {1.02e7, liq(0.99e7, 80)}, {0.99e7, liq(0.99e7, 90)}},
          {1, 1, 1, 1},
          [] {
              set_code(1, 10);
              bc.hspec(1) = liq(1e7, 30);
          }},
         1, -1},
        {{"code 10 supplied across x, y and z faces", sizes(2, 2, 2), box(0.95e7, 30.0, 9.0), water,
          [] {
              set_code(1, 10);
              variables.p(1) = 1.0e7;
              bc.hspec(1) = liq(1e7, 20);
          }},
         1, +1},
        {{"code 10 boiling, discharging", sizes(2, 1, 2),
          {{5.0e6, h_two_phase(5e6, 0.5)}, {5.1e6, h_two_phase(5.1e6, 0.55)}, {5.05e6, h_two_phase(5.05e6, 0.6)},
           {4.9e6, h_two_phase(4.9e6, 0.7)}},
          {2, 2, 2, 2},
          [] {
              set_code(1, 10);
              bc.hspec(1) = liq(5e6, 100);
          }},
         1, -1},
        {{"code 30 seeping at the top", sizes(2, 1, 2),
          {{1.2e6, liq(1.2e6, 20)}, {1.25e6, liq(1.2e6, 30)}, {patm, liq(patm, 25)}, {1.02e6, liq(1.02e6, 40)}},
          {1, 1, 1, 1},
          [] { set_code(3, 30, true); }},
         3, -1},
        {{"code 30 seeping while its neighbours drain it", sizes(2, 1, 2),
          {{1.05e6, liq(1.05e6, 20)}, {1.04e6, liq(1.04e6, 30)}, {patm, liq(patm, 45)}, {0.99e6, liq(0.99e6, 40)}},
          {1, 1, 1, 1},
          [] { set_code(3, 30, true); }},
         3, +1},
        {{"code 50 seeping under rain", sizes(2, 2, 2), box(1.1e6, 15.0, 5.0), water,
          [] {
              set_code(7, 50, true);
              variables.p(7) = patm;
              source.qmsrc(7) = 2.0;
              source.qhsrc(7) = 2.0 * liq(patm, 10);
          }},
         7, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s.what);
        build(c.s);
        const double sb = supply_of(c.held);
        ASSERT_EQ(sb > 0.0 ? 1 : -1, c.sign) << "S_b = " << sb;
        expect_rows_match_differences();
    }
}

// Supercritical fluid beside water with a liquid mean below the critical
// pressure: the face steam is a blend whose fraction follows the
// supercritical cell alone, so the one stored face slope (by the mean state)
// misses that cell's share. With the face slopes taken cell by cell from
// differences, the rows match: that is the whole gap.
TEST_F(NewtonJacobianTest, OneStoredFaceSlopeIsTheOnlyGapOfTheBlend)
{
    const Scenario s{"blend", sizes(2, 1, 1), {{2.3e8, 2.1e10}, {1.5e8, 4e9}}, {4, 1}};
    build(s);
    const int e = 2;  // the x-face
    const Fdeq& f = fdeq;
    double gap = 0.0;
    for (int n = 1; n <= 2; ++n) {
        for (int c = 1; c <= 2; ++c) {
            SCOPED_TRACE("row " + std::to_string(n) + ", column " + std::to_string(c));
            const int m = 3 - n;
            const Slopes mw = fd_slopes(c, [e] { return fdeq.mobw_x(e); });
            const Slopes ms = fd_slopes(c, [e] { return fdeq.mobs_x(e); });
            const double tr = f.trans_x(e), dp = variables.p(m) - variables.p(n);
            const double krw = 0.5 * (parameters.krw(1) + parameters.krw(2));
            const double krs = 0.5 * (parameters.krs(1) + parameters.krs(2));
            const double krhw = 0.5 * (f.krhw(1) + f.krhw(2)), krhs = 0.5 * (f.krhs(1) + f.krhs(2));
            // The rows' residuals hold minus the inflow.
            auto fix = [&](double kw, double ks, double dw, double dw_stored, double ds, double ds_stored) {
                return -tr * (kw * (dw - dw_stored) + ks * (ds - ds_stored)) * dp;
            };
            RowEntries j = jacobian_of(n, c);
            const RowEntries d = fd_derivs(n, c);
            const double mp = fix(krw, krs, mw.dp, f.dmobw_dp_x(e), ms.dp, f.dmobs_dp_x(e));
            const double mh = fix(krw, krs, mw.dh, f.dmobw_dh_x(e), ms.dh, f.dmobs_dh_x(e));
            gap = std::max(gap, std::abs(mp) / std::abs(j.mp));
            j.mp += mp;
            j.mh += mh;
            j.ep += fix(krhw, krhs, mw.dp, f.dmobw_dp_x(e), ms.dp, f.dmobs_dp_x(e));
            j.eh += fix(krhw, krhs, mw.dh, f.dmobw_dh_x(e), ms.dh, f.dmobs_dh_x(e));
            EXPECT_NEAR(j.mp, d.mp, 2e-6 * std::abs(d.mp));
            EXPECT_NEAR(j.mh, d.mh, 2e-6 * std::abs(d.mh));
            EXPECT_NEAR(j.ep, d.ep, 2e-6 * std::abs(d.ep));
            EXPECT_NEAR(j.eh, d.eh, 2e-6 * std::abs(d.eh));
        }
    }
    EXPECT_GT(gap, 1e-3) << "the stored slope does differ here";
}

// A rock specific heat that follows temperature: the stored energy's slope by
// enthalpy is cprock·dT/dH·ρr·(1 - φ), the rock enthalpy being the integral
// of cprock.
TEST_F(NewtonJacobianTest, StorageSlopesWithASpecificHeatOfTemperature)
{
    for (const bool steam : {false, true}) {
        SCOPED_TRACE(steam ? "steam" : "water");
        const Scenario s{"one cell", sizes(1, 1, 1), {{steam ? 3e6 : 1e7, liq(steam ? 3e6 : 1e7, steam ? 300 : 150)}},
                         {steam ? 3 : 1}, [] {
                             Parameters& pr = parameters;
                             pr.irock(1) = 1;
                             pr.rtft_opt(6, 1) = 4;  // linear in temperature
                             pr.rtft_npt(6, 1) = 2;
                             pr.rtft_pts(6, 1, 1) = 8e6;
                             pr.rtft_pts(6, 1, 2) = 0.0;
                             pr.rtft_pts(6, 1, 3) = 1.4e7;
                             pr.rtft_pts(6, 1, 4) = 400.0;
                             run.rtftemp_on = true;
                         }};
        build(s);
        EXPECT_NE(parameters.dcprock_dt(1), 0.0);
        const Slopes e = fd_slopes(1, [] { return variables.energy(1); });
        const Slopes m = fd_slopes(1, [] { return variables.mass(1); });
        const double v = 1e6;
        EXPECT_NEAR(fdeq.destor_dh(1) * v, e.dh, 1e-6 * std::abs(e.dh));
        EXPECT_NEAR(fdeq.destor_dp(1) * v, e.dp, 1e-6 * std::abs(e.dp));
        EXPECT_NEAR(fdeq.dmstor_dh(1) * v, m.dh, 1e-6 * std::abs(m.dh));
        EXPECT_NEAR(fdeq.dmstor_dp(1) * v, m.dp, 1e-6 * std::abs(m.dp));
        expect_rows_match_differences();
    }
}

}  // namespace
}  // namespace vk::test
