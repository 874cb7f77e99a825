#include "control/calc_residuals.h"

#include <cmath>

#include "control/cell_state.h"
#include "equations/cell_net_flux.h"
#include "model/controls.h"
#include "model/fdeq.h"
#include "model/helpers.h"
#include "model/run.h"
#include "model/source.h"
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
    const Variables& v = variables;
    run.resm_max = 0.0;
    run.rese_max = 0.0;
    fdeq.resmass.fill(0.0);
    fdeq.resenergy.fill(0.0);
    for (int n = 1; n <= mesh.nxyz; ++n) {
        if (unmeasured_cell(n)) {
            continue;
        }
        int i, j, k;
        n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
        double qm, qe;
        cell_net_flux(qm, qe, i, j, k);
        const double vol = residual_volume(i, j, k);
        const double rm = cell_code(n) == 10 ? 0.0
                                             : (qm - (v.mass(n) - v.mass_n(n)) / run.delt + source.qmsrc(n)) / vol;
        const double re = (qe - (v.energy(n) - v.energy_n(n)) / run.delt + source.qhsrc(n)) / vol;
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
