#include "synthetic_props.h"

#include <cmath>

namespace vk::test {

namespace {

void steps(std::vector<double>& v, double from, double to, double step)
{
    const int n = static_cast<int>(std::lround((to - from) / step));
    for (int i = 0; i <= n; ++i) {
        v.push_back(from + i * step);
    }
}

}  // namespace

std::vector<double> table_hnodes(int t)
{
    std::vector<double> v;
    switch (t) {
    case 1:
        v.push_back(1e7);
        steps(v, 5e8, 1.6e10, 5e8);
        break;
    case 2:
        steps(v, 1.6e10, 2.05e10, 5e8);
        for (double h : {2.06e10, 2.07e10, 2.08e10, 2.086e10, 2.09e10, 2.1e10, 2.11e10}) {
            v.push_back(h);
        }
        steps(v, 2.15e10, 2.6e10, 5e8);
        break;
    case 3:
        steps(v, 2.6e10, 3e10, 5e8);
        steps(v, 3.2e10, 4e10, 2e9);
        for (double h : {4.4e10, 4.8e10, 5.2e10}) {
            v.push_back(h);
        }
        break;
    default:
        steps(v, 5e8, 1e10, 5e8);
        steps(v, 1.2e10, 4e10, 2e9);
        for (double h : {4.4e10, 4.8e10, 5.2e10}) {
            v.push_back(h);
        }
        break;
    }
    return v;
}

std::vector<double> table_pnodes(int t)
{
    std::vector<double> v;
    switch (t) {
    case 1:
        for (double p : {5e5, 6e5, 9e5, 1.4e6, 2e6, 3e6}) {
            v.push_back(p);
        }
        steps(v, 4e6, 1.8e7, 2e6);
        steps(v, 2e7, 7.5e7, 5e6);
        steps(v, 8e7, 2.4e8, 1e7);
        break;
    case 2:
        steps(v, 1.5e8, 2.1e8, 5e6);
        steps(v, 2.11e8, 2.2e8, 1e6);
        steps(v, 2.201e8, 2.205e8, 1e5);
        v.push_back(2.2055e8);
        steps(v, 2.206e8, 2.21e8, 1e5);
        steps(v, 2.22e8, 2.3e8, 1e6);
        v.push_back(2.35e8);
        v.push_back(2.4e8);
        break;
    case 3:
        for (double p : {5e5, 1e6, 3e6, 5e6}) {
            v.push_back(p);
        }
        steps(v, 1e7, 1e8, 5e6);
        steps(v, 1.1e8, 2.4e8, 1e7);
        break;
    default:
        v.push_back(2.4e8);
        for (int k = 2; k <= 34; ++k) {
            v.push_back(std::pow(10.0, 8.40 + 0.05 * (k - 2)));
        }
        break;
    }
    return v;
}

std::vector<double> sat_knots_nominal()
{
    std::vector<double> v;
    steps(v, 5e5, 3e6, 1e5);
    steps(v, 4e6, 3e7, 1e6);
    steps(v, 3.5e7, 2.1e8, 5e6);
    steps(v, 2.11e8, 2.15e8, 1e6);
    steps(v, 2.152e8, 2.2e8, 2e5);
    for (int k = 1; k <= 10; ++k) {
        v.push_back(2.2e8 + 4.9e4 * k);  // the last at 2.2049e8
    }
    for (double p : {2.2050e8, 2.2051e8, 2.2052e8, 2.2053e8, 2.2055e8}) {
        v.push_back(p);
    }
    return v;
}

std::vector<double> t0_knots()
{
    std::vector<double> v{2.4e8};
    for (int k = 2; k <= 73; ++k) {
        v.push_back(std::round(std::pow(10.0, 8.40 + 0.02 * (k - 2))));
    }
    for (int k = 74; k <= 79; ++k) {
        v.push_back(std::round(std::pow(10.0, 9.84 + 0.01 * (k - 74))));
    }
    for (int k = 80; k <= 100; ++k) {
        v.push_back(std::round(std::pow(10.0, 9.90 + 0.005 * (k - 80))));
    }
    return v;
}

SynthTable::SynthTable(int t) : h(table_hnodes(t)), p(table_pnodes(t))
{
    nh = static_cast<int>(h.size());
    np = static_cast<int>(p.size());
    coef.assign(48 * ncell(), 0.0);
}

void SynthTable::clear_cell(int g, int v)
{
    for (int n = 0; n < 48; ++n) {
        coef[n * ncell() + (g - 1) + (nh - 1) * (v - 1)] = 0.0;
    }
}

SynthCurve::SynthCurve(std::vector<double> knots, int nqty) : x(std::move(knots)), nq(nqty)
{
    y.assign(nq * x.size(), 0.0);
    y2.assign(nq * x.size(), 0.0);
}

void SynthCurve::set_cubic(int q, double c0, double c1, double c2, double c3, double scale)
{
    for (int k = 1; k <= static_cast<int>(x.size()); ++k) {
        const double u = x[k - 1] / scale;
        val(q, k) = c0 + u * (c1 + u * (c2 + u * c3));
        d2(q, k) = (2 * c2 + 6 * c3 * u) / (scale * scale);
    }
}

PropertyData SynthData::view()
{
    PropertyData d{};
    for (int t = 0; t < 4; ++t) {
        SynthTable& tb = tbl[t];
        tb.packed.resize(tb.coef.size());
        d.tbl[t] = pack_table(tb.h.data(), tb.p.data(), tb.coef.data(), tb.ncell(), tb.packed.data());
    }
    d.sat = {satw.x.data(), satw.y.data(), satw.y2.data(), sats.y.data(), sats.y2.data()};
    d.t0 = {t0.x.data(), t0.y.data(), t0.y2.data()};
    return d;
}

}  // namespace vk::test
