/*
 * Integrates the specific heat of the rock from absolute zero to the cell temperature, and gives
 * the slope of the specific heat with temperature alongside. For each listed cell the update picks
 * the step integral, the linear integral or the constant product, and writes the result into the
 * shared variables and parameters. The cell temperatures must be current before it runs.
 */
#include "properties/hrock_update.h"

#include "model/mesh.h"
#include "model/parameters.h"
#include "model/variables.h"
#include "properties/kelvin.h"
#include "properties/rock_types.h"

namespace vk {

namespace {

constexpr int kSpec = 6;  // rock parameter index of the specific heat

// Values and temperatures alternate in one list, value first: V1, T1, V2, T2 stand at positions 1,
// 2, 3, 4.
double val(int rt, int k) { return parameters.rtft_pts(kSpec, rt, 2 * k - 1); }
double tem(int rt, int k) { return parameters.rtft_pts(kSpec, rt, 2 * k); }

// Integral of the step function V1 | T1 | V2 | ... | T(n-1) | Vn, from
// absolute zero (V1 below T1) to t.
double step_enthalpy(int rt, int npt, double t)
{
    const double t1 = tem(rt, 1);
    if (t < t1) {
        return (t + kelvin_0c) * val(rt, 1);
    }
    double hr = (t1 + kelvin_0c) * val(rt, 1);
    for (int k = 1; k <= npt - 1; ++k) {
        // The last value has no upper temperature, so this test must come first: it keeps T(npt),
        // which the step list does not have, from being read. With V1 = 1e7, T1 = 100, V2 = 2e7
        // and t = 150 the sum is 373.15 * 1e7 + 50 * 2e7 = 4.7315e9.
        const bool last = k == npt - 1;
        if (last || t < tem(rt, k + 1)) {
            return hr + (t - tem(rt, k)) * val(rt, k + 1);
        }
        hr += (tem(rt, k + 1) - tem(rt, k)) * val(rt, k + 1);
    }
    return hr;
}

// Integral of the piecewise-linear specific heat through (V1, T1) .. (Vn, Tn),
// constant beyond its ends, and the slope at t.
void linear_enthalpy(int rt, int npt, double t, double& hr, double& slope)
{
    slope = 0.0;
    const double t1 = tem(rt, 1);
    if (t < t1) {
        hr = (t + kelvin_0c) * val(rt, 1);
        return;
    }
    hr = (t1 + kelvin_0c) * val(rt, 1);
    for (int j = 1; j <= npt - 1; ++j) {
        const double tj = tem(rt, j);
        const double tj1 = tem(rt, j + 1);
        const double vj = val(rt, j);
        const double f = (val(rt, j + 1) - vj) / (tj1 - tj);
        const double upper = t < tj1 ? t : tj1;
        // Exact integral of vj + f * (T - tj) from tj to upper. Through (1e7, 0) and (2e7, 100) at
        // t = 50, f is 1e5 and the segment adds 5e8 + 1.25e8.
        hr += (upper - tj) * (vj - tj * f) + 0.5 * f * (upper * upper - tj * tj);
        if (t < tj1) {
            slope = f;
            return;
        }
    }
    hr += (t - tem(rt, npt)) * val(rt, npt);
}

}  // namespace

void hrock_update()
{
    const int rt1 = first_rock_type();
    const bool spec_fun = rock_type_valid(rt1) && parameters.rtft_opt(kSpec, rt1) != 0;
    for (int l = 1; l <= mesh.nnodelist; ++l) {
        const int n = mesh.nodelist(l);
        const int rt = parameters.irock(n);
        const double t = variables.t(n);
        // A cell without a valid rock type counts as option 1 and so takes the constant specific
        // heat below.
        const int m = rock_type_valid(rt) ? parameters.rtft_opt(kSpec, rt) : 1;
        if (spec_fun && m != 1) {
            const int npt = parameters.rtft_npt(kSpec, rt);
            if (m == 2) {
                variables.hrock(n) = step_enthalpy(rt, npt, t);
                parameters.dcprock_dt(n) = 0.0;
            } else if (m == 4) {
                linear_enthalpy(rt, npt, t, variables.hrock(n), parameters.dcprock_dt(n));
            }
            continue;
        }
        variables.hrock(n) = (t + kelvin_0c) * parameters.cprock(n);
        parameters.dcprock_dt(n) = 0.0;
    }
}

}  // namespace vk
