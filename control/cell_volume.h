// Bulk volume of a cell as the storage terms and the fluid in place take it.
#pragma once

#include "input/definition/controls.h"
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

}  // namespace vk
