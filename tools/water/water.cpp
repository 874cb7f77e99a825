#include "tools/water/water.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "properties/ps_start.h"
#include "tools/water/helmholtz.h"
#include "tools/water/viscosity.h"

namespace vk::water {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double t_low = 200.0;    // K, lowest temperature of an inversion
constexpr double t_high = 3000.0;  // K, highest
constexpr double t_cold = 250.0;   // K, start of the walk above the critical pressure

struct PT {
    double p, dpdr;
};

PT pressure(double rho, double tk)
{
    const Jet<2> a = helmholtz_rt(Jet<2>::variable(rho, 0), Jet<2>(tk));
    // P = rho^2 R T dA/drho; dP/drho from the second coefficient.
    const double a1 = a.d(1, 0);
    const double a2 = a.d(2, 0);
    const double rt = hgk::r_gas * tk;
    return {rho * rho * rt * a1, rt * (2.0 * rho * a1 + rho * rho * a2)};
}

// Newton iteration from a start on the side of the root where the isotherm is
// monotonic and bends away from the root: from above for the liquid, from
// below for the vapour.
double newton_root(double p, double tk, double r)
{
    int polish = -1;  // passes left once the step has reached round-off
    for (int it = 0; it < 200; ++it) {
        const PT s = pressure(r, tk);
        if (!(s.dpdr > 0.0)) {
            return nan;
        }
        const double dr = (s.p - p) / s.dpdr;
        const double rn = r - dr;
        if (!(rn > 0.0)) {
            return nan;
        }
        r = rn;
        if (polish < 0 && std::fabs(dr) <= 1e-12 * r) {
            polish = 2;
        }
        if (polish >= 0 && polish-- == 0) {
            return r;
        }
    }
    return nan;
}

// Safeguarded Newton on a bracket [lo, hi] with P(lo) < p < P(hi), for
// isotherms without a loop.
double bracketed_root(double p, double tk, double lo, double hi)
{
    double r = 0.5 * (lo + hi);
    for (int it = 0; it < 400; ++it) {
        const PT s = pressure(r, tk);
        if (s.p < p) {
            lo = r;
        } else {
            hi = r;
        }
        double rn = (s.dpdr > 0.0) ? r - (s.p - p) / s.dpdr : 0.5 * (lo + hi);
        if (!(rn > lo && rn < hi)) {
            rn = 0.5 * (lo + hi);
        }
        if (std::fabs(rn - r) <= 1e-15 * r || hi - lo <= 1e-15 * hi) {
            return rn;
        }
        r = rn;
    }
    return nan;
}

}  // namespace

Point point(double rho, double tk)
{
    const Thermo<2> th = thermo<2>(rho, tk);
    return {th.p.value(), th.p.d(1, 0), th.h.value(), th.g.value()};
}

namespace {

// Near the critical point the isotherms are flat and bend both ways, so
// Newton's method may miss the wanted root or land on another branch.
bool near_critical(double p, double tk)
{
    return tk > 645.0 && tk < 650.0 && p > 21.0 && p < 23.0;
}

// The smallest (upward) or largest (downward) root by stepping along the
// isotherm until the pressure crosses p, then refining on that step.
double scanned_root(double p, double tk, bool upward)
{
    constexpr double step = 0.0025;
    if (upward) {
        double lo = 0.0;
        for (double r = step; r < 3.0; r += step) {
            if (pressure(r, tk).p >= p) {
                return bracketed_root(p, tk, lo, r);
            }
            lo = r;
        }
        return nan;
    }
    double hi = 1.5;
    if (pressure(hi, tk).p <= p) {
        return newton_root(p, tk, hi);
    }
    for (double r = hi - step; r > 0.0; r -= step) {
        if (pressure(r, tk).p <= p) {
            return bracketed_root(p, tk, r, hi);
        }
        hi = r;
    }
    return nan;
}

}  // namespace

double density_root(double p, double tk, Side side)
{
    if (side == Side::any) {
        double hi = 1.35;
        for (int k = 0; k < 60 && pressure(hi, tk).p < p; ++k) {
            hi *= 1.05;
        }
        return bracketed_root(p, tk, 0.0, hi);
    }
    const bool liquid = side == Side::liquid;
    if (near_critical(p, tk)) {
        return scanned_root(p, tk, !liquid);
    }
    double r = liquid ? 1.35 : p / (hgk::r_gas * tk);
    if (liquid) {
        for (int k = 0; k < 60 && pressure(r, tk).p < p; ++k) {
            r *= 1.05;
        }
    }
    const double root = newton_root(p, tk, r);
    return root > 0.0 ? root : scanned_root(p, tk, !liquid);
}

