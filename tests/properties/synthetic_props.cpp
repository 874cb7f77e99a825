/*
 * Builds tables and curves that start at zero on the generator's node layouts, for a test to fill,
 * and hands them out as a view of pointers into the SynthData, which must outlive it.
 */
#include "synthetic_props.h"

#include <utility>

namespace vk::test {

SynthTable::SynthTable(int t) : h(water::table_hnodes(t)), p(water::table_pnodes(t))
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
        // Each derivative by x brings a factor 1/scale, so the second one divides by its square.
        d2(q, k) = (2 * c2 + 6 * c3 * u) / (scale * scale);
    }
}

PropertyData SynthData::view()
{
    PropertyData d{};
    for (int t = 0; t < 4; ++t) {
        SynthTable& tb = tbl[t];
        tb.packed.resize(tb.coef.size());
        tb.patch.resize(tb.ncell());
        d.tbl[t] = pack_table(tb.h.data(), tb.p.data(), tb.coef.data(), tb.ncell(), tb.packed.data(), tb.patch.data());
    }
    // The steam curve passes no knots of its own: both saturation curves are built on the same
    // ones.
    d.sat = {satw.x.data(), satw.y.data(), satw.y2.data(), sats.y.data(), sats.y2.data()};
    d.t0 = {t0.x.data(), t0.y.data(), t0.y2.data()};
    return d;
}

}  // namespace vk::test
