#include "properties/tp_to_rhoh.h"

#include <algorithm>
#include <cmath>

#include "properties/dfind.h"
#include "properties/hgk.h"
#include "properties/hgk_coefficients.h"
#include "properties/kelvin.h"

namespace vk {

namespace {

constexpr double t_crit = 647.126;      // K, critical temperature of the formulation
constexpr double rho_crit = 0.322;      // g/cm3, critical density of the formulation
constexpr double t_gibbs_max = 646.3;   // K, upper end of the Gibbs-equality iteration
constexpr double r_cgs = 4615220.0;     // gas constant, erg/(g K)

// Start value of the saturation pressure (MPa) below 646.3 K.
double ps_start(double tk)
{
    if (tk <= 314.0) {
        return 0.1 * std::exp(6.3573118 - 8858.843 / tk + 607.56335 * std::pow(tk, -0.6));
    }
    static constexpr double a[8] = {-7.8889166, 2.5514255, -6.716169,  33.239495,
                                    -105.38479, 174.35319, -148.39348, 48.631602};
    const double v = tk / 647.25;
    const double w = std::fabs(1.0 - v);
    double sum = 0.0;
    for (int i = 1; i <= 8; ++i) {
        sum += a[i - 1] * std::pow(w, (i + 1) / 2.0);
    }
    return 22.093 * std::exp(sum / v);
}

}  // namespace

void tp_to_rhoh(double t, double p, double& rho, double& h)
{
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
                dfind(dl, ps, dl > 0.0 ? dl : 1.11 - 0.0004 * tk, tk, dpd);
                const double gl = hgk::state_at(dl, tt).gr;
                dfind(dv, ps, dv > 0.0 ? dv : ps / (hgk::r_gas * tk), tk, dpd);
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
    dfind(rho, pm, d0, tk, dpd, &d_eval);
    const hgk::State s = hgk::state_at(d_eval, tt);
    h = r_cgs * tk * s.hr;
}

}  // namespace vk
