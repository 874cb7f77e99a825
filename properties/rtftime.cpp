/*
 * Evaluates permeability functions at the current simulation time, held constant before the first
 * point and after the last. rtftime_update chooses the directions from the first listed cell's
 * rock type, while rtftime_eval uses each cell's own table. The x array is written first because y
 * and z may be scaled from it.
 */
#include "properties/rtftime.h"

#include "model/run.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "properties/rock_types.h"

namespace vk {

namespace {

// Value k and time k of the points of permeability q = 1, 2, 3 of rock type rt.
double val(int q, int rt, int k) { return parameters.rtfm_pts(q, rt, 2 * k - 1); }
double tim(int q, int rt, int k) { return parameters.rtfm_pts(q, rt, 2 * k); }

int option(int q, int rt) { return rock_type_valid(rt) ? parameters.rtfm_opt(q, rt) : 0; }

}  // namespace

void rtftime_eval(Array1<double>& array, int /*ncell*/, int p)
{
    // The tables hold permeabilities only, so p = 2..4 maps to rows 1..3.
    const int q = p - 1;
    const double s = run.simtime;
    for (int l = 1; l <= mesh.nnodelist; ++l) {
        const int n = mesh.nodelist(l);
        const int rt = parameters.irock(n);
        const int opt = option(q, rt);
        if (opt == 1) {
            array(n) = val(q, rt, 1);
        } else if (opt == 2) {
            const int npt = parameters.rtfm_npt(q, rt);
            if (s < tim(q, rt, 1)) {
                array(n) = val(q, rt, 1);
            } else if (s >= tim(q, rt, npt)) {
                array(n) = val(q, rt, npt);
            } else {
                for (int j = 1; j <= npt - 1; ++j) {
                    const double tj = tim(q, rt, j);
                    const double tj1 = tim(q, rt, j + 1);
                    // Times must ascend for an interval to be found; one of zero length never
                    // matches, which avoids a zero divisor.
                    if (tj <= s && s < tj1) {
                        const double vj = val(q, rt, j);
                        // With value 2 at time 10 and 6 at time 30, time 15 gives 2 + 4/20 · 5 =
                        // 3.
                        array(n) = vj + (val(q, rt, j + 1) - vj) / (tj1 - tj) * (s - tj);
                        break;
                    }
                }
            }
        }
    }
}

void rtftime_update()
{
    Parameters& r = parameters;
    const int rt1 = first_rock_type();
    const bool xfun = option(1, rt1) > 0;
    if (xfun) {
        rtftime_eval(r.xperm, mesh.nxyz, 2);
    }
    if (option(2, rt1) > 0) {
        rtftime_eval(r.yperm, mesh.nxyz, 3);
    } else if (xfun) {
        // Runs after xperm is refreshed, so y takes the new x values.
        perm_follows_x(r.yperm, r.rock_yrat, rt1);
    }
    if (option(3, rt1) > 0) {
        rtftime_eval(r.zperm, mesh.nxyz, 4);
    } else if (xfun) {
        perm_follows_x(r.zperm, r.rock_zrat, rt1);
    }
}

}  // namespace vk
