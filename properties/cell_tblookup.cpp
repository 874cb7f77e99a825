/*
 * Runs tblookup for a cell and, when asked, parks the results in that cell's column of
 * variables.lookup for one later call at the same state.
 */
#include "properties/cell_tblookup.h"

#include <limits>

#include "model/variables.h"
#include "properties/table_limits.h"
#include "properties/tblookup.h"

namespace vk {

void cell_tblookup(int n, bool keep, double p, double h, double& rho, double& drho_dh, double& drho_dp, double& t,
                   double& dt_dh, double& dt_dp, double& vis, bool& ierr)
{
    Array2<double>& kept = variables.lookup;
    double* const out[7] = {&rho, &drho_dh, &drho_dp, &t, &dt_dh, &dt_dp, &vis};
    // The store is part of the state-variable module; a caller that set up
    // only the state arrays has none.
    const bool store = kept.allocated();
    // The comparison is exact on purpose: a state that differs in the last bit gets its own
    // lookup.
    if (store && !keep && kept(1, n) == p && kept(2, n) == h) {
        for (int q = 0; q < 7; ++q) {
            *out[q] = kept(q + 3, n);
        }
        ierr = false;
        // NaN equals nothing, so the test on row 1 now fails and the entry serves only once.
        kept(1, n) = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    double dvis_dh = 0.0, dvis_dp = 0.0;
    tblookup(p, h, rho, drho_dh, drho_dp, t, dt_dh, dt_dp, vis, dvis_dh, dvis_dp, ierr);
    if (!store || !keep) {
        return;
    }
    if (!ierr && p >= tablim::pmin) {
        kept(1, n) = p;
        kept(2, n) = h;
        for (int q = 0; q < 7; ++q) {
            kept(q + 3, n) = *out[q];
        }
    } else {
        // Drops an older entry of this cell too, which could otherwise still match a later call.
        kept(1, n) = std::numeric_limits<double>::quiet_NaN();
    }
}

}  // namespace vk
