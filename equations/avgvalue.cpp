#include "equations/avgvalue.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "model/messages.h"
#include "model/run.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/variables.h"
#include "platform/fio.h"
#include "properties/critical.h"
#include "properties/phsbndy.h"
#include "properties/supercrit_split.h"
#include "properties/tblookup.h"

namespace vk {

namespace {

constexpr char kLookupFailed1[] = "ERROR - Problem calculating average water and steam properties; ";
constexpr char kLookupFailed2[] = "Node numbers: ";
constexpr char kNoWaterRule[] = "ERROR - Problem calculating average water properties";
constexpr char kNoSteamRule[] = "ERROR - Problem calculating average steam properties";

// The face and the states the failure came from, after its first line.
constexpr char kFmtFace[] =
    "(3X,'at the face between cell',I9,' (I,J,K =',3I5,') and cell',I9,' (I,J,K =',3I5,')'/"
    "3X,'pressure and enthalpy of the cells:',1P,2G13.5,' and',2G13.5,' (phase indices',I2,' and',I2,')'/"
    "3X,'at their mean:',1P,G13.5,' dyne/cm^2,',G13.5,' erg/g')";

constexpr double kAbsentVis = 1e20;  // viscosity of an absent phase (poise)
constexpr double kSatOffset = 1e4;   // just inside the one-phase region next to the saturation line (erg/g)

// Density and viscosity of one phase at the face, with their pressure and
// enthalpy derivatives; by default the phase is absent.
struct Phase {
    double rho = 0.0, mu = kAbsentVis;
    double rho_p = 0.0, mu_p = 0.0, rho_h = 0.0, mu_h = 0.0;
};

// f · a + (1 − f) · b for the values and pressure derivatives, (1 − f) · b for
// the enthalpy derivatives.
Phase blend(double f, const Phase& a, const Phase& b)
{
    Phase r;
    r.rho = f * a.rho + (1.0 - f) * b.rho;
    r.mu = f * a.mu + (1.0 - f) * b.mu;
    r.rho_p = f * a.rho_p + (1.0 - f) * b.rho_p;
    r.mu_p = f * a.mu_p + (1.0 - f) * b.mu_p;
    r.rho_h = (1.0 - f) * b.rho_h;
    r.mu_h = (1.0 - f) * b.mu_h;
    return r;
}

// Failures since the pass over the faces began: the first is reported with
// its face and states, the others only counted, so that one bad state does
// not fill the log with a line per face.
int nfailed = 0;

// Sets the flag; the first failure of the pass writes its first line (by
// `first`) and the face with its states, on the terminal and in "Calc_log".
template <class F>
void failure(int flag, int na, int nb, F&& first)
{
    run.errflag(flag) = true;
    if (nfailed++ > 0) {
        return;
    }
    first();
    const Variables& v = variables;
    int ia, ja, ka, ib, jb, kb;
    n_to_ijk(na, ia, ja, ka, mesh.nx, mesh.nz);
    n_to_ijk(nb, ib, jb, kb, mesh.nx, mesh.nz);
    msg_both(kFmtFace, {na, ia, ja, ka, nb, ib, jb, kb, v.p(na), v.h(na), v.p(nb), v.h(nb), v.ind(na), v.ind(nb),
                        (v.p(na) + v.p(nb)) * 0.5, (v.h(na) + v.h(nb)) * 0.5});
}

struct Krs {
    double krw = 0.5, dkrw_dp = 0, dkrw_dh = 0, krs = 0.5, dkrs_dp = 0, dkrs_dh = 0;
};

Krs split(int n)
{
    Krs k;
    supercrit_split(variables.p(n), variables.h(n), k.krw, k.dkrw_dp, k.dkrw_dh, k.krs, k.dkrs_dp, k.dkrs_dh);
    return k;
}

// Whether the phase is absent exactly as a rule leaves it: density and all
// four slopes +0, viscosity 1e20.
bool absent(const Phase& ph)
{
    auto zero = [](double v) { return std::bit_cast<std::uint64_t>(v) == 0; };
    return zero(ph.rho) && ph.mu == kAbsentVis && zero(ph.rho_p) && zero(ph.mu_p) && zero(ph.rho_h) &&
           zero(ph.mu_h);
}

// Density, viscosity, mobility and its half-derivatives of a phase.
void level_outputs(const Phase& ph, double& den, double& vis, double& mob, double& dmob_dp, double& dmob_dh)
{
    if (absent(ph)) {
        // What the formulas below give for it (every quotient +0), without
        // their divisions: the steam of most faces of a liquid region.
        den = 0.0;
        vis = kAbsentVis;
        mob = dmob_dp = dmob_dh = 0.0;
        return;
    }
    den = ph.rho;
    vis = ph.mu;
    mob = ph.rho / ph.mu;
    dmob_dp = 0.5 * (ph.rho_p / ph.mu - ph.rho * ph.mu_p / (ph.mu * ph.mu));
    dmob_dh = 0.5 * (ph.rho_h / ph.mu - ph.rho * ph.mu_h / (ph.mu * ph.mu));
}

// Gravity mobility of a phase and its half-derivatives.
void gravity_outputs(const Phase& ph, double& gmob, double& dgmob_dp, double& dgmob_dh)
{
    const double g = ctl.grav;
    // With a finite gravity of +0 or more the formulas give +0 for each (a
    // negative one, or -0, gives -0).
    if (absent(ph) && !std::signbit(g) && g <= std::numeric_limits<double>::max()) {
        gmob = dgmob_dp = dgmob_dh = 0.0;
        return;
    }
    gmob = ph.rho * g * ph.rho / ph.mu;
    const double c = ph.rho * g * 0.5 / ph.mu;
    dgmob_dp = c * (2.0 * ph.rho_p - ph.mu_p * ph.rho / ph.mu);
    dgmob_dh = c * (2.0 * ph.rho_h - ph.mu_h * ph.rho / ph.mu);
}

// The water w and the steam s of the face between na and nb by the rules of
// the mean state; false after a failed lookup or for phases without a rule.
bool face_phases(int na, int nb, Phase& w, Phase& s)
{
    const double pa = variables.p(na);
    const double pb = variables.p(nb);
    const int ia = variables.ind(na);
    const int ib = variables.ind(nb);
    const double pm = (pa + pb) * 0.5;
    const double hm = (variables.h(na) + variables.h(nb)) * 0.5;

    bool failed = false;
    auto table = [&](double p, double h) {
        Phase r;
        double t = 0, dt_dh = 0, dt_dp = 0;
        bool ierr = false;
        tblookup(p, h, r.rho, r.rho_h, r.rho_p, t, dt_dh, dt_dp, r.mu, r.mu_h, r.mu_p, ierr);
        if (ierr && !failed) {
            failed = true;
            failure(75, na, nb, [&] { msg_both("(2A,2I6)", {kLookupFailed1, kLookupFailed2, na, nb}); });
        }
        return r;
    };

    // w and s stay absent unless a rule gives them.
    if (pm >= pcritical) {
        w = table(pm, hm);
        s = w;
    } else {
        double hw, hs;
        phsbndy1(pm, hw, hs);
        // The saturated states at the mean pressure, for the rules that use
        // them (two liquid or two steam cells far from the line need none).
        Phase satw, sats;
        double dhs = 0.0;
        bool have_sat = false;
        auto saturated = [&] {
            if (!have_sat) {
                double hw3, hs3, dhw, tsat, dtsat, d2tsat;
                phsbndy3(pm, hw3, hs3, dhw, dhs, satw.rho, satw.rho_p, satw.mu, satw.mu_p, sats.rho, sats.rho_p,
                         sats.mu, sats.mu_p, tsat, dtsat, d2tsat);
                have_sat = true;
            }
        };
        const bool near_critical = pa > psplit || pb > psplit;
        const bool liquid_a = (ia == 1 || ia == 5) && pa <= pcritical;
        const bool liquid_b = (ib == 1 || ib == 5) && pb <= pcritical;

        if (hw <= hm && hm <= hs) {  // two-phase mean
            saturated();
            if (ia == 1 && ib == 1) {
                // The values are those of the saturation line, so are their
                // slopes (not the liquid table's beside it).
                w = satw;
                s = sats;
            } else if (ia == 3 && ib == 3) {
                // The lookup point follows the saturated-steam enthalpy, and
                // so do the pressure slopes.
                s = table(pm, hs + kSatOffset);
                s.rho_p += s.rho_h * dhs;
                s.mu_p += s.mu_h * dhs;
                s.rho_h = s.mu_h = 0.0;
            } else {
                w = satw;
                s = sats;
            }
        } else if (hm < hw) {  // liquid mean
            if (liquid_a && liquid_b) {
                w = table(pm, hm);
                if (near_critical) {
                    s = w;
                }
            } else if (ia == 2 || ib == 2 || ia == 3 || ib == 3) {
                // Two two-phase cells included: the water is the table's at
                // the mean, and so are its slopes.
                w = table(pm, hm);
                saturated();
                s = sats;
            } else if (ia == 4 || ib == 4) {
                w = table(pm, hm);
                saturated();
                const double f = 2.0 * (split(ia == 4 ? na : nb).krs - 0.5);
                s = blend(f, sats, w);
            } else if ((ia == 1 && pa > pcritical) || (ib == 1 && pb > pcritical)) {
                w = table(pm, hm);
                s = w;
            } else {
                failure(121, na, nb, [] { msg_both("(1X,A)", {kNoSteamRule}); });
                return false;
            }
        } else if (hm > hs) {  // steam mean
            // The water-like share of a water cell above the critical pressure,
            // held to 0..1 so that the blend never leaves the saturated water.
            auto water_blend = [&](int n, const Phase& st) {
                saturated();
                const double f = std::clamp(2.0 * split(n).krw, 0.0, 1.0);
                return blend(f, satw, st);
            };
            if (ia == 3 && ib == 3) {
                s = table(pm, hm);
                if (near_critical) {
                    w = s;
                }
            } else if (ia == 2 || ib == 2) {
                // As for water: the table's steam with the table's slopes.
                saturated();
                w = satw;
                s = table(pm, hm);
            } else if (ia == 1) {
                s = table(pm, hm);
                saturated();
                w = (pa <= pcritical || (ib == 1 && pb <= pcritical)) ? satw : water_blend(na, s);
            } else if (ib == 1) {
                s = table(pm, hm);
                saturated();
                w = pb <= pcritical ? satw : water_blend(nb, s);
            } else if (ia == 4 || ib == 4) {
                s = table(pm, hm);
                w = s;
            } else {
                failure(74, na, nb, [] { msg_both("(1X,A)", {kNoWaterRule}); });
                return false;
            }
        } else {
            return false;  // no comparison holds (the mean enthalpy is not a number)
        }
    }
    return !failed;
}

}  // namespace

void avgvalue(int na, int nb, double& denw, double& visw, double& mobw, double& dmobw_dp, double& dmobw_dh,
              double& gmobw, double& dgmobw_dp, double& dgmobw_dh, double& dens, double& viss, double& mobs,
              double& dmobs_dp, double& dmobs_dh, double& gmobs, double& dgmobs_dp, double& dgmobs_dh)
{
    // Each face value is stored once, after the rules.
    Phase w, s;
    const bool ok = face_phases(na, nb, w, s);
    if (!ok) {
        w = s = Phase{};  // all outputs as for absent phases
    }
    level_outputs(w, denw, visw, mobw, dmobw_dp, dmobw_dh);
    level_outputs(s, dens, viss, mobs, dmobs_dp, dmobs_dh);
    if (ok) {
        gravity_outputs(w, gmobw, dgmobw_dp, dgmobw_dh);
        gravity_outputs(s, gmobs, dgmobs_dp, dgmobs_dh);
    } else {
        gmobw = dgmobw_dp = dgmobw_dh = gmobs = dgmobs_dp = dgmobs_dh = 0.0;
    }
}

void avgvalue_level(int na, int nb, double& denw, double& visw, double& mobw, double& dmobw_dp, double& dmobw_dh,
                    double& dens, double& viss, double& mobs, double& dmobs_dp, double& dmobs_dh)
{
    Phase w, s;
    if (!face_phases(na, nb, w, s)) {
        w = s = Phase{};
    }
    level_outputs(w, denw, visw, mobw, dmobw_dp, dmobw_dh);
    level_outputs(s, dens, viss, mobs, dmobs_dp, dmobs_dh);
}

int avgvalue_failures() { return nfailed; }

void avgvalue_pass_begin() { nfailed = 0; }

}  // namespace vk
