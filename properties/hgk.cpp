/*
 * Evaluates the Helmholtz function as a sum of base, residual and ideal-gas parts and derives the
 * other properties from it. temperature_terms() does the work that depends on temperature alone,
 * so a caller that varies only the density can reuse its result in many state_at() calls. Pressure
 * follows from rho^2 dA/drho and internal energy from A - T dA/dT, worked out analytically for
 * each part, so a changed term in A needs the matching change in its p, dp and u sums.
 */
#include "properties/hgk.h"

#include <cmath>

#include "properties/hgk_coefficients.h"

namespace vk::hgk {

namespace {

// x^n for a small non-negative n.
double ipow(double x, int n)
{
    // n = 0 gives 1 even for x = 0, which the local terms need when rho equals their reference
    // density.
    double r = 1.0;
    for (int i = 0; i < n; ++i) {
        r *= x;
    }
    return r;
}

}  // namespace

Temperature temperature_terms(double tk)
{
    Temperature tt;
    tt.tk = tk;
    const double tau = t_ref / tk;
    tt.tz[0] = 1.0;
    for (int k = 1; k < 10; ++k) {
        tt.tz[k] = tt.tz[k - 1] * tau;
    }
    const double* z = tt.tz;
    tt.b = b_ln * std::log(1.0 / tau) + b_0 + b_3 * z[3] + b_5 * z[5];
    // A power tau^k differentiates to -k tau^k / T and a second time to k (k + 1) tau^k / T^2, so
    // the powers in tz are reused: the 30 in d2b is 5 * 6.
    tt.db = (b_ln - 3.0 * b_3 * z[3] - 5.0 * b_5 * z[5]) / tk;
    tt.d2b = (-b_ln + 12.0 * b_3 * z[3] + 30.0 * b_5 * z[5]) / (tk * tk);
    tt.bb = bb_0 + bb_1 * z[1] + bb_2 * z[2] + bb_4 * z[4];
    tt.dbb = -(bb_1 * z[1] + 2.0 * bb_2 * z[2] + 4.0 * bb_4 * z[4]) / tk;
    tt.d2bb = (2.0 * bb_1 * z[1] + 6.0 * bb_2 * z[2] + 20.0 * bb_4 * z[4]) / (tk * tk);
    return tt;
}

State state_at(double rho, const Temperature& tt)
{
    const double tk = tt.tk;
    const double rt = r_gas * tk;

    // Base function.
    const double y = tt.b * rho / 4.0;
    // The logarithms below need x > 0, that is b * rho < 4, as well as a positive density.
    const double x = 1.0 - y;
    const double num = 1.0 + alpha * y + beta * y * y;
    const double bv = tt.bb / tt.b - gamma;
    const double z = num / (x * x * x) + 4.0 * y * bv;
    const double dzdy = (alpha + 2.0 * beta * y) / (x * x * x) + 3.0 * num / (x * x * x * x) + 4.0 * bv;
    const double a_base = -std::log(x) - (beta - 1.0) / x + (alpha + beta + 1.0) / (2.0 * x * x) + 4.0 * y * bv -
                          (alpha - beta + 3.0) / 2.0 + std::log(rho * rt / p_std);
    // Temperature enters through b, by way of y, and through B; rho * tt.bb is taken off the first
    // part because that term of A does not depend on b.
    const double u_base = -tk * tt.db * (z - 1.0 - rho * tt.bb) / tt.b - rho * tk * tt.dbb;
    const double p_base = rho * rt * z;
    const double dp_base = rt * (z + y * dzdy);

    // Residual function: A_res and A_res - T dA_res/dT in J/g, Q and dQ/drho.
    const double e = std::exp(-rho);
    const double q = 1.0 - e;
    double qk[10];
    qk[0] = 1.0;
    for (int k = 1; k < 10; ++k) {
        qk[k] = qk[k - 1] * q;
    }
    double a_res = 0.0, u_res = 0.0, p_res = 0.0, dp_res = 0.0;
    for (const ResidualTerm& c : residual) {
        const double gt = c.g * tt.tz[c.l];
        a_res += gt / c.k * qk[c.k];
        // gt varies as T^-l, so A - T dA/dT multiplies the term by 1 + l: a term with l = 2 counts
        // three times.
        u_res += gt / c.k * (1.0 + c.l) * qk[c.k];
        const double f = rho * rho * e * qk[c.k - 1];
        p_res += gt * f;
        double df = (2.0 * rho - rho * rho) * e * qk[c.k - 1];
        // This part comes from differentiating q^(k-1); for k = 1 that power is constant, and
        // qk[c.k - 2] would lie before the array.
        if (c.k > 1) {
            df += (c.k - 1) * rho * rho * e * e * qk[c.k - 2];
        }
        dp_res += gt * df;
    }
    for (const LocalTerm& c : local) {
        const double d = rho / c.rho - 1.0;
        const double tau = tk / c.t - 1.0;
        const double ex = std::exp(-c.a * ipow(d, c.k) - c.b * tau * tau);
        const double f = ipow(d, c.l) * ex;
        // d f/d delta and d2 f/d delta2, written without negative powers of delta.
        double g1 = -c.k * c.a * ipow(d, c.l + c.k - 1);
        // g1 and g2 leave out the factor ex, which the pressure sums put back; the tests on c.l
        // keep negative exponents away from ipow.
        if (c.l > 0) {
            g1 += c.l * ipow(d, c.l - 1);
        }
        double g2 = -c.k * c.a * (c.l + c.k - 1) * ipow(d, c.l + c.k - 2) - c.k * c.a * ipow(d, c.k - 1) * g1;
        if (c.l > 1) {
            g2 += c.l * (c.l - 1) * ipow(d, c.l - 2);
        }
        a_res += c.g * f;
        u_res += c.g * f * (1.0 + 2.0 * c.b * tau * tk / c.t);
        p_res += c.g * ex * g1 * rho * rho / c.rho;
        dp_res += c.g * ex * (2.0 * rho * g1 / c.rho + rho * rho * g2 / (c.rho * c.rho));
    }

    // Ideal-gas function.
    const double ti = tk / 100.0;
    const double lti = std::log(ti);
    double a_id = -1.0 - (ideal[0] / ti + ideal[1]) * lti;
    double h_id = ideal[1] + ideal[0] * (1.0 - lti) / ti;
    for (int i = 3; i <= 18; ++i) {
        // i counts from 1 as in the formula, so the exponents run from -3 to 12; at i = 6 the term
        // is constant and adds nothing to h_id.
        const double tp = std::pow(ti, i - 6);
        a_id -= ideal[i - 1] * tp;
        h_id += (i - 6) * ideal[i - 1] * tp;
    }

    State s;
    s.rho = rho;
    s.p = p_base + p_res;
    s.dpdr = dp_base + dp_res;
    // P/(rho R T) is the step from A to G and from u to h; the ideal-gas part has it equal to 1,
    // hence h_id - 1.0 below.
    const double pr = s.p / (rho * rt);
    s.ar = a_base + a_res / rt + a_id + s_ref + u_ref_t / tk;
    s.gr = s.ar + pr;
    s.ur = (h_id - 1.0) + u_base + u_res / rt + u_ref_t / tk;
    s.hr = s.ur + pr;
    return s;
}

}  // namespace vk::hgk
