#include "control/restore_level_n.h"

#include <algorithm>

#include "control/cell_state.h"
#include "control/update_cell_state.h"
#include "model/controls.h"
#include "model/ic.h"
#include "model/parameters.h"
#include "model/perm_qrm_arrays.h"
#include "model/run.h"
#include "model/variables.h"

namespace vk {

void save_level_n()
{
    Variables& v = variables;
    for (int l = 1; l <= mesh.nnodelist; ++l) {
        const int n = mesh.nodelist(l);
        v.ind_n(n) = v.ind(n);
        v.satw_n(n) = v.satw(n);
        v.p_n(n) = v.p(n);
        v.h_n(n) = v.h(n);
        v.mass_n(n) = v.mass(n);
        v.energy_n(n) = v.energy(n);
    }
    if (run.qrm_on) {
        Parameters& r = parameters;
        std::copy_n(r.xperm.data(), r.xperm.size(), r.xperm_n.data());
        PermQrmArrays& q = perm_qrm_arrays;
        std::copy_n(q.qrm_control.data(), q.qrm_control.size(), q.qrm_control_n.data());
    }
}

void restore_level_n()
{
    Variables& v = variables;
    Parameters& r = parameters;
    // Only the listed cells: the others hold no level-n copy, and writing it
    // would zero the inactive cells' pressures in the printouts and the dump.
    for (int l = 1; l <= mesh.nnodelist; ++l) {
        const int n = mesh.nodelist(l);
        v.p(n) = seeping_cell(n) ? ctl.patm : v.p_n(n);
        v.h(n) = v.h_n(n);
        v.ind(n) = v.ind_n(n);
        v.ind_nr(n) = v.ind_n(n);
        v.mass(n) = v.mass_n(n);
        v.energy(n) = v.energy_n(n);
        r.phi(n) = ((v.p_n(n) - ic.p_init(n)) * r.beta(n) + 1.0) * ic.phi_init(n);
    }

    // The permeability function runs here also when it otherwise runs once
    // before each step: the permeabilities must follow the restored state.
    // itnr is 0, so the upstream weights are recomputed.
    update_cell_state(true);
}

}  // namespace vk
