// Bulk volume of a cell as the storage terms and the fluid in place take it,
// and the walk over the cells that store fluid.
#pragma once

#include "model/controls.h"
#include "model/bc.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/variables.h"

namespace vk {

// dx·dy·dz, or in cylindrical runs the ring between the two face radii
// (xface holds their squares) times dz.
inline double storage_volume(int i, int j, int k)
{
    constexpr double pi = 3.1415926535898;
    if (ctl.cylind) {
        return mesh.dz(k) * pi * (variables.xface(i + 1) - variables.xface(i));
    }
    return mesh.dy(j) * mesh.dz(k) * mesh.dx(i);
}

// Horizontal area of column (i, j): dx·dy, or in cylindrical runs the ring
// between the two face radii.
inline double column_area(int i, int j)
{
    constexpr double pi = 3.1415926535898;
    if (ctl.cylind) {
        return pi * (variables.xface(i + 1) - variables.xface(i));
    }
    return mesh.dx(i) * mesh.dy(j);
}

// Calls f(n, volume) for every cell that is not inactive, in cell order.
template <class F>
void for_each_storage_cell(F&& f)
{
    for (int n = 1; n <= mesh.nxyz; ++n) {
        int i, j, k;
        n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
        if (bc.ibc(i + mesh.nx * (k - 1), j) == -1) {
            continue;
        }
        f(n, storage_volume(i, j, k));
    }
}

}  // namespace vk
