/*
 * Walks the cells once and turns pressure, density and saturation into a potential (density times
 * gravity times elevation, plus pressure) and a head for each phase present. Other cells keep
 * zero.
 */
#include "output/potentials_heads.h"

#include "model/controls.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/variables.h"

namespace vk {

namespace {

// Heads take the standard gravity whatever the run's own value.
constexpr double kStandardGravity = 980.665;

}  // namespace

void potentials_heads()
{
    Variables& v = variables;
    for (int n = 1; n <= mesh.nxyz; ++n) {
        int i, j, k;
        n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
        // Cleared first, so skipped cells and absent phases keep no values of an earlier call.
        v.potw(n) = v.pots(n) = v.headw(n) = v.heads(n) = 0.0;
        if (mesh.nodeseq(i + mesh.nx * (k - 1), j) == 0) {
            continue;
        }
        const double p = v.p(n);
        const double z = v.z(k);
        if (v.satw(n) > 0.0) {
            v.potw(n) = ctl.grav * v.denw(n) * z + p;
            // A phase state without density has no head.
            if (v.denw(n) > 0.0) {
                // With p - patm = 980665, density 1 and z = 100 the head is 1000 + 100 = 1100.
                v.headw(n) = (p - ctl.patm) / (v.denw(n) * kStandardGravity) + z;
            }
        }
        if (v.ind(n) != 5 && v.satw(n) < 1.0) {
            v.pots(n) = ctl.grav * v.dens(n) * z + p;
            if (v.dens(n) > 0.0) {
                v.heads(n) = (p - ctl.patm) / (v.dens(n) * kStandardGravity) + z;
            }
        }
    }
}

}  // namespace vk
