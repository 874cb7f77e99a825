/*
 * Takes a run from nothing to the start of its first time step. It resets the counters and
 * switches, reads the problem, completes the cell state, adds up the starting amounts and prints
 * the first results before it aims the first step. Failures come back through istop; error flags
 * raised on the way are checked after the reading stages and again at the end, and turned into
 * istop = 1. The caller has to look at istop, since an early return leaves the later stages
 * undone.
 */
#include "control/init_run.h"

#include <algorithm>
#include <string>

#include "control/step_aim.h"
#include "equations/face_flow_coef.h"
#include "input/arrays/complete_cell_state.h"
#include "input/arrays/sink.h"
#include "input/definition/gdata.h"
#include "input/definition/gfiles.h"
#include "model/bc.h"
#include "model/controls.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/units.h"
#include "model/variables.h"
#include "output/pdata.h"
#include "output/plot_writer.h"
#include "platform/fio.h"
#include "properties/node_temp.h"
#include "properties/read_perm_qrm.h"

namespace vk {

namespace {

// The starting values of everything the run counts or switches, before the
// problem is read.
void starting_values()
{
    run.istop = 0;
    clear_errflags();
    run.resm_run = 0.0;
    run.rese_run = 0.0;
    run.resm_run_step = 0;
    run.rese_run_step = 0;
    run.nconv.fill(0);
    run.nphchg_tot = 0;
    run.nitnr_tot = 0;
    run.nitnr_max = 0;
    run.nitgm_tot = 0;
    run.nitgm_max = 0;
    run.nreason.fill(0);
    run.istep = 0;
    run.itnr = 0;
    run.ltmcntl = 0;
    units.kod.fill(0);
    run.rtftemp_on = false;
    run.rtftime_on = false;
    ctl.unconfined = false;
    ctl.pbub = 0.0;
    run.relax_p = 1.0;
    run.relax_h = 1.0;
    run.simtime = 0.0;
    run.period_end = 1e99;
    prt.iplot = 0;
    prt.iprtwidth = 0;
    prt.iprtlev = 0;
    prt.prt_vavg = 0;
    prt.prt_source = 0;
    prt.ntsloc = 0;
    run.balcum.fill(0.0);
    run.preccum.fill(0.0);
    run.nplotcall = 0;
    // Stays false through the early returns of the reading stages, so end_run makes no printout
    // from arrays that do not exist yet.
    run.state_ready = false;
}

// Fluid mass and energy in place over every cell that is not inactive.
void initial_amounts_in_place()
{
    double mass = 0.0;
    double energy = 0.0;
    for (int n = 1; n <= mesh.nxyz; ++n) {
        int i = 0, j = 0, k = 0;
        n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
        // bc.ibc is indexed by the position in the x-z slice and by j, not by n: with nx = 4, i =
        // 2 and k = 3 give 10.
        if (bc.ibc(i + mesh.nx * (k - 1), j) != -1) {
            mass += variables.mass(n);
            energy += variables.energy(n);
        }
    }
    run.mass_init_tot = mass;
    run.energy_init_tot = energy;
}

// A face prints (mask 0) when a cell beside it is not inactive, else blank (-1).
void face_print_masks()
{
    Mesh& m = mesh;
    // All faces start blank and are only ever switched to 0 below, so one active neighbour is
    // enough and the order of the cells does not matter.
    m.fmaskx.fill(-1);
    m.fmasky.fill(-1);
    m.fmaskz.fill(-1);
    for (int j = 1; j <= m.ny; ++j) {
        for (int k = 1; k <= m.nz; ++k) {
            for (int i = 1; i <= m.nx; ++i) {
                const int c = i + m.nx * (k - 1);
                if (bc.ibc(c, j) == -1) {
                    continue;
                }
                m.fmaskx(i + m.nx1 * (k - 1), j) = 0;
                m.fmaskx(i + 1 + m.nx1 * (k - 1), j) = 0;
                m.fmasky(c, j) = 0;
                m.fmasky(c, j + 1) = 0;
                // The z faces k and k + 1 of the cell: with nx = 3, cell i = 2, k = 1 marks 2 and
                // 5.
                m.fmaskz(i + m.nx * (k - 1), j) = 0;
                m.fmaskz(i + m.nx * k, j) = 0;
            }
        }
    }
}

}  // namespace

void init_run(int& istop)
{
    Variables& v = variables;
    starting_values();
    istop = 0;

    perm_qrm_switch();
    gdata(istop);
    // The echo of the problem definition is complete: it goes to disk now.
    fio::flush();
    if (run.qrm_on) {
        read_perm_qrm();
    }
    if (any_errflag()) {
        istop = 1;
    }
    if (istop > 0) {
        return;
    }

    // Low enough that the value of the first cell replaces it.
    run.pmax_init = -1e99;
    run.hmax_init = -1e99;
    for (int n = 1; n <= mesh.nxyz; ++n) {
        run.pmax_init = std::max(run.pmax_init, v.p(n));
        run.hmax_init = std::max(run.hmax_init, v.h(n));
    }
    node_temp(v.p, v.h, v.t);

    run.iperiod = 0;
    sink(run.iperiod, istop);
    if (istop > 0) {
        return;
    }
    if (any_errflag()) {
        istop = 1;
        return;
    }

    if (!(run.qrm_on && run.qrm_prestep)) {
        run.delt_max = run.period_end;
    }
    run.ltmcntl = 6;
    complete_cell_state(true);
    for (int n = 1; n <= mesh.nxyz; ++n) {
        v.mass_n(n) = v.mass(n);
        v.energy_n(n) = v.energy(n);
    }
    initial_amounts_in_place();
    face_print_masks();
    if (face_flows_needed()) {
        face_flow_coef();
    }

    // Set before the printout, so a stop from here on still gets the last printout of end_run.
    run.state_ready = true;
    pdata(istop);

    const int iplot = prt.iplot;
    // 7 and values outside 1 to 9 have no writer here, so gfiles is not called for a plot file.
    const bool has_writer = iplot >= 1 && iplot <= 9 && iplot != 7;
    if (has_writer) {
        std::string unused;
        gfiles(iplot == 1 ? 6 : 7, unused, istop);
        if (istop > 0) {
            return;
        }
        plot_writer();
    }
    fio::flush();

    run.tnext = earliest_output_time(run.period_end);
    // aim_step works on a copy; the result goes back to run.delt and also seeds the smallest and
    // largest step used.
    double dt = run.delt;
    aim_step(run.simtime, dt);
    run.delt = dt;

    for (int n = 1; n <= mesh.nxyz; ++n) {
        v.ind_nr(n) = v.ind(n);
    }
    run.delt_save = dt;
    run.delt_used_min = dt;
    run.delt_used_max = dt;

    if (any_errflag()) {
        istop = 1;
    }
}

}  // namespace vk
