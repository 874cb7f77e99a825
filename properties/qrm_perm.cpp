/*
 * Gives each listed cell a depth level, a temperature level and a failure pressure. Up to failure
 * the permeability is the depth level or a blend of both; beyond it, xperm_n grows by the squared
 * pressure ratio within limits. The rule used goes to qrm_control, while the choice reads the
 * separate qrm_control_n. read_perm_qrm must have run first.
 */
#include "properties/qrm_perm.h"

#include <algorithm>
#include <cmath>

#include "model/perm_qrm_arrays.h"
#include "model/run.h"
#include "model/helpers.h"
#include "model/ic.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/variables.h"

namespace vk {

void qrm_perm()
{
    PermQrmArrays& q = perm_qrm_arrays;
    Parameters& r = parameters;
    const double p0 = q.qrm_p0;
    const double kcap = std::pow(10.0, q.qrm_logk1);
    const int nz = mesh.nz;

    for (int l = 1; l <= mesh.nnodelist; ++l) {
        const int n = mesh.nodelist(l);
        int i, j, k;
        n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
        const double t = variables.t(n);
        const double p = variables.p(n);
        const double pl = ic.plith(n);

        // Fixed cells are held at the high-temperature level from the second period on.
        if (run.iperiod >= 2 && q.qrm_fixk(n)) {
            if (t >= q.qrm_tfix) {
                q.qrm_control(n) = 0;
                r.xperm(n) = std::pow(10.0, q.qrm_logk3);
                continue;
            }
            // Clearing the flag releases the cell for later calls too; it continues through the
            // general rules in this pass.
            q.qrm_fixk(n) = false;
        }

        // Depth (km) of the bottom face of the cell below the top of the grid,
        // and the depth level (log10 cm^2, capped at 1e-14 m^2).
        const double d = ((mesh.dz(nz) + mesh.dz(k)) * 0.5 + variables.z(nz) - variables.z(k)) * 1e-5;
        const double m = std::min(-10.0, q.qrm_dep_a + 4.0 + q.qrm_dep_b * std::log10(d));
        const double kd = std::pow(10.0, m);

        // Stress term and failure pressure.
        double sigma = 0.0;
        if (t < q.qrm_thi) {
            const double sigma0 = (1.0 - ic.p_init(n) / pl) * pl;
            sigma = 0.75 * sigma0 + p0;
            if (sigma < 2.5 * p0) {
                sigma = 0.5 * p0 + sigma0;
            }
            // Without the offset, sigma is sigma0 up to 2·p0 and 0.75·sigma0 + 0.5·p0 beyond:
            // sigma0 = 4·p0 gives 3.5·p0.
            sigma -= 0.5 * p0;
            if (t > q.qrm_tlo) {
                const double f = (q.qrm_thi - t) / (q.qrm_thi - q.qrm_tlo);
                sigma *= f * f;
            }
        }
        // Both forms give pl - 2·p0 at sigma = 2.5·p0, so the failure pressure does not jump
        // there.
        const double pf = sigma < 2.5 * p0 ? 0.5 * p0 - sigma + pl : (4.0 * (p0 + pl - sigma) - pl) / 3.0;
        const double lambda = p / pf;

        // Temperature level (log10 cm^2).
        double mt;
        if (t <= q.qrm_tlo) {
            mt = q.qrm_logk1;
        } else if (t <= q.qrm_tmid) {
            mt = ((t - q.qrm_tlo) * q.qrm_logk2 + (q.qrm_tmid - t) * q.qrm_logk1) / (q.qrm_tmid - q.qrm_tlo);
        } else if (t <= q.qrm_thi) {
            mt = ((q.qrm_thi - t) * q.qrm_logk2 + (t - q.qrm_tmid) * q.qrm_logk3) / (q.qrm_thi - q.qrm_tmid);
        } else {
            mt = q.qrm_logk3;
        }
        const double kt = std::pow(10.0, mt);

        if (p <= pf) {
            if (q.qrm_control_n(n) >= 3 || kd <= kt) {
                r.xperm(n) = kd;
                q.qrm_control(n) = 1;
            } else {
                // Blends logarithms: ratios up to 0.3 give the temperature level, 1 the depth
                // level. With mt = -14, m = -10 and lambda = 0.65, w is 0.5 and the exponent -13.
                const double w = (std::max(lambda, 0.3) - 0.3) / 0.7;
                r.xperm(n) = std::pow(10.0, mt * (1.0 - w * w) + m * w * w);
                q.qrm_control(n) = 2;
            }
        } else {
            // Starting from xperm_n, not the xperm written below, keeps repeated calls from
            // compounding the ratio.
            const double ks = r.xperm_n(n) * lambda * lambda;
            double kn;
            int state;
            if (kd > ks) {
                kn = kd;
                state = 4;
            } else if (ks > 100.0 * kd) {
                kn = 100.0 * kd;
                state = 5;
            } else {
                kn = ks;
                state = 3;
            }
            // Tested last, so the cap overrides even the depth level.
            if (kn > kcap) {
                kn = kcap;
                state = 6;
            }
            r.xperm(n) = kn;
            q.qrm_control(n) = state;
        }
    }

    // Fixed cells leave the loop above early, so y and z are set in a separate pass.
    for (int l = 1; l <= mesh.nnodelist; ++l) {
        const int n = mesh.nodelist(l);
        r.yperm(n) = r.xperm(n);
        r.zperm(n) = q.qrm_zfac * r.xperm(n);
    }
}

}  // namespace vk
