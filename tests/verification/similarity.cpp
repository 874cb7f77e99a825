#include "tests/verification/similarity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "model/controls.h"
#include "properties/kelvin.h"
#include "properties/phsbndy.h"
#include "properties/relperm.h"
#include "tests/verification/special_functions.h"

namespace vk::test {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Accumulations and flows of a two-phase state as the program's storage
// terms and face flows form them: enthalpies of the saturated phases, rock
// enthalpy from absolute zero.
struct Local {
    double m = 0.0;   // fluid mass per bulk volume
    double e = 0.0;   // energy per bulk volume
    double lm = 0.0;  // mass mobility k Σ kr ρ/μ
    double hf = 0.0;  // flowing enthalpy
};

class Model {
public:
    explicit Model(const TwoPhaseReservoir& r) : r_(r) {}

    Local at(double p, double sw) const
    {
        double hw, hs, dhw, dhs, rw, drw, vw, dvw, rs, drs, vs, dvs, t, dt, d2t;
        phsbndy3(p, hw, hs, dhw, dhs, rw, drw, vw, dvw, rs, drs, vs, dvs, t, dt, d2t);
        double krw, krs, d1, d2, d3, d4;
        relperm(r_.irelp, p, sw, 0.0, 0.0, krw, d1, d2, krs, d3, d4);
        Local l;
        l.m = r_.phi * (sw * rw + (1.0 - sw) * rs);
        l.e = r_.phi * (sw * rw * hw + (1.0 - sw) * rs * hs) + (1.0 - r_.phi) * r_.rhorock * r_.cprock * (t + kelvin_0c);
        const double mw = krw * rw / vw, ms = krs * rs / vs;
        l.lm = r_.perm * (mw + ms);
        l.hf = (mw * hw + ms * hs) / (mw + ms);
        return l;
    }

    // Central differences in p and in sw.
    void slopes(double p, double sw, Local& dp, Local& ds) const
    {
        const double hp = p * 1e-6, hsw = 1e-6;
        const Local a = at(p + hp, sw), b = at(p - hp, sw), c = at(p, sw + hsw), d = at(p, sw - hsw);
        dp = {(a.m - b.m) / (2 * hp), (a.e - b.e) / (2 * hp), (a.lm - b.lm) / (2 * hp), (a.hf - b.hf) / (2 * hp)};
        ds = {(c.m - d.m) / (2 * hsw), (c.e - d.e) / (2 * hsw), (c.lm - d.lm) / (2 * hsw), (c.hf - d.hf) / (2 * hsw)};
    }

    // Saturation reached when p changes while the flux is negligible (far field).
    double dsw_dp(double p, double sw) const
    {
        Local dp, ds;
        slopes(p, sw, dp, ds);
        const double hf = at(p, sw).hf;
        return -(dp.e - hf * dp.m) / (ds.e - hf * ds.m);
    }

