/*
 * Adds the pore fluid of each visited cell to totals that restart from zero, choosing the totals
 * by pressure and, below critical, by `ind`.
 */
#include "equations/mass_in_place.h"

#include "model/cell_volume.h"
#include "model/parameters.h"
#include "properties/critical.h"

namespace vk {

void mass_in_place(double& steam, double& liquid, double& supercrit)
{
    steam = liquid = supercrit = 0.0;
    const Variables& v = variables;
    for_each_storage_cell([&](int n, double vol) {
        const double phi = parameters.phi(n);
        if (v.p(n) < pcritical && v.ind(n) != 5) {
            steam += v.dens(n) * vol * (1.0 - v.satw(n)) * phi;
            liquid += vol * v.denw(n) * v.satw(n) * phi;
        } else if (v.p(n) >= pcritical) {
            // Saturation is not applied here: the whole pore volume counts at denw, even where
            // `ind` is 5.
            supercrit += vol * v.denw(n) * phi;
        } else if (v.p(n) < pcritical) {
            liquid += vol * v.denw(n) * v.satw(n) * phi;  // air-water: the air carries no mass
        }
    });
}

}  // namespace vk
