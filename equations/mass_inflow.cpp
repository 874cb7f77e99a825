#include "equations/mass_inflow.h"

#include "equations/face_kernel.h"
#include "model/bc.h"
#include "model/mesh.h"

namespace vk {

namespace {

// The net inflow, with its slopes by the cell's own pressure and enthalpy
// added to `d` when given.
double inflow(int i, int j, int k, bool skip_inactive, FaceFlux* d = nullptr)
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
        face_flux(n, f[s], d != nullptr, ff);
        q += ff.qm;
        if (d != nullptr) {
            d->dqm_dpn += ff.dqm_dpn;
            d->dqm_dhn += ff.dqm_dhn;
        }
    }
    return q;
}

}  // namespace

void mass_inflow(double& q, int i, int j, int k) { q = inflow(i, j, k, false); }

void mass_inflow_active(double& q, int i, int j, int k) { q = inflow(i, j, k, true); }

void mass_inflow_slopes(double& dq_dp, double& dq_dh, int i, int j, int k, bool active)
{
    FaceFlux d;
    inflow(i, j, k, active, &d);
    dq_dp = d.dqm_dpn;
    dq_dh = d.dqm_dhn;
}

}  // namespace vk