    // y = (p, sw, F) with F = η λ dp/dη; derivatives in s = ln η.
    std::array<double, 3> rhs(double s, const std::array<double, 3>& y) const
    {
        const double eta = std::exp(s);
        const double p = y[0], sw = y[1], f = y[2];
        const Local l = at(p, sw);
        Local dp, ds;
        slopes(p, sw, dp, ds);
        const double ps = f / l.lm;
        // Energy carried at the flowing enthalpy: (hf F)_s = -(η/4) E_s
        // together with F_s = -(η/4) M_s.
        const double q = 0.25 * eta;
        const double num = -ps * (dp.hf * f + q * (dp.e - l.hf * dp.m));
        const double den = ds.hf * f + q * (ds.e - l.hf * ds.m);
        const double sws = num / den;
        const double fs = -q * (dp.m * ps + ds.m * sws);
        return {ps, sws, fs};
    }

private:
    TwoPhaseReservoir r_;
};

double initial_saturation(const TwoPhaseReservoir& r)
{
    double hw, hs, dhw, dhs, rw, drw, vw, dvw, rs, drs, vs, dvs, t, dt, d2t;
    phsbndy3(r.p0, hw, hs, dhw, dhs, rw, drw, vw, dvw, rs, drs, vs, dvs, t, dt, d2t);
    const double a = rs * (hs - r.h0);
    return a / (rw * (r.h0 - hw) + a);
}

// Sets the residual saturations that relperm reads, and puts them back.
class ResidualSaturations {
public:
    ResidualSaturations(double swr, double ssr) : swr_(ctl.swr), ssr_(ctl.ssr)
    {
        ctl.swr = swr;
        ctl.ssr = ssr;
    }
    ~ResidualSaturations()
    {
        ctl.swr = swr_;
        ctl.ssr = ssr_;
    }

private:
    double swr_, ssr_;
};

double interpolate(const std::vector<double>& xs, const std::vector<double>& ys, double x)
{
    if (x <= xs.front()) {
        return ys.front();
    }
    if (x >= xs.back()) {
        return ys.back();
    }
    const auto it = std::upper_bound(xs.begin(), xs.end(), x);
    const std::size_t i = static_cast<std::size_t>(it - xs.begin());
    const double w = (x - xs[i - 1]) / (xs[i] - xs[i - 1]);
    return (1.0 - w) * ys[i - 1] + w * ys[i];
}

}  // namespace

FarField two_phase_far_field(const TwoPhaseReservoir& res)
{
    const ResidualSaturations keep(res.swr, res.ssr);
    const Model model(res);
    FarField ff;
    ff.sw0 = initial_saturation(res);
    Local dp, ds;
    model.slopes(res.p0, ff.sw0, dp, ds);
    ff.ct = dp.m + ds.m * model.dsw_dp(res.p0, ff.sw0);
    ff.mobility = model.at(res.p0, ff.sw0).lm;
    return ff;
}

TwoPhaseReservoir twophase_radial_reservoir(double rate)
{
    TwoPhaseReservoir r;
    r.p0 = 3.0e7;
    r.h0 = 1025.7576e7;
    r.perm = 2.4e-9;
    r.phi = 0.15;
    r.rhorock = 2.65;
    r.cprock = 7.547e6;
    r.thickness = 1.0e4;
    r.rate = rate;
    r.irelp = 1;
    r.swr = 0.3;
    r.ssr = 0.05;
    return r;
}

TwoPhaseAccumulation two_phase_accumulation(const TwoPhaseReservoir& res, double p, double sw)
{
    const ResidualSaturations keep(res.swr, res.ssr);
    const Local l = Model(res).at(p, sw);
    return {l.m, l.e, l.hf};
}

double SimilaritySolution::pressure(double eta) const { return interpolate(s, p, std::log(eta)); }

double SimilaritySolution::saturation(double eta) const { return interpolate(s, sw, std::log(eta)); }

