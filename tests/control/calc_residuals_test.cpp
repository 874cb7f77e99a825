// Residuals of the cell balances and the net flux of one cell, on tiny grids
// with the real property tables: the residuals of a closed region add up to
// its storage change and sources alone, whatever the fluxes between its cells.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "control/calc_residuals.h"
#include "equations/cell_net_flux.h"
#include "equations/mass_inflow.h"
#include "model/bc.h"
#include "model/fdeq.h"
#include "model/helpers.h"
#include "model/run.h"
#include "tests/support/flow_grid.h"

namespace vk::test {
namespace {

class ResidualsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        run.resm_max = run.rese_max = 0.0;
        run.resm_i = run.resm_j = run.resm_k = run.rese_i = run.rese_j = run.rese_k = 0;
        ctl.cylind = false;
        reset_modules();
    }
    // A 3 x 1 x 2 grid of liquid cells with unequal pressures and
    // temperatures, so that every face carries mass and heat.
    void make_grid(bool cylind = false)
    {
        FlowGridSetup s;
        s.nx = 3;
        s.nz = 2;
        s.cylind = cylind;
        ASSERT_TRUE(make_flow_grid(s));
        for (int n = 1; n <= 6; ++n) {
            set_state(n, 1e7 + 3e4 * n - 1e3 * n * n, h_of_tp(1e7, 20.0 + 7.0 * (n % 4)));
        }
    }
    // The state moved from level n, with sources, as an iteration leaves it.
    static void move_and_source()
    {
        for (int n = 1; n <= mesh.nxyz; ++n) {
            variables.mass(n) = variables.mass_n(n) * (1.0 + 1e-4 * n);
            variables.energy(n) = variables.energy_n(n) * (1.0 - 2e-5 * n);
        }
        source.qmsrc(2) = 3.0;
        source.qhsrc(2) = 3.0 * 4e9;
        source.qhsrc(5) = -1e9;
    }
    static double volume(int n)
    {
        int i, j, k;
        n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
        if (ctl.cylind) {
            return mesh.dz(k) * 3.1415927 * (variables.xface(i + 1) - variables.xface(i));
        }
        return mesh.dx(i) * mesh.dy(j) * mesh.dz(k);
    }
};

TEST_F(ResidualsTest, ClosedRegionResidualsAddUpToStorageChangeAndSources)
{
    for (bool cylind : {false, true}) {
        SCOPED_TRACE(cylind ? "r-z" : "cartesian");
        make_grid(cylind);
        ASSERT_TRUE(finish_flow_grid());
        move_and_source();
        calc_residuals();
        double sum_m = 0, sum_e = 0, want_m = 0, want_e = 0, scale_m = 0, scale_e = 0;
        for (int n = 1; n <= 6; ++n) {
            int i, j, k;
            n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
            double qm, qe;
            cell_net_flux(qm, qe, i, j, k);
            EXPECT_NE(qm, 0.0) << n;
            sum_m += fdeq.resmass(n) * volume(n);
            sum_e += fdeq.resenergy(n) * volume(n);
            want_m += -(variables.mass(n) - variables.mass_n(n)) / run.delt + source.qmsrc(n);
            want_e += -(variables.energy(n) - variables.energy_n(n)) / run.delt + source.qhsrc(n);
            scale_m += std::abs(qm);
            scale_e += std::abs(qe);
        }
        EXPECT_NEAR(sum_m, want_m, 1e-12 * scale_m);
        EXPECT_NEAR(sum_e, want_e, 1e-12 * scale_e);
        // The largest of each, with its sign and cell.
        int at = 0;
        for (int n = 1; n <= 6; ++n) {
            if (at == 0 || std::abs(fdeq.resmass(n)) > std::abs(fdeq.resmass(at))) {
                at = n;
            }
        }
        EXPECT_EQ(run.resm_max, fdeq.resmass(at));
        EXPECT_EQ(run.resm_i + 3 * (run.resm_k - 1), at);
    }
}

