/*
 * Allocates the cell state, printout, face-flux and grid arrays in one chain sized from the mesh,
 * whose dimensions must therefore be set first. After a successful real allocation it marks the
 * lookup column of every cell as empty.
 */
#include "model/variables.h"

#include <limits>

#include "model/alloc_steps.h"
#include "model/mesh.h"

namespace vk {

Variables variables;

namespace {
// Six velocity arrays plus six mass-flux arrays, one maximum for each, whatever the grid size.
constexpr int nvelmax = 12;
}

void alloc_variables(int& status)
{
    const Mesh& m = mesh;
    const int n = m.nxyz;
    Variables& v = variables;
    AllocSteps a;
    // ind first: the release of all arrays tests it to find the module.
    a.zeroed(v.ind, n).zeroed(v.p, n).zeroed(v.h, n).zeroed(v.p_n, n).zeroed(v.h_n, n);
    a.zeroed(v.ind_n, n).zeroed(v.p_nr, n).zeroed(v.h_nr, n).zeroed(v.ind_nr, n).zeroed(v.ncross, n);
    a.zeroed(v.delp, n).zeroed(v.delh, n).zeroed(v.t, n).zeroed(v.satw, n).zeroed(v.satw_n, n);
    a.zeroed(v.denw, n).zeroed(v.dens, n).zeroed(v.visw, n).zeroed(v.viss, n).zeroed(v.hrock, n);
    a.zeroed(v.mass, n).zeroed(v.energy, n).zeroed(v.mass_n, n).zeroed(v.energy_n, n);
    a.zeroed(v.mass_nm1, n).zeroed(v.energy_nm1, n);

    a.zeroed(v.pchange, n).zeroed(v.potw, n).zeroed(v.pots, n).zeroed(v.headw, n).zeroed(v.heads, n);
    a.zeroed(v.wtable, n).zeroed(v.nusselt, n).zeroed(v.peclet, n);
    a.zeroed(v.vxw, n).zeroed(v.vxs, n).zeroed(v.vyw, n).zeroed(v.vys, n).zeroed(v.vzw, n).zeroed(v.vzs, n);
    a.zeroed(v.mfxw, n).zeroed(v.mfxs, n).zeroed(v.mfyw, n).zeroed(v.mfys, n);
    a.zeroed(v.mfzw, n).zeroed(v.mfzs, n).zeroed(v.velmax, nvelmax);
    a.zeroed(v.darcyw_x, m.nx1yz).zeroed(v.darcys_x, m.nx1yz);
    a.zeroed(v.darcyw_y, m.nxy1z).zeroed(v.darcys_y, m.nxy1z);
    a.zeroed(v.darcyw_z, m.nxyz1).zeroed(v.darcys_z, m.nxyz1);

    a.zeroed(v.x, m.nx).zeroed(v.y, m.ny).zeroed(v.z, m.nz);
    // A row of nx cells has nx + 1 boundaries, while nz layers have nz - 1 centre distances: nz =
    // 5 gives 4.
    a.zeroed(v.xface, m.nx + 1).zeroed(v.dzc, m.nz - 1);
    // zsurf is not cleared here, so it must be filled before it is read.
    a.zeroed(v.ktop, m.nxy).zeroed(v.ztopnode, m.nxy).keep(v.zsurf, m.nxy);
    a.keep(v.lookup, 9, n);
    status = a.finish();
    if (status == 0 && v.lookup.allocated()) {  // not allocated while only counted
        for (int c = 1; c <= n; ++c) {
            // NaN compares unequal to every number, so no pressure can match this entry; rows 2 to
            // 9 are left unset and mean nothing while row 1 is NaN.
            v.lookup(1, c) = std::numeric_limits<double>::quiet_NaN();  // no lookup kept
        }
    }
}

}  // namespace vk
