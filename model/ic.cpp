/*
 * Holds the shared Ic and gives its three arrays one zeroed entry per cell.
 */
#include "model/ic.h"

#include "model/alloc_steps.h"
#include "model/mesh.h"

namespace vk {

Ic ic;

void alloc_ic(int& status)
{
    AllocSteps a;
    a.zeroed(ic.p_init, mesh.nxyz).zeroed(ic.plith, mesh.nxyz).zeroed(ic.phi_init, mesh.nxyz);
    status = a.finish();
}

}  // namespace vk
