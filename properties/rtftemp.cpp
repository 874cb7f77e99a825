/*
 * Evaluates tabulated temperature functions cell by cell and writes the results into the parameter
 * arrays. rtftemp_update selects the parameters to refresh from one rock type, then rtftemp_eval
 * applies each cell's own option and points. A function present only in other rock types is
 * therefore not evaluated by the update. The x permeability comes before y and z, which may be
 * scaled from it.
 */
#include "properties/rtftemp.h"

#include <cmath>

#include "model/run.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/variables.h"
#include "properties/rock_types.h"

namespace vk {

namespace {

// Value k and temperature k of the points of (p, rt).
double val(int p, int rt, int k) { return parameters.rtft_pts(p, rt, 2 * k - 1); }
// Points are stored as value, temperature pairs: point 2 occupies slots 3 and 4.
double tem(int p, int rt, int k) { return parameters.rtft_pts(p, rt, 2 * k); }

// An invalid rock type counts as option 0, which keeps it from indexing the tables.
int option(int p, int rt) { return rock_type_valid(rt) ? parameters.rtft_opt(p, rt) : 0; }

}  // namespace

void rtftemp_eval(Array1<double>& array, int p)
{
    if (p >= 2 && p <= 4 && run.qrm_on) {
        return;
    }
    for (int l = 1; l <= mesh.nnodelist; ++l) {
        const int n = mesh.nodelist(l);
        const int rt = parameters.irock(n);
        const int opt = option(p, rt);
        if (opt < 1 || opt > 4) {
            continue;
        }
        const int npt = parameters.rtft_npt(p, rt);
        const double t = variables.t(n);
        if (opt == 1) {
            array(n) = val(p, rt, 1);
        } else if (opt == 2) {
            // Thresholds T1 .. T(n-1) between the values V1 .. Vn.
            double v = val(p, rt, npt);
            // The first threshold above t wins, so a cell exactly on a threshold takes the next
            // value. With values 5, 7, 9 and thresholds 100, 200, t = 100 gives 7. The last
            // point's temperature is not read.
            for (int k = 1; k <= npt - 1; ++k) {
                if (t < tem(p, rt, k)) {
                    v = val(p, rt, k);
                    break;
                }
            }
            array(n) = v;
        } else if (t < tem(p, rt, 1)) {
            array(n) = val(p, rt, 1);
        } else if (t >= tem(p, rt, npt)) {
            array(n) = val(p, rt, npt);
        } else {
            for (int j = 1; j <= npt - 1; ++j) {
                const double tj = tem(p, rt, j);
                const double tj1 = tem(p, rt, j + 1);
                // The half-open test gives a shared knot to the upper interval and skips intervals
                // of zero width, so tj1 - tj is not zero below.
                if (tj <= t && t < tj1) {
                    const double vj = val(p, rt, j);
                    const double vj1 = val(p, rt, j + 1);
                    if (opt == 3) {
                        // Interpolates the logarithm, so both values must be positive: halfway
                        // between 1e-12 and 1e-10 gives 1e-11.
                        const double lv = std::log10(vj) + (t - tj) * (std::log10(vj1) - std::log10(vj)) / (tj1 - tj);
                        array(n) = std::pow(10.0, lv);
                    } else {
                        array(n) = vj + (vj1 - vj) / (tj1 - tj) * (t - tj);
                    }
                    break;
                }
            }
        }
    }
}

void rtftemp_update()
{
    Parameters& r = parameters;
    const int rt1 = first_rock_type();
    if (option(1, rt1) > 0) {
        rtftemp_eval(r.phi, 1);
    }
    if (option(2, rt1) > 0) {
        rtftemp_eval(r.xperm, 2);
    }
    if (option(3, rt1) > 0) {
        // Scaling from x is the fallback only; a y function of its own takes precedence.
        rtftemp_eval(r.yperm, 3);
    } else if (option(2, rt1) > 0) {
        perm_follows_x(r.yperm, r.rock_yrat, rt1);
    }
    if (option(4, rt1) > 0) {
        rtftemp_eval(r.zperm, 4);
    } else if (option(2, rt1) > 0) {
        perm_follows_x(r.zperm, r.rock_zrat, rt1);
    }
    if (option(5, rt1) > 0) {
        rtftemp_eval(r.thcond, 5);
    }
    if (option(6, rt1) > 0) {
        rtftemp_eval(r.cprock, 6);
    }
    if (option(7, rt1) > 0) {
        rtftemp_eval(r.rhorock, 7);
    }
    if (option(8, rt1) > 0) {
        rtftemp_eval(r.beta, 8);
    }
}

}  // namespace vk
