#include "control/calc_residuals.h"

#include <cmath>

#include "equations/cell_net_flux.h"
#include "equations/cell_rows.h"
#include "model/bc.h"
#include "model/controls.h"
#include "model/fdeq.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/run.h"
#include "model/variables.h"

namespace vk {

namespace {

// Bulk volume of the residuals: in cylindrical runs with pi to eight digits
// (not the storage terms' value).
double residual_volume(int i, int j, int k)
{
    constexpr double pi = 3.1415927;
    if (ctl.cylind) {
        return mesh.dz(k) * pi * (variables.xface(i + 1) - variables.xface(i));
    }
    return mesh.dy(j) * mesh.dz(k) * mesh.dx(i);
}

// Whether residual r replaces the largest one held: strictly larger in
// magnitude, or a NaN, which must not hide behind finite values and let the
// iteration pass as converged.
bool replaces(double r, double held)
{
    return std::abs(r) > std::abs(held) || (std::isnan(r) && !std::isnan(held));
}

}  // namespace

void calc_residuals()
{
    run.resm_max = 0.0;
    run.rese_max = 0.0;
    fdeq.resmass.fill(0.0);
    fdeq.resenergy.fill(0.0);
    for (int n = 1; n <= mesh.nxyz; ++n) {
        const int code = cell_code(n);
        if (code == -1 || code == 11) {
            continue;  // no balance solved
        }
        int i, j, k;
        n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
        // Each balance as its row of the Newton system states it, net gain
        // positive: a cell held at its pressure (code 10, or seeping) has a
        // unit mass row but an energy row with the boundary supply's heat,
        // which must converge like any other.
        FaceSums s;
        cell_net_flux(s.qm, s.qe, i, j, k);
        CellRows r;
        cell_rows(n, i, j, k, row_rule(n), s, r);
        const double vol = residual_volume(i, j, k);
        const double rm = r.mass_unit ? 0.0 : -r.rm / vol;
        const double re = -r.re / vol;
        fdeq.resmass(n) = rm;
        fdeq.resenergy(n) = re;
        if (replaces(rm, run.resm_max)) {
            run.resm_max = rm;
            run.resm_i = i;
            run.resm_j = j;
            run.resm_k = k;
        }
        if (replaces(re, run.rese_max)) {
            run.rese_max = re;
            run.rese_i = i;
            run.rese_j = j;
            run.rese_k = k;
        }
    }
}

}  // namespace vk