Props props_at(double rho, double tk)
{
    const Thermo<3> th = thermo<3>(rho, tk);
    const Jet<3> mu = viscosity(Jet<3>::variable(rho, 0), Jet<3>::variable(tk, 1));

    // Jacobian of (P, h) with respect to (rho, T) and its inverse K, K[m][a] =
    // d x_m / d y_a with x = (rho, T), y = (P, h).
    const Jet<3>* f[2] = {&th.p, &th.h};
    double jac[2][2], hess[2][2][2];
    for (int k = 0; k < 2; ++k) {
        jac[k][0] = f[k]->d(1, 0);
        jac[k][1] = f[k]->d(0, 1);
        hess[k][0][0] = f[k]->d(2, 0);
        hess[k][0][1] = hess[k][1][0] = f[k]->d(1, 1);
        hess[k][1][1] = f[k]->d(0, 2);
    }
    const double det = jac[0][0] * jac[1][1] - jac[0][1] * jac[1][0];
    const double kinv[2][2] = {{jac[1][1] / det, -jac[0][1] / det}, {-jac[1][0] / det, jac[0][0] / det}};
    // Second derivatives of the inverse: x2[m][a][b] = d2 x_m / d y_a d y_b.
    double x2[2][2][2];
    for (int m = 0; m < 2; ++m) {
        for (int a = 0; a < 2; ++a) {
            for (int b = 0; b < 2; ++b) {
                double s = 0.0;
                for (int k = 0; k < 2; ++k) {
                    double hk = 0.0;
                    for (int p = 0; p < 2; ++p) {
                        for (int q = 0; q < 2; ++q) {
                            hk += hess[k][p][q] * kinv[p][a] * kinv[q][b];
                        }
                    }
                    s += kinv[m][k] * hk;
                }
                x2[m][a][b] = -s;
            }
        }
    }

    // Gradient and Hessian in (rho, T) of each quantity.
    double grad[3][2] = {{1.0, 0.0}, {0.0, 1.0}, {mu.d(1, 0), mu.d(0, 1)}};
    double hq[3][2][2] = {{{0.0, 0.0}, {0.0, 0.0}}, {{0.0, 0.0}, {0.0, 0.0}},
                          {{mu.d(2, 0), mu.d(1, 1)}, {mu.d(1, 1), mu.d(0, 2)}}};

    Props out;
    out.p = th.p.value() * 1e7;
    out.h = th.h.value() * 1e7;
    out.rho = rho;
    out.t = tk - 273.15;
    out.mu = mu.value();
    for (int q = 0; q < 3; ++q) {
        double dy[2];
        for (int a = 0; a < 2; ++a) {
            dy[a] = grad[q][0] * kinv[0][a] + grad[q][1] * kinv[1][a];
        }
        // Mixed derivative d2/dP dh.
        double mixed = 0.0;
        for (int p = 0; p < 2; ++p) {
            for (int r = 0; r < 2; ++r) {
                mixed += hq[q][p][r] * kinv[p][0] * kinv[r][1];
            }
        }
        for (int m = 0; m < 2; ++m) {
            mixed += grad[q][m] * x2[m][0][1];
        }
        // MPa and J/g to dyne/cm2 and erg/g.
        out.d_p[q] = dy[0] * 1e-7;
        out.d_h[q] = dy[1] * 1e-7;
        out.d_hp[q] = mixed * 1e-14;
    }
    return out;
}

