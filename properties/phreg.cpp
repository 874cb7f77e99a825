#include "properties/phreg.h"

#include <cmath>
#include <string>

#include "model/messages.h"
#include "model/run.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/print_controls.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/variables.h"
#include "properties/critical.h"
#include "properties/phsbndy.h"
#include "properties/table_limits.h"

namespace vk {

namespace {

// The errors of the lookup, each followed here by an empty line.
const std::string kLowP = "(" + std::string(tablim::low_p) + "/)";
const std::string kHighP = "(" + std::string(tablim::high_p) + "/)";
const std::string kHighH = "(" + std::string(tablim::high_h) + "/)";
constexpr char kLowPWarn[] =
    "('***** Pressure too low for limits of the table, for P= ',1P,G14.7,' (dyne/cm^2);'/10X,"
    "'Low limit will be used; occurrence ',I8,' *****')";
constexpr char kLowH[] =
    "(' *****ERROR: Enthalpy too low for limits of the table, for H= ',1P,G14.7,'(erg/g)'/10X,"
    "'and P= ',1P,G14.7,'(dyne/cm^2) *****')";
constexpr char kOutside[] =
    "(' ***ERROR: P or H Outside Limits of Table  at I, J, K ',3I3/10X,' P= ',1P,G14.5,' H= ',1P,G14.5)";
constexpr char kNote[] =
    "(I4,I3,3X,'Node just into ',A,' region, but still treated as ',A,' at',3I3/12X,'P & H of node = ',1P,2D13.6,"
    "1X,A8,D13.6)";
constexpr char kAtHw[] = " at P, HW=";
constexpr char kAtHs[] = " at P, HS=";
constexpr char kWater[] = "WATER";
constexpr char kTwoPhase[] = "2-PHASE";
constexpr char kSteam[] = "STEAM";

constexpr double hband = 1e5;           // hysteresis width at the saturation line (erg/g)

void note(const char* into, const char* as, int i, int j, int k, double p, double h, const char* label, double hsat)
{
    if (prt.iprtlev > 0 && fio::is_open(unit_log)) {
        fio::write(unit_log, kNote, {run.istep, run.itnr, into, as, i, j, k, p, h, label, hsat});
    }
}

}  // namespace

void phreg(const Array1<double>& p, const Array1<double>& h)
{
    Array1<int>& ind = variables.ind;
    for (int n = 1; n <= mesh.nxyz; ++n) {
        int i, j, k;
        n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
        if (mesh.nodeseq(i + mesh.nx * (k - 1), j) == 0) {
            ind(n) = 0;
            continue;
        }
        const double pn = p(n);
        const double hn = h(n);
        if (ctl.unconfined && pn < ctl.pbub) {
            ind(n) = 5;
            continue;
        }
        ind(n) = 0;

        // Table limits, each tested whatever the others gave; each fails for a NaN.
        bool failed = false;
        if (!(pn >= tablim::pmin)) {
            if (ctl.unconfined && pn < tablim::pmin) {
                run.nreason(20) += 1;
                if (run.nreason(20) % 1000 == 1) {
                    msg_both(kLowPWarn, {pn, run.nreason(20)});
                }
            } else {
                msg_both(kLowP, {pn});
                run.errflag(135) = true;
                failed = true;
            }
        }
        if (!(pn <= tablim::pmax)) {
            msg_both(kHighP, {pn});
            run.errflag(123) = true;
            failed = true;
        }
        if (!(hn <= tablim::hmax)) {
            msg_both(kHighH, {hn});
            run.errflag(124) = true;
            failed = true;
        }
        if (!(hn >= tablim::hmin(pn))) {
            msg_both(kLowH, {hn, pn});
            run.errflag(132) = true;
            failed = true;
        }
        if (failed) {
            msg_both(kOutside, {i, j, k, pn, hn});
            run.errflag(71) = true;
            continue;
        }

        if (pn >= pcritical) {
            ind(n) = (hn > hcritical) ? 4 : 1;
            continue;
        }
        if (hn > 2.804e10) {
            ind(n) = 3;
            continue;
        }
        if (hn < 3e9 || hn < (std::log10(pn) - 5.617) * 5.217e9) {
            ind(n) = 1;
            continue;
        }

        // Approximate two-phase band: correct by the saturation line. From
        // the fourth iteration a water cell stays water up to Hw + band and a
        // steam cell steam down to Hs - band, where the single-phase tables
        // carry on smoothly past the line. A two-phase cell (and any other)
        // leaves the two-phase region at the line itself: below Hw its
        // saturation would be clipped to 1 and its storage would no longer
        // follow H, a dead zone in which Newton repeats one correction.
        ind(n) = 2;
        double hw, hs;
        phsbndy1(pn, hw, hs);
        const int prev = run.itnr > 3 ? variables.ind_nr(n) : 0;
        const double water_to = prev == 1 ? hw + hband : hw;
        const double steam_from = prev == 3 ? hs - hband : hs;
        if (hn < water_to) {
            ind(n) = 1;
        }
        if (hn > steam_from) {
            ind(n) = 3;  // last, so that near the critical point steam wins
        }
        if (prev == 1 && hn >= hw && hn < water_to) {
            note(kTwoPhase, kWater, i, j, k, pn, hn, kAtHw, hw);
        }
        if (prev == 3 && hn > steam_from && hn <= hs) {
            note(kTwoPhase, kSteam, i, j, k, pn, hn, kAtHs, hs);
        }
    }
}

}  // namespace vk