SimilaritySolution two_phase_similarity(const TwoPhaseReservoir& res, int nsteps)
{
    const ResidualSaturations keep(res.swr, res.ssr);
    const Model model(res);
    const FarField ff = two_phase_far_field(res);
    const double a = ff.ct / (4.0 * ff.mobility);
    const double dsdp = model.dsw_dp(res.p0, ff.sw0);
    const double target = res.rate / (4.0 * kPi * res.thickness);
    // From a·η = 40, where the flux is e^-40 of the well's, in to a·η = 1e-5,
    // where it is within 1e-7 of the well's; nearer the well the pressure of
    // a strong producer leaves the tables.
    const double s_far = std::log(40.0 / a), s_near = std::log(1e-5 / a);
    const double ds = (s_near - s_far) / nsteps;

    SimilaritySolution sol;
    auto integrate = [&](double amp, bool keep_nodes) {
        const double eta = std::exp(s_far);
        const double dpress = -amp / ff.mobility * expint_e1(a * eta);
        std::array<double, 3> y = {res.p0 + dpress, ff.sw0 + dsdp * dpress, amp * std::exp(-a * eta)};
        std::vector<double> ss, ps, sws, fs;
        auto store = [&](double s) {
            ss.push_back(s);
            ps.push_back(y[0]);
            sws.push_back(y[1]);
            fs.push_back(y[2]);
        };
        if (keep_nodes) {
            store(s_far);
        }
        for (int n = 0; n < nsteps; ++n) {
            const double s = s_far + n * ds;
            const auto k1 = model.rhs(s, y);
            std::array<double, 3> t;
            for (int i = 0; i < 3; ++i) t[i] = y[i] + 0.5 * ds * k1[i];
            const auto k2 = model.rhs(s + 0.5 * ds, t);
            for (int i = 0; i < 3; ++i) t[i] = y[i] + 0.5 * ds * k2[i];
            const auto k3 = model.rhs(s + 0.5 * ds, t);
            for (int i = 0; i < 3; ++i) t[i] = y[i] + ds * k3[i];
            const auto k4 = model.rhs(s + ds, t);
            for (int i = 0; i < 3; ++i) y[i] += ds / 6.0 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
            if (!(y[0] > 5e5) || !(y[1] > res.swr) || !(y[1] < 1.0 - res.ssr)) {
                throw std::runtime_error("similarity solution leaves the two-phase region or the tables");
            }
            if (keep_nodes) {
                store(s + ds);
            }
        }
        if (keep_nodes) {
            // Stored with η increasing.
            std::reverse(ss.begin(), ss.end());
            std::reverse(ps.begin(), ps.end());
            std::reverse(sws.begin(), sws.end());
            std::reverse(fs.begin(), fs.end());
            sol.s = ss;
            sol.p = ps;
            sol.sw = sws;
            sol.flux = fs;
        }
        return y[2];
    };

    // The well flux grows with the far-field amplitude, but not in
    // proportion (the saturation near the well falls as the rate grows), and
    // too large an amplitude leaves the two-phase region: bracket the
    // amplitude, then false position with the Illinois modification.
    auto excess = [&](double amp, bool& failed) {
        failed = false;
        try {
            return integrate(amp, false) - target;
        } catch (const std::runtime_error&) {
            failed = true;
            return 0.0;
        }
    };
    bool failed = false;
    double lo = 0.0, flo = -target, hi = target, fhi = excess(hi, failed);
    while (!failed && fhi < 0.0) {
        lo = hi;
        flo = fhi;
        hi *= 2.0;
        fhi = excess(hi, failed);
    }
    for (int it = 0; it < 200 && failed; ++it) {
        const double mid = 0.5 * (lo + hi);
        const double fm = excess(mid, failed);
        if (failed) {
            hi = mid;
        } else if (fm < 0.0) {
            lo = mid;
            flo = fm;
            failed = true;  // the upper end still fails
        } else {
            hi = mid;
            fhi = fm;
        }
    }
    double amp = hi, famp = fhi;
    int side = 0;
    for (int it = 0; it < 200 && std::abs(famp) > 1e-12 * target && hi - lo > 1e-15 * hi; ++it) {
        amp = (lo * fhi - hi * flo) / (fhi - flo);
        famp = excess(amp, failed);
        if (failed) {
            throw std::runtime_error("similarity solution: no far-field amplitude gives the well rate");
        }
        if (famp < 0.0) {
            lo = amp;
            flo = famp;
            fhi *= side == -1 ? 0.5 : 1.0;
            side = -1;
        } else {
            hi = amp;
            fhi = famp;
            flo *= side == 1 ? 0.5 : 1.0;
            side = 1;
        }
    }
    if (std::abs(famp) > 1e-9 * target) {
        throw std::runtime_error("similarity solution: shooting did not converge");
    }
    const double a1 = amp;
    integrate(a1, true);
    sol.sw0 = ff.sw0;
    sol.amplitude = a1;
    return sol;
}

}  // namespace vk::test
