#include "input/arrays/wellallo.h"

#include <string_view>

#include "model/run.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/bc.h"
#include "model/cell_volume.h"
#include "model/fdeq.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/source.h"
#include "model/variables.h"
#include "platform/array.h"
#include "platform/fio.h"
#include "properties/phsbndy.h"
#include "properties/relperm.h"

namespace vk {

namespace {

constexpr std::string_view txt_alloc_failed = "ARRAY ALLOCATION FAILED: wellallo";
constexpr std::string_view txt_no_flow = "*** WARNING - Well rate not allotted: no flow weight in any open cell ***";
constexpr std::string_view txt_well_at = "Well location indices    i, j: ";
constexpr std::string_view txt_at_step = "  time step ";
constexpr int err_alloc = 177;

// Relative steps of the numerical derivatives of the two-phase production heat.
constexpr double h_step_down = 0.999999;     // enthalpy, in nearly dry cells
constexpr double h_step_up = 1.0000001;
constexpr double p_step_down = 0.9999999;
constexpr double p_step_up = 1.0000001;
constexpr double dry_satw = 0.1;             // below: step the enthalpy down, the pressure up
constexpr double p_low_dry = 7e7;
constexpr double p_low = 6e5;                // below: always step the pressure up

// Flowing enthalpy of two phases: the mean of the phase enthalpies weighted
// by the mass mobilities k_r * rho / mu.
double flowing_enthalpy(double hw, double hs, double krw, double krs, double rhow, double rhos, double visw,
                        double viss)
{
    const double w = krw * rhow * viss;
    const double s = krs * rhos * visw;
    return (hw * w + hs * s) / (w + s);
}

// Water saturation of a two-phase state of enthalpy h between the saturated
// enthalpies hw and hs.
double two_phase_satw(double h, double hw, double hs, double rhow, double rhos)
{
    return rhos * (hs - h) / (rhow * (h - hw) + rhos * (hs - h));
}

// Production of mass rate r (< 0) from two-phase cell n: adds its heat to
// `qhsrc` and its derivatives to those of the cell; returns the heat.
double two_phase_production(int n, double r)
{
    Variables& v = variables;
    Parameters& pr = parameters;
    const double p = v.p(n);
    const double h = v.h(n);

    double hw = 0.0, hs = 0.0;
    phsbndy1(p, hw, hs);
    const double q = flowing_enthalpy(hw, hs, pr.krw(n), pr.krs(n), v.denw(n), v.dens(n), v.visw(n), v.viss(n)) * r;

    // Enthalpy derivative, at the cell's phase densities.
    const double h1 = v.satw(n) < dry_satw ? h * h_step_down : h * h_step_up;
    const double sw1 = two_phase_satw(h1, hw, hs, v.denw(n), v.dens(n));
    double krw1 = pr.krw(n), krs1 = pr.krs(n), d1 = 0.0, d2 = 0.0, d3 = 0.0, d4 = 0.0;
    relperm(ctl.irelp, p, sw1, 0.0, 0.0, krw1, d1, d2, krs1, d3, d4);
    const double q1 = flowing_enthalpy(hw, hs, krw1, krs1, v.denw(n), v.dens(n), v.visw(n), v.viss(n)) * r;

    // Pressure derivative, along the saturation line.
    double p2 = p * p_step_down;
    if (v.satw(n) < dry_satw && p < p_low_dry) {
        p2 = p * p_step_up;
    }
    if (p < p_low) {
        p2 = p * p_step_up;
    }
    double hw2 = 0.0, hs2 = 0.0, rhow2 = 0.0, rhos2 = 0.0, visw2 = 0.0, viss2 = 0.0;
    double e1 = 0.0, e2 = 0.0, e3 = 0.0, e4 = 0.0, e5 = 0.0, e6 = 0.0, tsat = 0.0, e7 = 0.0, e8 = 0.0;
    phsbndy3(p2, hw2, hs2, e1, e2, rhow2, e3, visw2, e4, rhos2, e5, viss2, e6, tsat, e7, e8);
    const double sw2 = two_phase_satw(h, hw2, hs2, rhow2, rhos2);
    double krw2 = pr.krw(n), krs2 = pr.krs(n);
    relperm(ctl.irelp, p, sw2, 0.0, 0.0, krw2, d1, d2, krs2, d3, d4);
    const double q2 = flowing_enthalpy(hw2, hs2, krw2, krs2, rhow2, rhos2, visw2, viss2) * r;

    // The differences are taken of this source alone, so that the cell's
    // other heat terms neither enter nor cancel in them.
    source.qhsrc(n) += q;
    fdeq.dqhsrc_dh(n) += (q1 - q) / (h1 - h);
    fdeq.dqhsrc_dp(n) += (q2 - q) / (p2 - p);
    return q;
}

// Production of mass rate r (< 0) from cell n at its own state; returns the heat.
double production(int n, double r)
{
    if (variables.ind(n) == 2) {
        return two_phase_production(n, r);
    }
    const double q = variables.h(n) * r;
    source.qhsrc(n) += q;
    fdeq.dqhsrc_dh(n) += r;
    return q;
}

// The heat of share `share` of the well of column m in its open cell n.
void take_share(int n, int m, double share)
{
    Source& s = source;
    s.qmwell(n) = share;
    s.qmsrc(n) += share;
    if (s.wellq(m) > 0.0) {
        // The heat goes with the well's own share, not with the other
        // inflow of the cell (precipitation in the top cell).
        s.qhwell(n) = s.wellh(m) * share;
        s.qhsrc(n) += s.qhwell(n);
    } else if (share == 0.0) {
        s.qhwell(n) = 0.0;  // an open cell without mobile fluid gives nothing
    } else {
        s.qhwell(n) = production(n, share);
    }
}

// Shares the well of column (i, j) among its open cells; with `hold` each
// open cell keeps the share of the last call.
void allot_well(int i, int j, int m, Array1<double>& w, bool hold)
{
    const Variables& v = variables;
    const Parameters& pr = parameters;
    if (hold) {
        for (int k = 1; k <= mesh.nz; ++k) {
            const int n = cell_of(i, j, k);
            if (source.isrc(n) == 1) {
                take_share(n, m, source.qmwell(n));
            }
        }
        return;
    }
    double wsum = 0.0;
    for (int k = 1; k <= mesh.nz; ++k) {
        const int n = cell_of(i, j, k);
        w(k) = 0.0;
        if (source.isrc(n) != 1) {
            continue;
        }
        const double mob = pr.krw(n) * v.denw(n) / v.visw(n) + pr.krs(n) * v.dens(n) / v.viss(n);
        if (ctl.cylind) {
            w(k) = mesh.dz(k) * pr.xperm(n) * mob;
        } else {
            const double dx = mesh.dx(i);
            const double dy = mesh.dy(j);
            w(k) = mob * mesh.dz(k) * (pr.xperm(n) * dx + pr.yperm(n) * dy) / (dx + dy);
        }
        wsum += w(k);
    }
    if (!(wsum > 0.0)) {
        // No open cell can take a share: the well waits for fluid that can flow,
        // and its cells show no rate of an earlier call.
        for (int k = 1; k <= mesh.nz; ++k) {
            const int n = cell_of(i, j, k);
            if (source.isrc(n) == 1) {
                source.qmwell(n) = 0.0;
                source.qhwell(n) = 0.0;
            }
        }
        if (fio::is_open(unit_log)) {
            fio::write(unit_log, "(/TR10,A/TR15,A,2I4,A,I6)", {txt_no_flow, txt_well_at, i, j, txt_at_step, run.istep});
        }
        return;
    }

    const double rate = source.wellq(m);
    for (int k = 1; k <= mesh.nz; ++k) {
        const int n = cell_of(i, j, k);
        if (source.isrc(n) == 1) {
            take_share(n, m, rate * w(k) / wsum);
        }
    }
}

}  // namespace

void wellallo(bool hold_shares)
{
    Array1<double> w;
    if (w.allocate(mesh.nz) != 0) {
        fio::write_list(iscreen, {txt_alloc_failed});
        run.errflag(err_alloc) = true;
        return;
    }

    Source& s = source;
    s.qmsrc.fill(0.0);
    s.qhsrc.fill(0.0);
    // Only source cells carry derivatives; no cell keeps those of a source gone.
    fdeq.dqhsrc_dp.fill(0.0);
    fdeq.dqhsrc_dh.fill(0.0);

    for (int j = 1; j <= mesh.ny; ++j) {
        for (int i = 1; i <= mesh.nx; ++i) {
            const int m = i + mesh.nx * (j - 1);
            const double area = column_area(i, j);

            const int b = cell_of(i, j, 1);
            s.qhbasal(b) = bc.qcond(m) * area;
            s.qhsrc(b) += s.qhbasal(b);

            s.qvprec(m) = bc.qprec(m) * area;
            bc.qhprec(m) = bc.hprec(m) * s.qvprec(m) * bc.rhoprec(m);
            const int ktop = variables.ktop(m);
            if (ktop > 0) {
                const int u = cell_of(i, j, ktop);
                s.qmsrc(u) += s.qvprec(m) * bc.rhoprec(m);
                s.qhsrc(u) += bc.qhprec(m);
            }

            if (s.wellq(m) != 0.0) {
                allot_well(i, j, m, w, hold_shares);
            }
        }
    }

    for (int n = 1; n <= mesh.nxyz; ++n) {
        if (s.isrc(n) != 1) {
            continue;
        }
        const double r = s.qmnode(n);
        if (r > 0.0) {
            s.qmsrc(n) += r;
            s.qhnode(n) = s.hnode(n) * r;
            s.qhsrc(n) += s.qhnode(n);
        } else if (r < 0.0) {
            s.qmsrc(n) += r;
            s.qhnode(n) = production(n, r);
        }
    }
}

}  // namespace vk
