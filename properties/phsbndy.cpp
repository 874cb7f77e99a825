/*
 * Evaluates the saturation splines at a pressure. Each evaluator finds the knot interval once,
 * through a guess from the nominal knot spacing and a search that starts there, and then reads all
 * its quantities with that one position. The knots and values come from propdata.sat at each call,
 * so a swapped view takes effect at once. A pressure out of range is reported and flagged, but the
 * evaluation still goes on.
 */
#include "properties/phsbndy.h"

#include <algorithm>

#include "model/messages.h"
#include "model/run.h"
#include "properties/cell_guess.h"
#include "properties/critical.h"
#include "properties/property_data.h"
#include "properties/spline_eval.h"
#include "properties/table_limits.h"

namespace vk {

namespace {

constexpr char kRangeMsg[] =
    "(' ***ERROR:Pressure beyond limits of cubic spline in '//' phsbnklo'/10X,'Called by PHSBNDY',I1,"
    "' P=',1P,G14.6)";

constexpr int nint = nsat_knot - 1;  // knot intervals

// Knot interval of p: first guess, then the search.
inline SplineAt locate(int caller, double p)
{
    int k;
    phsbnklo(caller, p, k);
    k = spline_search(propdata.sat.pk, nsat_knot, k, p);
    return spline_at(propdata.sat.pk, k, p);
}

// Start of the row of quantity q in a flat array of 134 knots per row; q = 4 starts at element
// 536.
inline const double* qty(const double* base, int q) { return base + q * nsat_knot; }

}  // namespace

void phsbnklo(int caller, double p, int& k)
{
    // Written as a negated range test so that a NaN is reported too. The upper end is exclusive,
    // so the critical pressure itself is out of range.
    if (!(p >= tablim::pmin && p < pcritical)) {
        msg_both(kRangeMsg, {caller, p});
        run.errflag(72) = true;
    }
    // On the nominal knot layout; clamped to the last interval, where the
    // formula of the top band points past it from 2.2055e8 on.
    if (p < 6e5) {
        k = 1;
    } else if (p < 3e6) {
        // The offsets make neighbouring bands meet: at 3e6 both 30 - 4 and 3 + 23 give 26, and at
        // 2.1e8 both 210 / 5 + 47 and 210 - 121 give 89. A change to one band or to the knots must
        // keep these joints.
        k = icut(p * 1e-5, -4, nint);
    } else if (p < 3e7) {
        k = icut(p * 1e-6, 23, nint);
    } else if (p < 2.1e8) {
        k = icut(static_cast<int>(p * 1e-6) / 5.0, 47, nint);
    } else if (p < 2.15e8) {
        k = icut(p * 1e-6, -121, nint);
    } else if (p < 2.2e8) {
        k = icut((static_cast<int>(p * 1e-5) - 2150) * 0.5, 94, nint);
    } else if (p < 2.205e8) {
        k = icut((static_cast<int>(p * 1e-4) - 22000) / 5.0, 119, nint);
    } else {
        k = icut(p * 1e-4, -21921, nint);
    }
}

void phsbndy1(double p, double& hw, double& hs)
{
    // Without this floor a low pressure, which an unconfined run may have, would raise error flag
    // 72. A NaN passes through and is still caught by the range test.
    p = std::max(p, tablim::pmin);
    const SplineAt s = locate(1, p);
    const SatLineView& v = propdata.sat;
    hw = spline_y(s, qty(v.wy, 0), qty(v.wy2, 0));
    hs = spline_y(s, qty(v.sy, 0), qty(v.sy2, 0));
}

void phsbndy2(double p, BndyState& w, BndyState& st)
{
    // There is no floor here, so a pressure below the table minimum is reported under caller
    // number 2.
    const SplineAt s = locate(2, p);
    const SatLineView& v = propdata.sat;
    for (int q = 0; q < nsat_qty; ++q) {
        w[q] = spline_y(s, qty(v.wy, q), qty(v.wy2, q));
        st[q] = spline_y(s, qty(v.sy, q), qty(v.sy2, q));
    }
}

void phsbndy2_side(double p, bool steam, BndyState& st)
{
    const SplineAt s = locate(2, p);
    const SatLineView& v = propdata.sat;
    const double* y = steam ? v.sy : v.wy;
    const double* y2 = steam ? v.sy2 : v.wy2;
    for (int q = 0; q < nsat_qty; ++q) {
        st[q] = spline_y(s, qty(y, q), qty(y2, q));
    }
}

void phsbndy3(double p, double& hw, double& hs, double& dhw_dp, double& dhs_dp, double& rhow,
              double& drhow_dp, double& visw, double& dvisw_dp, double& rhos, double& drhos_dp,
              double& viss, double& dviss_dp, double& tsat, double& dtsat_dp, double& d2tsat_dp2)
{
    // Row numbers of the quantities as laid out in property_data.h; they must follow any
    // reordering there.
    constexpr int qh = 0, qrho = 1, qt = 4, qvis = 7;
    p = std::max(p, tablim::pmin);
    const SplineAt s = locate(3, p);
    const SatLineView& v = propdata.sat;
    hw = spline_y(s, qty(v.wy, qh), qty(v.wy2, qh));
    hs = spline_y(s, qty(v.sy, qh), qty(v.sy2, qh));
    // Slope of the spline itself, hence the change along the saturation line. The stored rows of
    // partial derivatives hold those of the single-phase surfaces and would not do here.
    dhw_dp = spline_dy(s, qty(v.wy, qh), qty(v.wy2, qh));
    dhs_dp = spline_dy(s, qty(v.sy, qh), qty(v.sy2, qh));
    rhow = spline_y(s, qty(v.wy, qrho), qty(v.wy2, qrho));
    drhow_dp = spline_dy(s, qty(v.wy, qrho), qty(v.wy2, qrho));
    visw = spline_y(s, qty(v.wy, qvis), qty(v.wy2, qvis));
    dvisw_dp = spline_dy(s, qty(v.wy, qvis), qty(v.wy2, qvis));
    rhos = spline_y(s, qty(v.sy, qrho), qty(v.sy2, qrho));
    drhos_dp = spline_dy(s, qty(v.sy, qrho), qty(v.sy2, qrho));
    viss = spline_y(s, qty(v.sy, qvis), qty(v.sy2, qvis));
    dviss_dp = spline_dy(s, qty(v.sy, qvis), qty(v.sy2, qvis));
    tsat = spline_y(s, qty(v.sy, qt), qty(v.sy2, qt));
    dtsat_dp = spline_dy(s, qty(v.sy, qt), qty(v.sy2, qt));
    // The second derivative of a cubic spline is linear between knots, so the knot second
    // derivatives suffice.
    d2tsat_dp2 = spline_d2y(s, qty(v.sy2, qt));
}

}  // namespace vk
