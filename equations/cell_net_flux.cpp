#include "equations/cell_net_flux.h"

#include "equations/cell_face_flux.h"

namespace vk {

// The same face rule as the boundary-flow printouts: one sum over the face
// kernel serves both.
void cell_net_flux(double& fm, double& fe, int i, int j, int k)
{
    double adv = 0.0, cond = 0.0;
    int faces = 0;
    cell_face_flux(fm, fe, adv, cond, faces, i, j, k);
}

}  // namespace vk