bool ph_state(double p, double h, Props& out, const Saturation* known)
{
    const double pm = p * 1e-7;
    const double hj = h * 1e-7;
    Side side = Side::any;
    Saturation sat;
    bool subcritical = false;
    if (p < p_crit_cgs) {
        if (known != nullptr) {
            sat = *known;
            subcritical = true;
        } else {
            subcritical = saturation_at(p, sat);
        }
    }
    if (subcritical) {
        if (h <= sat.h_w) {
            side = Side::liquid;
        } else if (h >= sat.h_s) {
            side = Side::vapour;
        } else {
            return false;
        }
    }
    auto side_at = [&](double tk) {
        if (side == Side::any) {
            return tk < t_crit ? Side::liquid : Side::any;
        }
        return side;
    };
    // f(T) = h(rho(P, T), T) - h along the isobar, with df/dT = cp.
    auto eval = [&](double tk, double& rho, double& f, double& cp) {
        rho = density_root(pm, tk, side_at(tk));
        if (!(rho > 0.0)) {
            return false;
        }
        const Thermo<2> th = thermo<2>(rho, tk);
        f = th.h.value() - hj;
        cp = th.h.d(0, 1) - th.h.d(1, 0) * th.p.d(0, 1) / th.p.d(1, 0);
        return true;
    };
    // Bracket the root: from the saturation temperature, or from the cold end
    // above the critical pressure, step away in growing steps until h changes
    // sign. The saturated states of the near-critical band need not lie on the
    // isobar, so the liquid side may also step up a little.
    //
    // Above about 850 MPa the isobars of the formulation have a maximum of h
    // near 0 deg C and a minimum some 25 K higher (cp < 0 in between), so an
    // enthalpy there has three temperatures; the coldest is taken, the one the
    // liquid below the 0 deg C line continues to. Fine steps through the cold
    // range at high pressure keep the walk from stepping over it.
    double rho = 0.0, f = 0.0, cp = 0.0;
    double t0 = subcritical ? sat.tk : t_cold;
    if (!eval(t0, rho, f, cp)) {
        return false;
    }
    double ta = t0, tb = t0;
    if (f == 0.0) {
        ta = tb = t0;
    } else {
        const bool up = f < 0.0;
        const bool slack = (up && side == Side::liquid) || (!up && side == Side::vapour);
        if (slack) {
            // Only the band's slack: a few hundredths of a kelvin at most.
            const double step = up ? 0.05 : -0.05;
            double t = t0, last = t0;
            for (int k = 0; k < 40 && (up ? f < 0.0 : f > 0.0); ++k) {
                last = t;
                t += step;
                if (!eval(t, rho, f, cp)) {
                    return false;
                }
            }
            if (up ? f < 0.0 : f > 0.0) {
                return false;
            }
            ta = std::min(t, last);
            tb = std::max(t, last);
        } else {
            double step = (pm > 200.0 && t0 < 350.0) ? 1.0 : 2.0;
            double t = t0, last = t0;
            while (up ? f < 0.0 : f > 0.0) {
                last = t;
                t = up ? t + step : t - step;
                step = (pm > 200.0 && t < 350.0) ? 1.0 : std::min(1.6 * step, 25.0);
                if (t < t_low || t > t_high || !eval(t, rho, f, cp)) {
                    return false;
                }
            }
            ta = up ? last : t;
            tb = up ? t : last;
        }
    }
    double tk = 0.5 * (ta + tb);
    bool done = false;
    for (int it = 0; it < 300 && !done; ++it) {
        if (!eval(tk, rho, f, cp)) {
            return false;
        }
        if (f < 0.0) {
            ta = tk;
        } else {
            tb = tk;
        }
        double tn = (cp > 0.0) ? tk - f / cp : 0.5 * (ta + tb);
        if (!(tn > ta && tn < tb)) {
            tn = 0.5 * (ta + tb);
        }
        done = std::fabs(tn - tk) <= 1e-13 * tk || tb - ta <= 1e-13 * tk;
        tk = tn;
    }
    if (!done) {
        return false;
    }
    rho = density_root(pm, tk, side_at(tk));
    // Newton on both equations for the last digits.
    for (int it = 0; it < 3; ++it) {
        const Thermo<2> th = thermo<2>(rho, tk);
        const double f1 = th.p.value() - pm;
        const double f2 = th.h.value() - hj;
        const double a = th.p.d(1, 0), b = th.p.d(0, 1), c = th.h.d(1, 0), d = th.h.d(0, 1);
        const double det = a * d - b * c;
        rho -= (d * f1 - b * f2) / det;
        tk -= (-c * f1 + a * f2) / det;
    }
    if (!(pressure(rho, tk).dpdr > 0.0)) {
        return false;
    }
    out = props_at(rho, tk);
    return true;
}

