// The dimensionless Helmholtz function A/(RT) of the Haar-Gallagher-Kell
// (1984) equation of state, written once for any arithmetic type, and the
// thermodynamic functions that follow from it with their partial derivatives
// in density and temperature. Units: K, MPa, g/cm3, J/g.
#pragma once

#include <cmath>

#include "properties/hgk_coefficients.h"
#include "tools/water/jet.h"

namespace vk::water {

using std::exp;
using std::log;

template <class S>
S ipow(const S& x, int n)
{
    S r(1.0);
    for (int i = 0; i < n; ++i) {
        r = r * x;
    }
    return r;
}

// A/(RT) at density rho (g/cm3) and temperature t (K), with the reference
// terms: base + residual + ideal-gas functions.
template <class S>
S helmholtz_rt(const S& rho, const S& t)
{
    using namespace vk::hgk;
    const S tau = t_ref / t;
    S tz[10];
    tz[0] = S(1.0);
    for (int k = 1; k < 10; ++k) {
        tz[k] = tz[k - 1] * tau;
    }
    const S b = b_ln * log(t / t_ref) + b_0 + b_3 * tz[3] + b_5 * tz[5];
    const S bb = bb_0 + bb_1 * tz[1] + bb_2 * tz[2] + bb_4 * tz[4];
    const S rt = r_gas * t;

    const S y = b * rho / 4.0;
    const S x = 1.0 - y;
    const S base = -log(x) - (beta - 1.0) / x + (alpha + beta + 1.0) / (2.0 * x * x) + 4.0 * y * (bb / b - gamma) -
                   (alpha - beta + 3.0) / 2.0 + log(rho * rt / p_std);

    const S q = 1.0 - exp(-rho);
    S qk[10];
    qk[0] = S(1.0);
    for (int k = 1; k < 10; ++k) {
        qk[k] = qk[k - 1] * q;
    }
    S res(0.0);
    for (const ResidualTerm& c : residual) {
        res += (c.g / c.k) * tz[c.l] * qk[c.k];
    }
    for (const LocalTerm& c : local) {
        const S d = rho / c.rho - 1.0;
        const S tl = t / c.t - 1.0;
        res += c.g * ipow(d, c.l) * exp(-c.a * ipow(d, c.k) - c.b * tl * tl);
    }

    const S ti = t / 100.0;
    const S lti = log(ti);
    S id = -1.0 - (ideal[0] / ti + ideal[1]) * lti;
    S tp = ipow(1.0 / ti, 3);  // tau^(i-6) from i = 3
    for (int i = 3; i <= 18; ++i) {
        id -= ideal[i - 1] * tp;
        tp = tp * ti;
    }
    return base + res / rt + id + s_ref + u_ref_t / t;
}

// Pressure P (MPa), enthalpy h (J/g) and Gibbs function G (J/g) as jets in
// (rho, t) valid to order N - 1, from the order-N jet of A/(RT).
template <int N>
struct Thermo {
    Jet<N> p, h, g;
};

template <int N>
Thermo<N> thermo(double rho, double t)
{
    const Jet<N> jr = Jet<N>::variable(rho, 0);
    const Jet<N> jt = Jet<N>::variable(t, 1);
    const Jet<N> a = helmholtz_rt(jr, jt);
    const Jet<N> a_r = a.partial(0);
    const Jet<N> a_t = a.partial(1);
    const Jet<N> rt = hgk::r_gas * jt;
    Thermo<N> th;
    th.p = jr * jr * rt * a_r;
    th.h = rt * (jr * a_r - jt * a_t);
    th.g = rt * (a + jr * a_r);
    return th;
}

}  // namespace vk::water
