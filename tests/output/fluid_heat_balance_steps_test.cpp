// The balance over whole time steps of a closed region with a production
// well and basal heat: the change of what the region holds equals the
// flows by kind, step by step and over the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "control/time_step_vk.h"
#include "model/bc.h"
#include "model/cell_volume.h"
#include "model/controls.h"
#include "model/ilupc.h"
#include "model/solver_gmres.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/source.h"
#include "model/variables.h"
#include "tests/properties/log_capture.h"
#include "tests/support/capture.h"
#include "tests/support/flow_grid.h"

namespace vk::test {
namespace {

class BalanceSteps : public LogTest {
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        ctl = Controls{};
        run = vk::Run{};
        prt.reset();
        ctl.maxstep = 100;
        ctl.maxitnr = 12;
        ctl.maxcut = 10;
        ctl.tol_resm = 1e-16;  // converge by residuals only, and tightly
        ctl.tol_rese = 1e-16;
        ctl.tol_dp = ctl.tol_dh = 1e-14;
        ctl.maxphchg = 10;
        ctl.dp_max = 50.0;
        ctl.dh_max = 50.0;
        ctl.dsw_max = 1.0;
        ctl.dtfac_max = 1.5;
        ctl.gm_nsave = 20;
        ctl.gm_tol = 1e-14;
        ctl.gm_maxit = 200;
        ctl.ilu_type = 1;
        ctl.lfil = 20;
        ctl.droptol = 0.0;
        prt.iplot = 7;
        prt.prtnext.fill(1e99);
        run.period_end = run.tnext = run.delt_max = 1e9;
        run.ltmcntl = 6;
        run.stepcode = "   ";
        run.convlabel = std::string(13, ' ');
        run.relax_p = run.relax_h = 1.0;
    }
    void TearDown() override
    {
        reset_modules();
        prt.reset();
        ctl = Controls{};
        run = vk::Run{};
        LogTest::TearDown();
    }
};

TEST_F(BalanceSteps, StoredChangeEqualsTheFlowsByKindEveryStepAndOverTheRun)
{
    FlowGridSetup s;
    s.nx = 3;
    s.nz = 3;
    s.dz = 1e4;
    s.delt = 1e6;
    ASSERT_TRUE(make_flow_grid(s));
    for (int c = 1; c <= mesh.nxy; ++c) {
        variables.ktop(c) = mesh.nz;
    }
    for (int k = 1; k <= 3; ++k) {
        for (int i = 1; i <= 3; ++i) {
            const double p = 1.0e7 + 9.8e5 * (3 - k);
            set_state(cell_of(i, 1, k), p, h_of_tp(p, 20.0 + 20.0 * (3 - k)));
        }
    }
    for (int i = 1; i <= 3; ++i) {
        set_code(cell_of(i, 1, 1), 2);
        bc.qcond(i) = 100.0;  // erg/(s cm^2)
    }
    for (int k = 1; k <= 2; ++k) {
        source.isrc(cell_of(1, 1, k)) = 1;
    }
    source.wellq(1) = -2.0;  // g/s
    ASSERT_TRUE(finish_flow_grid());
    ilupc.nnz_ilu = solver_gmres.neq * (2 * ctl.lfil + 1);
    int status = -1;
    alloc_ilupc(status);
    ASSERT_EQ(status, 0);
    for (int n = 1; n <= mesh.nxyz; ++n) {
        variables.ind_nr(n) = variables.ind(n);
    }
    run.delt_used_min = run.delt_used_max = run.delt_save = s.delt;
    for_each_storage_cell([](int n, double) {
        run.mass_init_tot += variables.mass(n);
        run.energy_init_tot += variables.energy(n);
    });

    const Array1<double>& c = run.balcum;
    double dm_run = 0.0, de_run = 0.0;
    for (int step = 1; step <= 5; ++step) {
        const double fi0 = c(1), fo0 = c(2), hi0 = c(3), ho0 = c(4);
        int istop = 0;
        terminal_output([&] { time_step_vk(istop); });
        ASSERT_EQ(istop, 0) << "step " << step;
        ASSERT_TRUE(flags().empty()) << "step " << step;
        // The change over the step cell by cell: the totals are too large
        // (rock energy) for their difference to hold ten digits.
        double dm = 0.0, de = 0.0, e_held = 0.0;
        for_each_storage_cell([&](int n, double) {
            dm += variables.mass(n) - variables.mass_n(n);
            de += variables.energy(n) - variables.energy_n(n);
            e_held += variables.energy(n);
        });
        dm_run += dm;
        de_run += de;
        const double fi = c(1) - fi0, fo = c(2) - fo0, hi = c(3) - hi0, ho = c(4) - ho0;
        // Closed: the well is the only fluid flow, the well and the base the only heat.
        EXPECT_EQ(fi, 0.0);
        EXPECT_GT(fo, 0.0);
        EXPECT_GT(hi, 0.0);
        EXPECT_NEAR(dm, fi - fo, 1e-10 * std::max({std::abs(dm), fi, fo})) << "step " << step;
        // Within the rounding of the cells' energies too (a few units in the
        // last place of each, mostly rock heat), as over the run below.
        EXPECT_NEAR(de, hi - ho, 1e-10 * std::max({std::abs(de), hi, ho}) + 1e-15 * e_held) << "step " << step;
    }
    EXPECT_NEAR(dm_run, c(1) - c(2), 1e-10 * std::max({std::abs(dm_run), c(1), c(2)}));
    EXPECT_NEAR(de_run, c(3) - c(4), 1e-10 * std::max({std::abs(de_run), c(3), c(4)}));
    // The run's own imbalance, within what the totals in place can hold.
    double m = 0.0, e = 0.0;
    for_each_storage_cell([&](int n, double) {
        m += variables.mass(n);
        e += variables.energy(n);
    });
    EXPECT_NEAR(c(5), 0.0, 1e-10 * std::max({std::abs(m - run.mass_init_tot), c(1), c(2)}) + 1e-15 * m);
    EXPECT_NEAR(c(6), 0.0, 1e-10 * std::max({std::abs(e - run.energy_init_tot), c(3), c(4)}) + 1e-15 * e);
    // By kind.
    EXPECT_DOUBLE_EQ(c(10), c(2));
    EXPECT_NEAR(c(13) + c(14) - c(15), c(3) - c(4), 1e-12 * c(3));
    EXPECT_NEAR(c(13), 3 * 100.0 * column_area(1, 1) * run.simtime, 1e-12 * c(13));
    EXPECT_NEAR(c(10), 2.0 * run.simtime, 1e-12 * c(10));
}

}  // namespace
}  // namespace vk::test
