/*
 * Sizes the arrays of the global bc from the counts in mesh, which must be set first.
 */
#include "model/bc.h"

#include "model/alloc_steps.h"
#include "model/mesh.h"

namespace vk {

Bc bc;

void alloc_bc(int& status)
{
    const Mesh& m = mesh;
    Bc& b = bc;
    AllocSteps a;
    a.zeroed(b.ptop_col, m.nxy).zeroed(b.qcond, m.nxy).zeroed(b.qprec, m.nxy).zeroed(b.tprec, m.nxy);
    a.zeroed(b.rhoprec, m.nxy).zeroed(b.hprec, m.nxy).zeroed(b.qhprec, m.nxy);
    a.keep(b.atop, m.nxy);
    a.keep(b.ibc, m.nxz, m.ny).keep(b.nodein, m.nxz, m.ny).keep(b.seeping, m.nxz, m.ny);
    a.zeroed(b.hspec, m.nxyz).zeroed(b.tspec, m.nxyz);
    a.keep(b.bcaux, m.nxyz);
    // After a failure the later steps do nothing, so this one status covers the chain.
    status = a.finish();
}

}  // namespace vk
