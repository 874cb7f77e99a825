/*
 * Solves P(d) = pt at a fixed temperature by damped Newton steps, with state_at giving pressure
 * and slope at each pass. The temperature terms are computed once, before the loop, as only the
 * density changes. The density is kept positive and at most 1.9 before each evaluation, because
 * state_at takes its logarithm.
 */
#include "properties/dfind.h"

#include <algorithm>
#include <cmath>

#include "model/messages.h"
#include "properties/hgk.h"

namespace vk {

namespace {

constexpr const char* fmt_dfind_failure =
    "('***Convergence failure in DFIND'/' PX =',1P,G15.7,' T =',G15.7,' D =',G15.7)";

}  // namespace

bool dfind(double& d, double pt, double d0, double tk, double& dpd, double* d_eval)
{
    const hgk::Temperature tt = hgk::temperature_terms(tk);
    double dd = d0;
    if (dd <= 0.0) {
        dd = 1e-8;
    }
    dd = std::min(dd, 1.9);
    double evaluated = dd;
    bool converged = true;
    for (int n = 1; n <= 31; ++n) {
        if (dd <= 0.0) {
            dd = 1e-8;
        }
        dd = std::min(dd, 1.9);
        const hgk::State s = hgk::state_at(dd, tt);
        evaluated = dd;
        const double pp = s.p;
        dpd = s.dpdr;
        if (dpd <= 0.0) {
            // Inside the loop of the isotherm: step towards the side of the start value.
            dd *= (d0 >= 0.2967) ? 1.02 : 0.98;
            // Up to the tenth pass the scaled density is evaluated afresh; later passes go on to
            // the Newton step, where the floor of 0.1 stands in for the slope.
            if (n <= 10) {
                continue;
            }
        }
        const double dp = std::fabs(1.0 - pp / pt);
        // The tolerance widens with the start density: in dense liquid a tiny change of density
        // already moves the pressure a lot.
        if (dp < 1e-8 || (d0 > 0.3 && dp < 1e-7) || (d0 > 0.7 && dp < 1e-6)) {
            break;
        }
        // The step is shortened by the factor 1.1 and cut to 0.1 g/cm3: 5 MPa short at a slope of
        // 20 gives 0.227, so 0.1 is taken.
        double x = (pt - pp) / std::max(1.1 * dpd, 0.1);
        if (std::fabs(x) > 0.1) {
            x = 0.1 * x / std::fabs(x);
        }
        dd += x;
        if (dd <= 0.0) {
            dd = 1e-8;
        }
        if (n == 31) {
            msg_both(fmt_dfind_failure, {pt, tk, d0});
            converged = false;
        }
    }
    d = dd;
    if (d_eval != nullptr) {
        *d_eval = evaluated;
    }
    return converged;
}

}  // namespace vk
