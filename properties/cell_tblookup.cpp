#include "properties/cell_tblookup.h"

#include <limits>

#include "model/variables.h"
#include "properties/table_limits.h"
#include "properties/tblookup.h"

namespace vk {

void cell_tblookup(int n, bool keep, double p, double h, double& rho, double& drho_dh, double& drho_dp, double& t,
                   double& dt_dh, double& dt_dp, double& vis, double& dvis_dh, double& dvis_dp, bool& ierr)
{
    Variables& v = variables;
    double* const out[9] = {&rho, &drho_dh, &drho_dp, &t, &dt_dh, &dt_dp, &vis, &dvis_dh, &dvis_dp};
    // The store is part of the state-variable module; a caller that set up
    // only the state arrays has none.
    const bool store = v.lkp_p.allocated();
    if (store && !keep && v.lkp_p(n) == p && v.lkp_h(n) == h) {
        for (int q = 0; q < 9; ++q) {
            *out[q] = v.lkp_r(q + 1, n);
        }
        ierr = false;
        v.lkp_p(n) = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    tblookup(p, h, rho, drho_dh, drho_dp, t, dt_dh, dt_dp, vis, dvis_dh, dvis_dp, ierr);
    if (!store || !keep) {
        return;
    }
    if (!ierr && p >= tablim::pmin) {
        v.lkp_p(n) = p;
        v.lkp_h(n) = h;
        for (int q = 0; q < 9; ++q) {
            v.lkp_r(q + 1, n) = *out[q];
        }
    } else {
        v.lkp_p(n) = std::numeric_limits<double>::quiet_NaN();
    }
}

}  // namespace vk
