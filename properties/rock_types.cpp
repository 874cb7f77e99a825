/*
 * Picks the rock type that steers re-evaluation and scales x permeability into y or z, so xperm
 * must be current first.
 */
#include "properties/rock_types.h"

#include "model/mesh.h"
#include "model/parameters.h"

namespace vk {

int first_rock_type() { return mesh.nnodelist >= 1 ? parameters.irock(mesh.nodelist(1)) : 0; }

void perm_follows_x(Array1<double>& perm, const Array1<double>& rat, int rt1)
{
    if (!rock_type_valid(rt1) || rat(rt1) == 0.0) {
        return;
    }
    for (int l = 1; l <= mesh.nnodelist; ++l) {
        const int n = mesh.nodelist(l);
        const int rt = parameters.irock(n);
        // Only rt1 is tested for a zero factor; another type's zero factor sets perm to 0.
        if (rock_type_valid(rt)) {
            perm(n) = rat(rt) * parameters.xperm(n);
        }
    }
}

}  // namespace vk
