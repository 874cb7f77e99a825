#include "properties/tp_to_rhoh.h"

#include <algorithm>
#include <cmath>

#include "properties/dfind.h"
#include "properties/hgk.h"
#include "properties/hgk_coefficients.h"
#include "properties/kelvin.h"
#include "properties/ps_start.h"

namespace vk {

namespace {

constexpr double t_crit = 647.126;      // K, critical temperature of the formulation
constexpr double rho_crit = 0.322;      // g/cm3, critical density of the formulation
constexpr double t_gibbs_max = 646.3;   // K, upper end of the Gibbs-equality iteration
constexpr double r_cgs = 4615220.0;     // gas constant, erg/(g K)

// The last call whose density iterations all converged. The result is a
// function of (t, p) alone, so a repeated call (an initial state of one
// temperature and pressure in every cell) takes it without the iterations;
// a call that failed is solved again, so that its message is written again.
struct LastCall {
    bool held = false;
    double t = 0.0, p = 0.0, rho = 0.0, h = 0.0;
};
LastCall last;

}  // namespace

void tp_to_rhoh(double t, double p, double& rho, double& h)
{
    if (last.held && t == last.t && p == last.p) {
        rho = last.rho;
        h = last.h;
        return;
    }
    bool converged = true;
    const double tk = t + kelvin_0c;
    const double pm = std::max(p, 5e5) * 1e-7;
    const hgk::Temperature tt = hgk::temperature_terms(tk);

    // Saturation pressure and saturated-liquid density at tk.
    double ps = 20000.0;
    double dl = 0.0;
    double dv = 0.0;
    if (tk < 647.1260000001) {
        if (tk <= t_gibbs_max) {
            ps = ps_start(tk);
        }
        // The loop stops on its tolerance, in 2 to 8 passes; the bound only
        // keeps a pathological temperature from looping for ever.
        double dg = 0.0;
        int pass = 0;
        do {
            if (tk <= t_gibbs_max) {
                double dpd = 0.0;
                converged &= dfind(dl, ps, dl > 0.0 ? dl : 1.11 - 0.0004 * tk, tk, dpd);
                const double gl = hgk::state_at(dl, tt).gr;
                converged &= dfind(dv, ps, dv > 0.0 ? dv : ps / (hgk::r_gas * tk), tk, dpd);
                dv = std::max(dv, 5e-7);
                const double gv = hgk::state_at(dv, tt).gr;
                dg = gl - gv;
            } else {
                // Near-critical band: power-law saturated densities. Just above
                // 647.126 K the base of the power is negative by round-off;
                // it is taken as 0 there.
                const double delta = 0.657128 * std::pow(std::max(1.0 - tk / t_crit, 0.0), 0.325);
                dl = rho_crit + delta;
                dv = rho_crit - delta;
                ps = hgk::state_at(dv, tt).p;
                dg = 0.0;
            }
            ps += dg * hgk::r_gas * tk / (1.0 / dv - 1.0 / dl + 1e-13);
        } while (std::fabs(dg) > 1e-8 && ++pass < 200);
    }

    const double d0 = (pm > ps) ? dl : pm / (0.4 * tk);
    double dpd = 0.0;
    double d_eval = 0.0;
    converged &= dfind(rho, pm, d0, tk, dpd, &d_eval);
    const hgk::State s = hgk::state_at(d_eval, tt);
    h = r_cgs * tk * s.hr;
    last = {converged, t, p, rho, h};
}

}  // namespace vk
