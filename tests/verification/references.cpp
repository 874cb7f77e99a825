/*
 * Evaluates the closed-form and integrated solutions that simulated temperatures and pressures are
 * compared with, in cgs units. Water properties come from the program's own routines, so a misfit
 * reflects the flow and heat solution rather than a different set of properties. A liquid_state
 * result feeds theis_drawdown; the other functions stand on their own.
 */
#include "tests/verification/references.h"

#include <algorithm>
#include <cmath>

#include "properties/phsbndy.h"
#include "properties/tblookup.h"
#include "tests/verification/special_functions.h"

namespace vk::test {

namespace {

constexpr double kPi = 3.14159265358979323846;

double saturated_water_density(double p)
{
    double hw, hs, dhw, dhs, rw, drw, vw, dvw, rs, drs, vs, dvs, t, dt, d2t;
    phsbndy3(p, hw, hs, dhw, dhs, rw, drw, vw, dvw, rs, drs, vs, dvs, t, dt, d2t);
    return rw;
}

}  // namespace

double conduction_halfspace(double x, double t, double kappa, double t0, double t1)
{
    // Needs t > 0. At x = 0 erfc is 1 and the result is t1; far away it falls to t0.
    return t0 + (t1 - t0) * std::erfc(x / (2.0 * std::sqrt(kappa * t)));
}

LiquidState liquid_state(double p, double h, double phi, double rhorock, double cprock)
{
    double rho, drho_dh, drho_dp, t, dt_dh, dt_dp, vis, dvis_dh, dvis_dp;
    bool outside = false;
    tblookup(p, h, rho, drho_dh, drho_dp, t, dt_dh, dt_dp, vis, dvis_dh, dvis_dp, outside);
    const double rock = (1.0 - phi) * rhorock * cprock;
    // Pressure change without heat supply: phi*rho*dh + rock*dT = 0, with dT = dt_dh*dh +
    // dt_dp*dp, solved for dh/dp. The compressibility below follows density along this path, so it
    // includes the heat exchanged with the rock.
    const double dh_dp = -rock * dt_dp / (phi * rho + rock * dt_dh);
    LiquidState s;
    s.rho = rho;
    s.vis = vis;
    s.t = t;
    s.compressibility = (drho_dp + drho_dh * dh_dp) / rho;
    return s;
}

double theis_drawdown(double r, double t, double q, double k, double b, double phi, const LiquidState& s)
{
    const double u = phi * s.vis * s.compressibility * r * r / (4.0 * k * t);
    // Dividing by the density turns the mass rate q into a volume rate.
    return q * s.vis / (4.0 * kPi * k * b * s.rho) * expint_e1(u);
}

double avdonin_temperature(double r, double t, double nu, double kappa_m, double t0, double ti)
{
    return t0 + (ti - t0) * gamma_q(nu, r * r / (4.0 * kappa_m * t));
}

// Integrates downwards by fourth-order Runge-Kutta, carrying depth and pressure from one target to
// the next, so depths must ascend. A depth of 0 returns ptop.
std::vector<double> boiling_curve_pressures(const std::vector<double>& depths, double ptop, double grav,
                                            double dz_max)
{
    auto f = [grav](double p) { return saturated_water_density(p) * grav; };
    std::vector<double> out;
    double z = 0.0, p = ptop;
    for (double target : depths) {
        // No step exceeds dz_max: 250 cm with a limit of 100 takes 3 steps of 83.3. A repeated
        // depth takes one step of zero length, leaving p unchanged.
        const int n = std::max(1, static_cast<int>(std::ceil((target - z) / dz_max)));
        const double h = (target - z) / n;
        for (int i = 0; i < n; ++i) {
            const double k1 = f(p), k2 = f(p + 0.5 * h * k1), k3 = f(p + 0.5 * h * k2), k4 = f(p + h * k3);
            p += h / 6.0 * (k1 + 2 * k2 + 2 * k3 + k4);
        }
        z = target;
        out.push_back(p);
    }
    return out;
}

double saturation_temperature(double p)
{
    double hw, hs, dhw, dhs, rw, drw, vw, dvw, rs, drs, vs, dvs, t, dt, d2t;
    phsbndy3(p, hw, hs, dhw, dhs, rw, drw, vw, dvw, rs, drs, vs, dvs, t, dt, d2t);
    return t;
}

}  // namespace vk::test
