// The state that the initialisation leaves for the first step, in process.
#include "control/init_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "control/update_cell_state.h"
#include "equations/storage_terms.h"
#include "model/bc.h"
#include "model/controls.h"
#include "model/fdeq.h"
#include "model/file_units.h"
#include "model/mesh.h"
#include "model/perm_qrm_arrays.h"
#include "model/variables.h"
#include "tests/support/run_in_process.h"

namespace vk::test {
namespace {

// A 3 x 2 slice whose top row holds two inactive cells side by side.
RunProblem slice_with_inactive_cells()
{
    RunProblem p;
    p.dims = "3  1  2  0.0  1";
    p.weighting = "F  0.0  1.0";
    p.codes = {"TOP", "0  0  1", "1  1  1"};
    p.print[0] = "95.  0  0  0  0";
    return p;
}

class InitRun : public InProcessRun {};

TEST_F(InitRun, LeavesEveryCellReadyForTheFirstStep)
{
    ASSERT_EQ(start(slice_with_inactive_cells()), 0) << screen();
    const Mesh& m = mesh;
    const Variables& v = variables;

    EXPECT_EQ(run.istep, 0);
    EXPECT_EQ(run.iperiod, 1);
    EXPECT_TRUE(run.state_ready);
    EXPECT_EQ(run.delt_max, 1000.0);

    double pmax = -1e99, hmax = -1e99, mass = 0.0, energy = 0.0;
    for (int n = 1; n <= m.nxyz; ++n) {
        pmax = std::max(pmax, v.p(n));
        hmax = std::max(hmax, v.h(n));
        EXPECT_EQ(v.mass_n(n), v.mass(n));
        EXPECT_EQ(v.energy_n(n), v.energy(n));
        EXPECT_EQ(v.ind_nr(n), v.ind(n));
        mass += v.mass(n);
        energy += v.energy(n);
    }
    EXPECT_EQ(run.pmax_init, pmax);
    EXPECT_EQ(run.hmax_init, hmax);
    // The inactive cells (1, 1, 2) and (2, 1, 2) hold nothing.
    EXPECT_EQ(v.mass(cell_of(1, 1, 2)), 0.0);
    EXPECT_EQ(v.mass(cell_of(2, 1, 2)), 0.0);
    EXPECT_GT(run.mass_init_tot, 0.0);
    EXPECT_DOUBLE_EQ(run.mass_init_tot, mass);
    EXPECT_DOUBLE_EQ(run.energy_init_tot, energy);

    // Without upstream weighting the weights stay the geometric ones.
    for (int f = 1; f <= m.nx1yz; ++f) {
        EXPECT_EQ(fdeq.wtw_x(f), m.gwx(f));
        EXPECT_EQ(fdeq.wts_x(f), m.gwx(f));
    }
    for (int f = 1; f <= m.nxyz1; ++f) {
        EXPECT_EQ(fdeq.wtw_z(f), m.gwz(f));
        EXPECT_EQ(fdeq.wts_z(f), m.gwz(f));
    }

    // Face masks of the top row (k = 2): faces 1 and 2 lie beside inactive
    // cells only, faces 3 and 4 beside the active cell (3, 1, 2).
    const int row2 = m.nx1;
    EXPECT_EQ(m.fmaskx(row2 + 1, 1), -1);
    EXPECT_EQ(m.fmaskx(row2 + 2, 1), -1);
    EXPECT_EQ(m.fmaskx(row2 + 3, 1), 0);
    EXPECT_EQ(m.fmaskx(row2 + 4, 1), 0);
    EXPECT_EQ(m.fmaskx(1, 1), 0);
    // z-faces of column 1: the bottom face and the one between the layers
    // print, the top face above the inactive cell does not.
    EXPECT_EQ(m.fmaskz(1, 1), 0);
    EXPECT_EQ(m.fmaskz(1 + m.nx, 1), 0);
    EXPECT_EQ(m.fmaskz(1 + 2 * m.nx, 1), -1);
    EXPECT_EQ(m.fmaskz(3 + 2 * m.nx, 1), 0);

    // The first step of 100 s is shortened to the first output at 95 s.
    EXPECT_EQ(run.tnext, 95.0);
    EXPECT_EQ(run.delt, 95.0);
    EXPECT_EQ(run.output_step, 1);
    EXPECT_EQ(run.newdata_step, 0);
    EXPECT_EQ(run.ltmcntl, 8);
    EXPECT_EQ(run.delt_save, 95.0);
    EXPECT_EQ(run.delt_used_min, 95.0);
    EXPECT_EQ(run.delt_used_max, 95.0);
}

TEST_F(InitRun, FirstStepAimedAtAPeriodEndThatIsAlsoTheOutputTime)
{
    RunProblem p;
    p.print[0] = "90.  0  0  0  0";
    p.periods = {"90.  100.  0  F  0", "0.  0.  0  F  0"};
    ASSERT_EQ(start(p), 0) << screen();
    EXPECT_EQ(run.delt, 90.0);
    EXPECT_EQ(run.output_step, 1);
    EXPECT_EQ(run.newdata_step, 1);
    EXPECT_EQ(run.ltmcntl, 7);
}

TEST_F(InitRun, QrmFileSwitchedOffIsAsNoFile)
{
    put_file("perm_qrm.in", "QRM dynamic permeability\n.FALSE.\n");
    ASSERT_EQ(start(RunProblem{}), 0) << screen();
    EXPECT_FALSE(run.qrm_on);
    EXPECT_EQ(run.delt_max, run.period_end);
}

TEST_F(InitRun, QrmFileWithItsOwnLargestStepKeepsIt)
{
    const std::string file =
        "QRM dynamic permeability\n"
        ".TRUE. .TRUE. 250.0\n"
        "intercept\n-14.0\nslope\n-3.2\nk1\n1e-15\nk2\n1e-17\nk3\n1e-19\nzfac\n0.5\n"
        "strength (MPa)\n10.0\ntfix\n400.0\nthi\n500.0\ntmid\n400.0\ntlo\n300.0\n";
    put_file("perm_qrm.in", file);
    ASSERT_EQ(start(RunProblem{}), 0) << screen();
    EXPECT_TRUE(run.qrm_on);
    EXPECT_EQ(run.delt_max, 250.0);
    // The function ran once: every listed cell has a control state.
    for (int l = 1; l <= mesh.nnodelist; ++l) {
        EXPECT_GE(perm_qrm_arrays.qrm_control(mesh.nodelist(l)), 0);
    }
}

TEST_F(InitRun, PlotFilesOnlyForAPlotTypeWithAWriter)
{
    RunProblem none;
    ASSERT_EQ(start(none), 0) << screen();
    fio::close_all();
    EXPECT_FALSE(fio::exists("Plot_scalar.t"));
    EXPECT_FALSE(fio::exists("Plot_vector.t"));

    RunProblem gnu;
    gnu.print[5] = "100.  0  3  0";
    ASSERT_EQ(start(gnu), 0) << screen();
    EXPECT_TRUE(fio::is_open(unit_plot_scalar));
    EXPECT_TRUE(fio::is_open(unit_plot_vector));
    EXPECT_FALSE(fio::is_open(unit_plot_scalar2));
}

TEST_F(InitRun, PlotFileThatFailsToOpenStopsBeforeTheFirstStepLength)
{
    RunProblem gnu;
    gnu.print[5] = "100.  0  3  0";
    std::filesystem::create_directory("Plot_vector.t");
    EXPECT_EQ(start(gnu), 6);
    EXPECT_NE(screen().find("ERROR: Error opening one or more plot output files in gfiles"), std::string::npos)
        << screen();
    EXPECT_TRUE(run.state_ready);
}

// A seepage cell on top of a column whose initial pressure lies above the
// atmosphere's starts at atmospheric pressure; its phase, temperature and
// rock enthalpy must follow that pressure, or the first property update of
// the step finds other amounts in place than the initialisation stored: water
// boiling at 5 bar flashes at the surface, and a temperature left at the 5-bar
// boiling point put the rock heat of 50 K into its energy in place.
TEST_F(InitRun, SeepageCellStartedAboveTheAtmosphereHoldsTheStateOfItsPressure)
{
    RunProblem p;
    p.dims = "1  1  3  0.0  1";
    p.codes = {"TOP", "-31", "1", "1"};
    ASSERT_EQ(p.arrays[24], "PRES (bar)");
    ASSERT_EQ(p.arrays[27], "TEMP (C)");
    p.arrays[26] = "1  5.0";     // 5 bar at the top
    p.arrays[29] = "3  0.  0.";  // just below boiling at every depth
    ASSERT_EQ(start(p), 0) << screen();

    Variables& v = variables;
    const int top = cell_of(1, 1, 3);
    ASSERT_TRUE(cell_seeping(top));
    EXPECT_EQ(v.p(top), ctl.patm);
    EXPECT_EQ(v.ind(top), 2);

    // What the first iteration of the step recomputes from the same state.
    std::vector<double> t0, mass0, energy0;
    for (int n = 1; n <= mesh.nxyz; ++n) {
        t0.push_back(v.t(n));
        mass0.push_back(v.mass(n));
        energy0.push_back(v.energy(n));
    }
    update_cell_state(true);
    storage_terms();
    for (int n = 1; n <= mesh.nxyz; ++n) {
        EXPECT_EQ(v.t(n), t0[n - 1]) << n;
        EXPECT_DOUBLE_EQ(v.mass(n), mass0[n - 1]) << n;
        EXPECT_DOUBLE_EQ(v.energy(n), energy0[n - 1]) << n;
    }
}

// An error of the step-0 printout does not cut the initialisation short: the
// first step is chosen as without it, and then the stop flag is 1.
TEST_F(InitRun, ErrorOfTheFirstPrintoutStillChoosesTheFirstStepThenStops)
{
    const RunProblem p = slice_with_inactive_cells();
    constexpr int kMany = 1 << 30;
    ASSERT_EQ(start(p, kMany), 0) << screen();
    const int allocations = kMany - alloc_test::left();
    alloc_test::arm(0);
    const double tnext = run.tnext, delt = run.delt;
    const int ltmcntl = run.ltmcntl;
    ASSERT_GT(allocations, 0);

    // The last allocations of the initialisation are the printout's scratch arrays.
    fio::close_all();
    const int istop = start(p, allocations);
    alloc_test::arm(0);
    ASSERT_NE(screen().find(" ARRAY ALLOCATION FAILED: pdata"), std::string::npos) << screen();
    EXPECT_EQ(istop, 1);
    EXPECT_TRUE(run.errflag(188));
    EXPECT_EQ(run.tnext, tnext);
    EXPECT_EQ(run.delt, delt);
    EXPECT_EQ(run.delt_save, delt);
    EXPECT_EQ(run.ltmcntl, ltmcntl);
    for (int n = 1; n <= mesh.nxyz; ++n) {
        EXPECT_EQ(variables.ind_nr(n), variables.ind(n));
    }
}

}  // namespace
}  // namespace vk::test
