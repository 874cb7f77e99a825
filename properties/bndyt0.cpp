/*
 * Checks the pressure, guesses its knot interval from log10 P, has spline_search start from that
 * guess and reads three splines at the one interval found.
 */
#include "properties/bndyt0.h"

#include <cmath>

#include "model/messages.h"
#include "model/run.h"
#include "properties/cell_guess.h"
#include "properties/property_data.h"
#include "properties/spline_eval.h"
#include "properties/table_limits.h"

namespace vk {

namespace {
constexpr char kRangeMsg[] = "(' **** ERROR:Pressure beyond limits of cubic spline in bndyT0'/10X,'P= ',1P,G13.6)";
}

void bndyt0(double p, double& h, double& rho, double& t, double& vis)
{
    // The negated range also refuses a NaN pressure.
    if (!(p >= tablim::ptable4 && p <= tablim::pmax)) {
        msg_both(kRangeMsg, {p});
        run.errflag(70) = true;
        return;
    }
    constexpr int nint = nt0_knot - 1;
    // First guess on the knot layout: steps of 0.02, 0.01, 0.005 in log10 P.
    const double l = std::log10(p);
    int k;
    // Neighbouring formulas agree where they meet: at l = 9.84 both 100 * l - 910 and 50 * l - 418
    // give 74, and at 9.9 both sides give 80.
    if (l >= 9.84 && l < 9.9) {
        k = icut(100 * l, -910, nint);
    } else if (l >= 9.9 && l < 10) {
        k = icut(200 * l, -1900, nint);
    } else if (l >= 10) {
        k = nint;
    } else {
        k = icut(50 * l, -418, nint);
    }
    const T0LineView& v = propdata.t0;
    k = spline_search(v.pz, nt0_knot, k, p);
    const SplineAt s = spline_at(v.pz, k, p);
    h = spline_y(s, v.y, v.y2);
    // v.y and v.y2 hold enthalpy, density and viscosity end to end, nt0_knot values each.
    rho = spline_y(s, v.y + nt0_knot, v.y2 + nt0_knot);
    vis = spline_y(s, v.y + 2 * nt0_knot, v.y2 + 2 * nt0_knot);
    t = 0.0;
}

}  // namespace vk
