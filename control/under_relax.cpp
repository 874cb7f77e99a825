#include "control/under_relax.h"

#include <cmath>

#include "model/controls.h"
#include "model/mesh.h"
#include "model/run.h"
#include "model/variables.h"

namespace vk {

namespace {

// The correction of largest magnitude, with its sign, over the solved cells;
// among equal magnitudes the earliest cell of the list.
double largest_correction(const Array1<double>& d)
{
    double c = 0.0;
    for (int l = 1; l <= mesh.nsolve; ++l) {
        const double x = d(mesh.nodelist(l));
        if (l == 1 || std::abs(x) > std::abs(c)) {
            c = x;
        }
    }
    return c;
}

// Ratio of the new correction to the change applied in the previous
// iteration; NaN when that change was 0 (or is not a number).
double ratio(double c, double factor, double prev)
{
    const double applied = factor * prev;
    return applied != 0.0 ? c / applied : NAN;
}

// The factor f, or the one that moves the largest correction by `bound`
// exactly when f would move it further. Written so that a NaN correction
// keeps f.
double bounded(double f, double c, double bound)
{
    return std::abs(c) * f > bound ? bound / std::abs(c) : f;
}

}  // namespace

double relax_factor(double r)
{
    if (!std::isfinite(r)) {
        return 1.0;
    }
    return r >= -1.0 ? (r + 3.0) / (3.0 + std::abs(r)) : 1.0 / (2.0 * std::abs(r));
}

void under_relax()
{
    const double cp = largest_correction(variables.delp);
    const double ch = largest_correction(variables.delh);
    const double d = run.dpcorr_prev;
    const double e = run.dhcorr_prev;
    run.dpcorr_prev = cp;
    run.dhcorr_prev = ch;

    double rp = 1.0, rh = 1.0;
    if (run.itnr > 1) {
        rp = ratio(cp, run.relax_p, d);
        rh = ratio(ch, run.relax_h, e);
    }
    run.relax_p = bounded(relax_factor(rp), cp, ctl.dp_max);
    run.relax_h = bounded(relax_factor(rh), ch, ctl.dh_max / 100.0 * run.hmax_init);
}

}  // namespace vk
