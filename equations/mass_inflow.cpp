#include "equations/mass_inflow.h"

#include "equations/face_kernel.h"
#include "model/bc.h"
#include "model/mesh.h"

namespace vk {

namespace {

double inflow(int i, int j, int k, bool skip_inactive)
{
    CellFace f[6];
    const int nf = cell_faces(i, j, k, f);
    const int n = cell_of(i, j, k);
    double q = 0.0;
    for (int s = 0; s < nf; ++s) {
        if (skip_inactive && cell_code(f[s].m) == -1) {
            continue;
        }
        FaceFlux ff;
        face_flux(n, f[s], false, ff);
        q += ff.qm;
    }
    return q;
}

}  // namespace

void mass_inflow(double& q, int i, int j, int k) { q = inflow(i, j, k, false); }

void mass_inflow_active(double& q, int i, int j, int k) { q = inflow(i, j, k, true); }

}  // namespace vk
