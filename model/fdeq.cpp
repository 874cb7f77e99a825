/*
 * Holds the shared Fdeq and gives its arrays their lengths from the counts in mesh. Those counts
 * are zero until alloc_mesh derives them, so alloc_mesh has to run first. module_bytes calls the
 * same routine in counting mode, which keeps its memory figure in step with the arrays listed
 * here.
 */
#include "model/fdeq.h"

#include "model/alloc_steps.h"
#include "model/mesh.h"

namespace vk {

Fdeq fdeq;

void alloc_fdeq(int& status)
{
    const Mesh& m = mesh;
    Fdeq& f = fdeq;
    // One AllocSteps object carries all the requests, so the caller gets a single status after the
    // last of them.
    AllocSteps a;
    a.zeroed(f.destor_dp, m.nxyz).zeroed(f.destor_dh, m.nxyz).zeroed(f.dmstor_dp, m.nxyz);
    a.zeroed(f.dmstor_dh, m.nxyz).zeroed(f.dkrhs_dh, m.nxyz).zeroed(f.dkrhs_dp, m.nxyz);
    a.zeroed(f.dkrhw_dh, m.nxyz).zeroed(f.dkrhw_dp, m.nxyz).zeroed(f.dqhsrc_dh, m.nxyz);
    a.zeroed(f.dqhsrc_dp, m.nxyz).zeroed(f.dt_dh, m.nxyz).zeroed(f.dt_dp, m.nxyz);
    a.zeroed(f.dkrs_dh, m.nxyz).zeroed(f.dkrs_dp, m.nxyz).zeroed(f.dkrw_dh, m.nxyz);
    a.zeroed(f.dkrw_dp, m.nxyz);
    // Face arrays are longer than cell arrays by one layer in their own direction: with nx = 3, ny
    // = 2 and nz = 4 there are 24 cells, but 32 x-faces, 36 y-faces and 30 z-faces.
    a.zeroed(f.dmobs_dh_x, m.nx1yz).zeroed(f.dmobs_dp_x, m.nx1yz).zeroed(f.dmobw_dh_x, m.nx1yz);
    a.zeroed(f.dmobw_dp_x, m.nx1yz).zeroed(f.dmobs_dh_y, m.nxy1z).zeroed(f.dmobs_dp_y, m.nxy1z);
    a.zeroed(f.dmobw_dh_y, m.nxy1z).zeroed(f.dmobw_dp_y, m.nxy1z).zeroed(f.dmobs_dh_z, m.nxyz1);
    a.zeroed(f.dmobs_dp_z, m.nxyz1).zeroed(f.dmobw_dh_z, m.nxyz1).zeroed(f.dmobw_dp_z, m.nxyz1);
    a.zeroed(f.dgmobs_dh_z, m.nxyz1).zeroed(f.dgmobs_dp_z, m.nxyz1).zeroed(f.dgmobw_dh_z, m.nxyz1);
    a.zeroed(f.dgmobw_dp_z, m.nxyz1);
    a.zeroed(f.resenergy, m.nxyz).zeroed(f.resmass, m.nxyz).zeroed(f.krhs, m.nxyz);
    a.zeroed(f.krhw, m.nxyz);
    a.zeroed(f.trans_x, m.nx1yz).zeroed(f.tcond_x, m.nx1yz).zeroed(f.trans_y, m.nxy1z);
    a.zeroed(f.tcond_y, m.nxy1z).zeroed(f.trans_z, m.nxyz1).zeroed(f.tcond_z, m.nxyz1);
    a.zeroed(f.wts_x, m.nx1yz).zeroed(f.wts_y, m.nxy1z).zeroed(f.wts_z, m.nxyz1);
    a.zeroed(f.wtw_x, m.nx1yz).zeroed(f.wtw_y, m.nxy1z).zeroed(f.wtw_z, m.nxyz1);
    a.zeroed(f.mobs_x, m.nx1yz).zeroed(f.mobw_x, m.nx1yz).zeroed(f.viss_x, m.nx1yz);
    a.zeroed(f.visw_x, m.nx1yz).zeroed(f.dens_x, m.nx1yz).zeroed(f.denw_x, m.nx1yz);
    a.zeroed(f.mobs_y, m.nxy1z).zeroed(f.mobw_y, m.nxy1z).zeroed(f.viss_y, m.nxy1z);
    a.zeroed(f.visw_y, m.nxy1z).zeroed(f.dens_y, m.nxy1z).zeroed(f.denw_y, m.nxy1z);
    a.zeroed(f.gmobs_z, m.nxyz1).zeroed(f.gmobw_z, m.nxyz1).zeroed(f.mobs_z, m.nxyz1);
    a.zeroed(f.mobw_z, m.nxyz1).zeroed(f.viss_z, m.nxyz1).zeroed(f.visw_z, m.nxyz1);
    a.zeroed(f.dens_z, m.nxyz1).zeroed(f.denw_z, m.nxyz1);
    status = a.finish();
}

}  // namespace vk
