/*
 * Turns the current state of each storage cell into the fluid mass and the fluid-plus-rock energy
 * it holds, after clearing both arrays.
 */
#include "equations/storage_terms.h"

#include "model/cell_volume.h"
#include "model/parameters.h"
#include "properties/phsbndy.h"

namespace vk {

void storage_terms()
{
    Variables& v = variables;
    v.mass.fill(0.0);
    v.energy.fill(0.0);
    for_each_storage_cell([&](int n, double vol) {
        const double sw = v.satw(n);
        const double phi = parameters.phi(n);
        // Air carries no mass: an air-water cell stores only its water.
        const double rhof = v.ind(n) == 5 ? v.denw(n) * sw : v.denw(n) * sw + (1.0 - sw) * v.dens(n);
        const double rock = v.hrock(n) * parameters.rhorock(n) * (1.0 - phi);
        v.mass(n) = vol * rhof * phi;
        // Water and steam differ in enthalpy, so each is weighted by its own mass, with both
        // enthalpies taken at the cell's pressure; otherwise one enthalpy serves all the fluid.
        if (v.ind(n) == 2) {
            double hw, hs;
            phsbndy1(v.p(n), hw, hs);
            v.energy(n) = vol * ((hw * sw * v.denw(n) + (1.0 - sw) * hs * v.dens(n)) * phi + rock);
        } else {
            v.energy(n) = vol * (rhof * v.h(n) * phi + rock);
        }
    });
}

}  // namespace vk
