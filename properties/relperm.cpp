/*
 * Turns water saturation into relative permeabilities, and pressure into saturation for air-water
 * cells, each with analytic derivatives. relperm takes the saturation derivatives as input and
 * carries them through by the chain rule, so results of unsat_sat can be passed on to it. Both
 * read their curve parameters from ctl and keep no state of their own.
 */
#include "properties/relperm.h"

#include <algorithm>
#include <cmath>

#include "model/messages.h"
#include "model/run.h"
#include "model/controls.h"

namespace vk {

namespace {
constexpr char kTypeMsg[] = "(' *** STOP ***   ERROR with relative permeability type: ',I2)";
}

void relperm(int irelp, double /*p*/, double sw, double dsw_dp, double dsw_dh, double& krw, double& dkrw_dp,
             double& dkrw_dh, double& krs, double& dkrs_dp, double& dkrs_dh)
{
    const double swr = ctl.swr;
    const double ssr = ctl.ssr;
    // Also protects the division by c: if the residuals add up to 1 or more, every saturation ends
    // here. The derivatives are 0 because the curves are flat outside the residuals.
    if (sw >= 1.0 - ssr || sw <= swr) {
        krw = (sw >= 1.0 - ssr) ? 1.0 : 0.0;
        krs = 1.0 - krw;
        dkrw_dp = dkrw_dh = dkrs_dp = dkrs_dh = 0.0;
        return;
    }
    const double c = 1.0 - swr - ssr;
    const double s = (sw - swr) / c;  // normalised saturation
    switch (irelp) {
    case 0:
        krw = std::min(1.0, s);
        dkrw_dp = dsw_dp / c;
        dkrw_dh = dsw_dh / c;
        krs = 1.0 - krw;
        dkrs_dp = -dkrw_dp;
        dkrs_dh = -dkrw_dh;
        break;
    case 1:
    case 3: {
        // Corey (1954).
        krw = s * s * s * s;
        dkrw_dp = 4.0 * s * s * s * dsw_dp / c;
        dkrw_dh = 4.0 * s * s * s * dsw_dh / c;
        krs = std::min(1.0, (1.0 - s * s) * (1.0 - s) * (1.0 - s));
        // Product rule on (1 - s²)(1 - s)², with the sign moved to the lines below. At s = 0.5 krw
        // is 0.0625, krs 0.1875 and dk 1.
        const double dk = 2.0 * (1.0 - s) * (1.0 - s * s) + 2.0 * s * (1.0 - s) * (1.0 - s);
        dkrs_dp = -dsw_dp / c * dk;
        dkrs_dh = -dsw_dh / c * dk;
        break;
    }
    case 2:
        krw = std::min(1.0, s * s * s * s);
        dkrw_dp = 4.0 * s * s * s * dsw_dp / c;
        dkrw_dh = 4.0 * s * s * s * dsw_dh / c;
        // Unlike Corey, the two phases add up to 1: s = 0.5 gives krw 0.0625 and krs 0.9375.
        krs = 1.0 - krw;
        dkrs_dp = -dkrw_dp;
        dkrs_dh = -dkrw_dh;
        break;
    default:
        msg_both(kTypeMsg, {irelp});
        run.errflag(51) = true;
        break;
    }
}

void unsat_sat(int irelp, double p, double /*h*/, double& sw, double& dsw_dp, double& dsw_dh)
{
    const double swr = ctl.swr;
    const double pbub = ctl.pbub;
    const double pc = ctl.patm - p;      // capillary suction
    const double pcb = ctl.patm - pbub;  // entry suction
    // Saturated defaults, kept by each branch below that finds no suction beyond entry.
    sw = 1.0;
    dsw_dp = 0.0;
    dsw_dh = 0.0;
    switch (irelp) {
    case 0:
        if (p <= pbub) {
            if (p < ctl.p_resid) {
                sw = swr;
            } else if (pbub > ctl.p_resid) {
                // Linear in p between p_resid and pbub: halfway, with swr = 0.2, sw is 0.6.
                sw = swr + (1.0 - (pc - pcb) / (pbub - ctl.p_resid)) * (1.0 - swr);
                dsw_dp = (1.0 - swr) / (pbub - ctl.p_resid);
            }
            // pbub equal to p_resid: the step at p = pbub counts as saturated.
        }
        break;
    case 1:
        if (p < pbub) {
            // Suction at twice the entry value leaves a quarter of the mobile range: swr = 0.2
            // gives sw = 0.4.
            sw = swr + (pcb / pc) * (pcb / pc) * (1.0 - swr);
            dsw_dp = 2.0 * (1.0 - swr) * pcb * pcb / (pc * pc * pc);
        }
        break;
    case 3:
        // Cooley (1983), after Brutsaert.
        if (p < pbub) {
            // The strict test above keeps the base of both powers positive; at p = pbub a sat_c
            // below 1 would divide by zero in the derivative.
            const double f = ctl.sat_a + std::pow(pc - pcb, ctl.sat_c);
            sw = swr + (ctl.sat_a / f) * (1.0 - swr);
            dsw_dp = (1.0 - swr) * ctl.sat_a * ctl.sat_c * std::pow(pc - pcb, ctl.sat_c - 1.0) / (f * f);
        }
        break;
    default:
        // No unsaturated function for this type: saturated.
        break;
    }
}

}  // namespace vk
