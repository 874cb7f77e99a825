#include "control/step_change_limits.h"

#include <algorithm>
#include <cmath>

#include "control/cell_state.h"
#include "control/step_codes.h"
#include "model/controls.h"
#include "model/helpers.h"
#include "model/messages.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/variables.h"

namespace vk {

namespace {

constexpr double p_sat_limit = 2e8;  // saturation changes only below it (dyne/cm^2)
constexpr double margin = 1.1;       // a change may exceed its target by 10 %
constexpr double floor_change = 1e-25;

constexpr char kSatMsg[] = "(5X,'Time-step Saturation change of',F7.4,' exceeds limit (',F6.4,'); I,J,K: ',3I3)";
constexpr char kAbsPMsg[] =
    "(5X,'Time-step ','Pressure',' change of',1P,G10.3,' (dy/cm^2) exceeds limit; I,J,K: ',3I3)";
constexpr char kPctMsg[] = "(5X,'Time-step ',A,'  % change of',F10.3,' exceeds limit; I,J,K: ',3I3)";

// A signed largest change and its cell; among equal magnitudes the later cell.
struct Largest {
    double value = 0.0;
    int i = 0, j = 0, k = 0;

    void take(double x, int ci, int cj, int ck)
    {
        if (std::abs(x) >= std::abs(value)) {
            value = x;
            i = ci;
            j = cj;
            k = ck;
        }
    }
};

// A change against its target: whether it exceeds it by more than the
// margin, and the step length that would bring it to the target (else delt).
struct Limit {
    bool exceeded = false;
    double length = 0.0;

    Limit(double change, double target)
    {
        const double m = std::max(std::abs(change), floor_change);
        exceeded = m > margin * target;
        length = exceeded ? run.delt * target / m : run.delt;
    }
};

}  // namespace

void step_change_limits(double& dsw, double& dp, double& dh, int& isw, int& jsw, int& ksw, int& ip, int& jp, int& kp,
                        int& ih, int& jh, int& kh, char& letter)
{
    const Variables& v = variables;
    Largest s, p, h;
    for (int n = 1; n <= mesh.nxyz; ++n) {
        if (unmeasured_cell(n)) {
            continue;
        }
        int i, j, k;
        n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
        if (v.p_n(n) <= p_sat_limit && v.p(n) <= p_sat_limit) {
            s.take(v.satw(n) - v.satw_n(n), i, j, k);
        }
        // A seepage cell whose pressure rises past patm is set to patm and
        // seeps when the step ends: only its rise up to patm stays. Beyond it
        // a steam-filled cell jumps to what its quasi-steady outflow needs,
        // whatever the step length, and no cut could bring that down.
        const bool to_patm = seepage_cell(n) && v.p(n) > ctl.patm && v.p_n(n) <= ctl.patm;
        const double p_end = to_patm ? ctl.patm : v.p(n);
        const double chg_p = p_end - v.p_n(n);
        p.take(ctl.unconfined ? chg_p : 100.0 * chg_p / v.p_n(n), i, j, k);
        h.take(100.0 * (v.h(n) - v.h_n(n)) / v.h_n(n), i, j, k);
    }
    dsw = s.value;
    dp = p.value;
    dh = h.value;
    isw = s.i, jsw = s.j, ksw = s.k;
    ip = p.i, jp = p.j, kp = p.k;
    ih = h.i, jh = h.j, kh = h.k;

    const bool log = prt.iprtlev >= 1;
    const Limit l_sw(dsw, ctl.dsw_max), l_p(dp, ctl.dp_max), l_h(dh, ctl.dh_max);
    if (log && l_sw.exceeded) {
        msg_both(kSatMsg, {dsw, ctl.dsw_max, isw, jsw, ksw});
    }
    if (log && l_p.exceeded) {
        if (ctl.unconfined) {
            msg_both(kAbsPMsg, {dp, ip, jp, kp});
        } else {
            msg_both(kPctMsg, {"Pressure", dp, ip, jp, kp});
        }
    }
    if (log && l_h.exceeded) {
        msg_both(kPctMsg, {"Enthalpy", dh, ih, jh, kh});
    }

    const double shortest = std::min({l_sw.length, l_p.length, l_h.length});
    if (!(shortest < run.delt)) {
        return;
    }
    run.delt = shortest;
    if (l_sw.length == shortest) {
        run.nreason(nreason_cut_satw) += 1;
        letter = 'W';
    } else if (l_p.length == shortest) {
        run.nreason(nreason_cut_p) += 1;
        letter = 'P';
    } else {
        run.nreason(nreason_cut_h) += 1;
        letter = 'H';
    }
    run.cutflag = true;
}

}  // namespace vk
