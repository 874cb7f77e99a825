/*
 * Adds up face_flux over a cell's neighbours, leaving those with code -1 out of both sums and
 * count, then forms heat from its two parts.
 */
#include "equations/cell_face_flux.h"

#include "equations/face_kernel.h"
#include "model/bc.h"
#include "model/mesh.h"

namespace vk {

void cell_face_flux(double& mass, double& heat, double& adv_heat, double& cond_heat, int& faces, int i, int j, int k)
{
    mass = adv_heat = cond_heat = 0.0;
    faces = 0;
    // Room for six sides; only the first nf are read.
    CellFace f[6];
    const int nf = cell_faces(i, j, k, f);
    const int n = cell_of(i, j, k);
    for (int s = 0; s < nf; ++s) {
        if (cell_code(f[s].m) == -1) {
            continue;
        }
        FaceFlux ff;
        face_flux(n, f[s], false, ff);
        mass += ff.qm;
        adv_heat += ff.qe_adv;
        cond_heat += ff.qe_cond;
        ++faces;
    }
    heat = adv_heat + cond_heat;
}

}  // namespace vk