bool gibbs_sat_t(double tk, GibbsSat& out)
{
    double p = ps_start(tk);
    int polish = -1;
    for (int it = 0; it < 100; ++it) {
        const double rl = density_root(p, tk, Side::liquid);
        const double rv = density_root(p, tk, Side::vapour);
        if (!(rl > 0.0 && rv > 0.0) || rl <= rv) {
            return false;
        }
        const double dg = point(rl, tk).g - point(rv, tk).g;
        const double dp = dg / (1.0 / rv - 1.0 / rl);
        p += dp;
        if (polish < 0 && std::fabs(dp) <= 1e-12 * p) {
            polish = 2;
        }
        if (polish >= 0 && polish-- == 0) {
            out = {tk, p, density_root(p, tk, Side::liquid), density_root(p, tk, Side::vapour)};
            return true;
        }
    }
    return false;
}

bool gibbs_sat_p(double p, GibbsSat& out)
{
    // Start from the correlation, inverted by bisection.
    double lo = 273.0, hi = 647.25;
    for (int it = 0; it < 80; ++it) {
        const double mid = 0.5 * (lo + hi);
        (ps_start(mid) < p ? lo : hi) = mid;
    }
    double tk = 0.5 * (lo + hi);
    int polish = -1;
    for (int it = 0; it < 100; ++it) {
        const double rl = density_root(p, tk, Side::liquid);
        const double rv = density_root(p, tk, Side::vapour);
        if (!(rl > 0.0 && rv > 0.0) || rl <= rv) {
            return false;
        }
        const Point l = point(rl, tk);
        const Point v = point(rv, tk);
        // d(G_l - G_v)/dT at constant P = s_v - s_l, s = (h - G)/T.
        const double slope = ((v.h - v.g) - (l.h - l.g)) / tk;
        const double dt = -(l.g - v.g) / slope;
        tk += dt;
        if (polish < 0 && std::fabs(dt) <= 1e-12 * tk) {
            polish = 2;
        }
        if (polish >= 0 && polish-- == 0) {
            out = {tk, p, density_root(p, tk, Side::liquid), density_root(p, tk, Side::vapour)};
            return true;
        }
    }
    return false;
}

GibbsSat band_sat_t(double tk)
{
    const double delta = 0.657128 * std::pow(std::max(1.0 - tk / t_crit, 0.0), 0.325);
    GibbsSat s;
    s.tk = tk;
    s.rho_l = rho_crit + delta;
    s.rho_v = rho_crit - delta;
    s.p = pressure(s.rho_v, tk).p;
    return s;
}

double p_gibbs_end()
{
    static const double p = [] {
        GibbsSat s;
        return gibbs_sat_t(t_band, s) ? s.p * 1e7 : nan;
    }();
    return p;
}

double p_band_end()
{
    return band_sat_t(t_crit).p * 1e7;
}

bool saturation_at(double p, Saturation& out)
{
    const double pm = p * 1e-7;
    GibbsSat s;
    bool band = false;
    // The band starts 1.2e3 dyne/cm2 above the end of the Gibbs line; the
    // Gibbs line, a hair above 646.3 K, also serves that gap.
    if (p <= std::max(p_gibbs_end(), band_sat_t(t_band).p * 1e7)) {
        if (!gibbs_sat_p(pm, s)) {
            return false;
        }
    } else {
        // The band pressure rises with temperature from 646.3 K to 647.126 K.
        double lo = t_band, hi = t_crit;
        if (pm > band_sat_t(hi).p) {
            return false;
        }
        for (int it = 0; it < 200 && hi - lo > 1e-14 * hi; ++it) {
            const double mid = 0.5 * (lo + hi);
            (band_sat_t(mid).p < pm ? lo : hi) = mid;
        }
        s = band_sat_t(0.5 * (lo + hi));
        band = true;
    }
    out.p = p;
    out.tk = s.tk;
    out.rho_w = s.rho_l;
    out.rho_s = s.rho_v;
    out.h_w = point(s.rho_l, s.tk).h * 1e7;
    out.h_s = point(s.rho_v, s.tk).h * 1e7;
    out.band = band;
    return true;
}

double viscosity_at(double rho, double tk)
{
    return viscosity(rho, tk);
}

}  // namespace vk::water
