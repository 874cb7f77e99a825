#include "control/phase_change_check.h"

#include <string_view>

#include "control/cell_state.h"
#include "model/helpers.h"
#include "model/messages.h"
#include "model/mesh.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/variables.h"
#include "properties/critical.h"
#include "properties/phsbndy.h"

namespace vk {

namespace {

constexpr std::string_view phase_names[] = {"", "Water", "Two-Phase", "Steam", "Super Critical", "Air-Water"};

constexpr char kChange[] = "(I4,I4,'     Node Changed from ',A,' to ',A,'     at I,J,K= ',3I4)";
constexpr char kNode[] = "(10X,'  P & H of node: ',1P,2E13.6,1X,A)";
constexpr char kState[] = "(10X,A,1P,2E13.6,1X,A,E13.6)";
constexpr char kNoAdjust[] = "(10X,A,1P,2E13.6,1X,A)";
constexpr char kPrevious[] = "P&H previous time step";
constexpr char kAdjustFrom[] = "P&H will be adjusted from ";
constexpr char kAdjustTo[] = "               to ";
constexpr char kOfNode[] = "  P & H of node: ";
constexpr char kAtHw[] = "; At this P, HW=";
constexpr char kAtHs[] = "; At this P, HS=";
constexpr char kNoAdjustText[] = "no adjustment made";

constexpr double walk_step = 0.01;
constexpr int line_halvings = 40;  // of a 1 % step: the line to 1e-14 of the Newton step

std::string_view name(int ind) { return ind >= 1 && ind <= 5 ? phase_names[ind] : std::string_view(); }

bool two_phase_or_air(int ind) { return ind == 2 || ind == 5; }

// Saturated water and steam enthalpies; both the critical enthalpy at and
// above the critical pressure.
void sat_enthalpies(double p, double& hw, double& hs)
{
    if (p >= pcritical) {
        hw = hs = hcritical;
    } else {
        phsbndy1(p, hw, hs);
    }
}

// The state line: HW when the change is to or from water, else HS.
void state_line(const char* label, double p, double h, bool water)
{
    double hw, hs;
    sat_enthalpies(p, hw, hs);
    msg_log(kState, {label, p, h, water ? kAtHw : kAtHs, water ? hw : hs});
}

enum class Crossing { none, water_to_two, two_to_water, two_to_steam, into_two };

Crossing crossing(int old, int now)
{
    if (old == 1 && now == 2) {
        return Crossing::water_to_two;
    }
    if (old == 2 && now == 1) {
        return Crossing::two_to_water;
    }
    if (old == 2 && (now == 3 || now == 4)) {
        return Crossing::two_to_steam;
    }
    if ((old == 3 || old == 4 || old == 5) && now == 2) {
        return Crossing::into_two;
    }
    return Crossing::none;
}

// Whether (P, H) lies across the saturation line for the crossing.
bool across(Crossing c, double p, double h)
{
    double hw, hs;
    sat_enthalpies(p, hw, hs);
    switch (c) {
    case Crossing::water_to_two: return h >= hw && p < pcritical;
    case Crossing::two_to_water: return hw > h;
    case Crossing::two_to_steam: return h > hs;
    case Crossing::into_two: return hs > h && p < pcritical;
    case Crossing::none: break;
    }
    return false;
}

// Moves cell n from (p0, h0) towards its current iterate in steps of 1 %
// and stops at the first point across the line. The walk ends by f = 1 at the
// latest: a cell whose iterate is not across the line either (it lies on the
// line) keeps the iterate. With `to_line` the point is then brought to the
// line itself by halving the last step: a 1 % step of a long Newton step can
// lie deep in the new phase, and near 1 bar, where the saturated-water
// enthalpy moves by 1200 erg/g per dyne/cm^2, deep enough to send the next
// iterate straight back across.
void walk_back(int n, Crossing c, double p0, double h0, bool to_line)
{
    Variables& v = variables;
    const double p1 = v.p(n), h1 = v.h(n);
    auto at = [&](double f, double& p, double& h) {
        p = f * p1 + (1.0 - f) * p0;
        h = f * h1 + (1.0 - f) * h0;
    };
    double before = -1.0;  // the last point not across
    for (double f = 0.0; f < 1.0; f += walk_step) {
        double p, h;
        at(f, p, h);
        if (across(c, p, h)) {
            if (to_line && before >= 0.0) {
                double lo = before, hi = f;
                for (int i = 0; i < line_halvings; ++i) {
                    const double m = 0.5 * (lo + hi);
                    double pm, hm;
                    at(m, pm, hm);
                    (across(c, pm, hm) ? hi : lo) = m;
                }
                at(hi, p, h);
            }
            v.p(n) = p;
            v.h(n) = h;
            return;
        }
        before = f;
    }
}

}  // namespace

void phase_change_check()
{
    Variables& v = variables;
    const bool log = prt.iprtlev >= 1;
    if (run.itnr <= 1) {
        v.ncross.fill(0);  // a new try
    }
    run.nphchg_it = 0;
    run.nphchg_step = 0;
    for (int n = 1; n <= mesh.nxyz; ++n) {
        if (cell_code(n) == -1) {
            continue;
        }
        const int now = v.ind(n), old = v.ind_nr(n), start = v.ind_n(n);
        if (now != start && (two_phase_or_air(now) || two_phase_or_air(start))) {
            run.nphchg_step += 1;
        }
        if (now == old) {
            continue;
        }
        int i, j, k;
        n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
        if (log) {
            msg_both(kChange, {run.istep, run.itnr, name(old), name(now), i, j, k});
            msg_log(kNode, {v.p(n), v.h(n), " "});
        }
        if (!two_phase_or_air(old) && !two_phase_or_air(now)) {
            continue;
        }
        run.nphchg_it += 1;
        if (start == 5 || now == 5) {
            continue;  // air-water changes are never adjusted
        }
        const bool water = old == 1 || now == 1;
        const Crossing c = crossing(old, now);
        if (c != Crossing::none) {
            v.ncross(n) += 1;
        }
        if (run.itnr >= 2) {
            if (log && v.p(n) < pcritical) {
                state_line(kOfNode, v.p(n), v.h(n), water);
            }
            // A cell that crosses again within the try is in a cycle: each
            // side's Newton step leads across to the other. From its previous
            // iterate it is put on the line, in its new phase, where the
            // step of that phase starts from a state it describes well.
            // Constant-value cells keep their state and hold no iterate.
            if (c != Crossing::none && v.ncross(n) >= 2 && cell_code(n) != 11) {
                walk_back(n, c, v.p_nr(n), v.h_nr(n), true);
                if (log && v.p(n) < pcritical) {
                    state_line(kAdjustTo, v.p(n), v.h(n), water);
                }
            }
            continue;
        }
        if (c == Crossing::none) {
            if (log) {
                msg_log(kNoAdjust, {kOfNode, v.p(n), v.h(n), kNoAdjustText});
            }
            continue;
        }
        if (log && v.p_n(n) < pcritical) {
            state_line(kPrevious, v.p_n(n), v.h_n(n), water);
        }
        if (log && v.p(n) < pcritical) {
            state_line(kAdjustFrom, v.p(n), v.h(n), water);
        }
        walk_back(n, c, v.p_n(n), v.h_n(n), false);
        if (log && v.p(n) < pcritical) {
            state_line(kAdjustTo, v.p(n), v.h(n), water);
        }
    }
}

}  // namespace vk
