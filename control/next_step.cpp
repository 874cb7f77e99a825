#include "control/next_step.h"

#include <algorithm>
#include <cmath>

#include "control/step_aim.h"
#include "equations/mass_inflow.h"
#include "input/arrays/sink.h"
#include "model/bc.h"
#include "model/controls.h"
#include "model/mesh.h"
#include "model/run.h"
#include "model/source.h"
#include "model/variables.h"

namespace vk {

namespace {

// Growth factors between these bounds count as no change.
constexpr double kDeadBandLow = 0.99999;
constexpr double kDeadBandHigh = 1.11;
constexpr double kTinyChange = 1e-25;

// A seeping cell stops when its face would have to supply water; a dry one
// starts seeping once its pressure reaches the atmosphere's.
void switch_seepage()
{
    const Mesh& m = mesh;
    Variables& v = variables;
    for (int j = 1; j <= m.ny; ++j) {
        for (int k = 1; k <= m.nz; ++k) {
            for (int i = 1; i <= m.nx; ++i) {
                const int c = i + m.nx * (k - 1);
                const int code = bc.ibc(c, j);
                if (code != 30 && code != 50) {
                    continue;
                }
                const int n = c + m.nxz * (j - 1);
                if (bc.seeping(c, j)) {
                    double q = 0.0;
                    mass_inflow_active(q, i, j, k);
                    // The face's own flow into the region per unit top area: what the
                    // storage gained beyond the neighbours' inflow and the cell's sources
                    // (the rain on a face that takes it is not the face's supply).
                    const double gain = (v.mass(n) - v.mass_n(n)) / run.delt;
                    const double b = -(q + source.qmsrc(n) - gain) / bc.atop(i + m.nx * (j - 1));
                    if (b > 0.0) {
                        bc.seeping(c, j) = false;
                    }
                } else if (v.p(n) >= ctl.patm) {
                    v.p(n) = ctl.patm;
                    bc.seeping(c, j) = true;
                }
            }
        }
    }
}

// The growth factor of the step length and its reason code.
double growth_factor(double dsw, double dp, double dh, int& reason)
{
    const double f_p = ctl.dp_max / std::max(std::abs(dp), kTinyChange);
    const double f_h = ctl.dh_max / std::max(std::abs(dh), kTinyChange);
    const double f_w = ctl.dsw_max / std::max(std::abs(dsw), kTinyChange);
    double f = std::min({ctl.dtfac_max, f_p, f_h, f_w});
    if (f > kDeadBandLow && f < kDeadBandHigh) {
        f = 1.0;
    }
    if (f == 1.0) {
        reason = 0;
    } else if (f == f_w) {
        reason = 1;
    } else if (f == f_p) {
        reason = 2;
    } else if (f == f_h) {
        reason = 3;
    } else {
        reason = 4;
    }
    return f;
}

}  // namespace

void next_step(int& istop, double dsw, double dp, double dh)
{
    if (ctl.nseep >= 1) {
        switch_seepage();
    }

    double c = run.delt * growth_factor(dsw, dp, dh, run.ltmcntl);
    const double d_prev = run.delt_save;
    run.delt_save = run.delt;

    if (run.output_step == 1 && run.newdata_step == 0) {
        // The step was shortened to reach an output time: take the step before back.
        if (d_prev >= c) {
            c = d_prev;
            run.ltmcntl = 5;
        }
    } else if (run.newdata_step == 1) {
        // The period has ended: the next one starts from the step before the shortened one.
        run.delt = d_prev;
        // Flags of the period's records are met by the step's final test.
        sink(run.iperiod, istop);
        if (istop > 0) {
            return;
        }
        c = run.delt;
        run.ltmcntl = run.delt != d_prev ? 6 : 9;
        if (!(run.qrm_on && run.qrm_prestep)) {
            run.delt_max = run.period_end;
        }
    }

    aim_step(run.simtime, c);
    if (c > run.delt_max) {
        // A capped step ends before the output time or period end it was aimed at.
        c = run.delt_max;
        run.ltmcntl = 10;
        run.output_step = 0;
        run.newdata_step = 0;
    }
    run.delt = c;
}

}  // namespace vk
