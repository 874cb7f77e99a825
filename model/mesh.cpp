#include "model/mesh.h"

#include "model/alloc_steps.h"
#include "model/grid_size.h"

namespace vk {

Mesh mesh;

namespace {
constexpr int status_bad_grid = 6;  // beside the statuses of the arrays themselves (2 to 5)
}

void alloc_mesh(int& status)
{
    Mesh& m = mesh;
    // The counts are products in 32 bits; a grid whose counts do not fit is
    // refused before anything is set.
    if (grid_size_error(m.nx, m.ny, m.nz) != 0) {
        status = status_bad_grid;
        return;
    }
    m.nxz = m.nx * m.nz;
    m.nx1z = (m.nx + 1) * m.nz;
    m.nx1yz = (m.nx + 1) * m.nz * m.ny;
    m.nxy = m.nx * m.ny;
    m.nxyz = m.nx * m.nz * m.ny;
    m.nxy1z = m.nx * m.nz * (m.ny + 1);
    m.nxyz1 = m.nx * m.ny * (m.nz + 1);
    m.nxz1 = m.nx * (m.nz + 1);

    AllocSteps a;
    a.zeroed(m.gwx, m.nx1yz).zeroed(m.gwy, m.nxy1z).zeroed(m.gwz, m.nxyz1);
    a.zeroed(m.dx, m.nx).zeroed(m.dy, m.ny).zeroed(m.dz, m.nz);
    a.keep(m.nbr, 6, m.nxyz);
    a.zeroed(m.iact, m.nxyz).zeroed(m.nnode_slice, m.ny).zeroed(m.nodelist, m.nxyz);
    a.zeroed(m.nodeseq, m.nxz, m.ny).zeroed(m.nodeik, 2 * m.nxz, m.ny);
    a.zeroed(m.fmaskx, m.nx1z, m.ny).zeroed(m.fmasky, m.nxz, m.ny + 1).zeroed(m.fmaskz, m.nxz1, m.ny);
    status = a.finish();
}

}  // namespace vk