// A constant-value cell has no balance. A cell held at its pressure (code 10,
// or a seeping seepage cell) has no mass residual, but its energy row is
// solved and measured: with the heat of the fluid its boundary supplies
// (hspec entering a code-10 cell, else the cell's own enthalpy) in place of
// its sources.
TEST_F(ResidualsTest, HeldPressureCellsAreMeasuredByTheirEnergyRowWithTheSupplyHeat)
{
    for (double gain : {-5.0, 5.0}) {  // the code-10 cell's storage gain beyond its inflow (g/s)
        SCOPED_TRACE(gain);
        make_grid();
        set_code(1, 11);
        set_code(3, 30, true);
        set_code(4, 30, false);
        set_code(6, 10);
        bc.hspec(6) = h_of_tp(1e7, 75.0);
        ASSERT_TRUE(finish_flow_grid());
        move_and_source();
        source.qmsrc(3) = source.qmsrc(6) = 1.0;  // not taken by held cells
        source.qhsrc(3) = source.qhsrc(6) = 7e8;
        double qin6 = 0.0;
        mass_inflow(qin6, 3, 1, 2);
        variables.mass(6) = variables.mass_n(6) + (qin6 + gain) * run.delt;
        for (int n = 1; n <= 6; ++n) {
            fdeq.resmass(n) = fdeq.resenergy(n) = 99.0;
        }
        calc_residuals();
        EXPECT_EQ(fdeq.resmass(1), 0.0);
        EXPECT_EQ(fdeq.resenergy(1), 0.0);
        EXPECT_NE(fdeq.resmass(4), 0.0);  // a seepage cell that is not seeping is a balance cell
        struct Held {
            int n, i, k;
            bool hspec_in;  // entering fluid carries hspec
        };
        for (const Held& c : {Held{3, 3, 1, false}, Held{6, 3, 2, true}}) {
            SCOPED_TRACE(c.n);
            EXPECT_EQ(fdeq.resmass(c.n), 0.0);
            double qm, qe, qin = 0.0;
            cell_net_flux(qm, qe, c.i, 1, c.k);
            if (c.hspec_in) {
                mass_inflow(qin, c.i, 1, c.k);
            } else {
                mass_inflow_active(qin, c.i, 1, c.k);
            }
            const double supply = (variables.mass(c.n) - variables.mass_n(c.n)) / run.delt - qin;
            const double h = c.hspec_in && supply > 0.0 ? bc.hspec(c.n) : variables.h(c.n);
            const double want =
                (qe - (variables.energy(c.n) - variables.energy_n(c.n)) / run.delt + h * supply) / volume(c.n);
            EXPECT_NEAR(fdeq.resenergy(c.n), want, 1e-12 * (std::abs(qe) + std::abs(h * supply)) / volume(c.n));
        }
        TearDown();
    }
}

TEST_F(ResidualsTest, CellWithoutActiveNeighboursHasStorageAndSourcesAlone)
{
    make_grid();
    set_code(1, -1);
    set_code(3, -1);
    set_code(5, -1);
    ASSERT_TRUE(finish_flow_grid());
    move_and_source();
    double qm = 1, qe = 1;
    cell_net_flux(qm, qe, 2, 1, 1);  // cell 2: its neighbours 1, 3 and 5 are inactive
    EXPECT_EQ(qm, 0.0);
    EXPECT_EQ(qe, 0.0);
    calc_residuals();
    const double v = volume(2);
    EXPECT_DOUBLE_EQ(fdeq.resmass(2), (-(variables.mass(2) - variables.mass_n(2)) / run.delt + 3.0) / v);
    EXPECT_EQ(fdeq.resmass(1), 0.0);
}

TEST_F(ResidualsTest, TiesGoToTheLowestCellNumberAndQuietCallsKeepTheCells)
{
    FlowGridSetup s;
    s.nx = 3;
    ASSERT_TRUE(make_flow_grid(s));
    ASSERT_TRUE(finish_flow_grid());  // uniform single layer: no flux at all
    double qm = 1, qe = 1;
    cell_net_flux(qm, qe, 2, 1, 1);
    EXPECT_EQ(qm, 0.0);
    EXPECT_EQ(qe, 0.0);

    run.resm_i = run.rese_i = 7;  // from an earlier call
    calc_residuals();
    EXPECT_EQ(run.resm_max, 0.0);
    EXPECT_EQ(run.resm_i, 7);  // nothing non-zero: the cells stay
    EXPECT_EQ(run.rese_i, 7);

    source.qmsrc(3) = -2.0;
    source.qmsrc(2) = 2.0;
    calc_residuals();
    EXPECT_GT(run.resm_max, 0.0);  // cell 2, the lower number, with its sign
    EXPECT_EQ(run.resm_i, 2);

    // A residual that is not a number is the largest, so that no criterion passes.
    variables.mass(3) = std::numeric_limits<double>::quiet_NaN();
    calc_residuals();
    EXPECT_TRUE(std::isnan(run.resm_max));
    EXPECT_EQ(run.resm_i, 3);
    EXPECT_FALSE(std::abs(run.resm_max) <= 1e300);
}

TEST_F(ResidualsTest, HydrostaticColumnHasNoVerticalMassFlux)
{
    FlowGridSetup s;
    s.nz = 2;
    ASSERT_TRUE(make_flow_grid(s));
    ASSERT_TRUE(finish_flow_grid());
    // Equal pressures: the lower cell gains what the upper one loses.
    double qm1, qe1, qm2, qe2;
    cell_net_flux(qm1, qe1, 1, 1, 1);
    cell_net_flux(qm2, qe2, 1, 1, 2);
    EXPECT_GT(qm1, 0.0);
    EXPECT_DOUBLE_EQ(qm1, -qm2);
    EXPECT_DOUBLE_EQ(qe1, -qe2);
    // The hydrostatic difference at the face: no mass term.
    const int e = 2;  // z-face between layers 1 and 2
    variables.p(1) = variables.p(2) + fdeq.gmobw_z(e) / fdeq.mobw_z(e) * variables.dzc(1);
    cell_net_flux(qm1, qe1, 1, 1, 1);
    EXPECT_NEAR(qm1, 0.0, 1e-12 * std::abs(qm2));
}

}  // namespace
}  // namespace vk::test
