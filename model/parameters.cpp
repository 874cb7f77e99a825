/*
 * Sizes the per-cell rock arrays from the mesh, so mesh.nxyz must be set before the call, and then
 * clears the rock-type tables, whose size does not depend on the grid.
 */
#include "model/parameters.h"

#include "model/alloc_steps.h"
#include "model/mesh.h"

namespace vk {

Parameters parameters;

void alloc_parameters(int& status)
{
    const int n = mesh.nxyz;
    Parameters& r = parameters;
    AllocSteps a;
    a.zeroed(r.krs, n).zeroed(r.krw, n).zeroed(r.phi, n);
    a.zeroed(r.thcond, n).zeroed(r.thcond_y, n).zeroed(r.thcond_z, n);
    a.zeroed(r.xperm, n).zeroed(r.yperm, n).zeroed(r.zperm, n).zeroed(r.xperm_n, n);
    a.zeroed(r.beta, n).zeroed(r.rhorock, n).zeroed(r.cprock, n).zeroed(r.dcprock_dt, n);
    a.zeroed(r.irock, n);
    // One status answers for the whole chain of requests; when it is nonzero the tables below keep
    // their earlier contents.
    status = a.finish();
    // The fixed tables are cleared only on a real allocation, not while the
    // modules' memory is counted.
    if (status != 0 || AllocSteps::counting != nullptr) {
        return;
    }
    r.rock_used.fill(false);
    r.rock_list.fill(0);
    r.rock_val.fill(0.0);
    r.rock_yrat.fill(0.0);
    r.rock_zrat.fill(0.0);
    r.rtft_opt.fill(0);
    r.rtft_npt.fill(0);
    r.rtft_pts.fill(0.0);
    r.rtfm_opt.fill(0);
    r.rtfm_npt.fill(0);
    r.rtfm_pts.fill(0.0);
}

}  // namespace vk
