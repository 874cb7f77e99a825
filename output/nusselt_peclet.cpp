#include "output/nusselt_peclet.h"

#include <cmath>

#include "model/bc.h"
#include "model/fdeq.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/variables.h"

namespace vk {

namespace {

bool inactive(int i, int j, int k) { return bc.ibc(i + mesh.nx * (k - 1), j) == -1; }

// Temperature gradient along one direction at inner position m with node
// coordinates c: the central difference weighted for uneven spacing, from the
// temperatures tm, t0, tp of the lower neighbour, the cell and the upper one.
double gradient(const Array1<double>& c, int m, double tm, double t0, double tp)
{
    const double sm = c(m) - c(m - 1);
    const double sp = c(m + 1) - c(m);
    const double a = sm / (c(m + 1) - c(m - 1));
    return a * (tp - t0) / sp + (1.0 - a) * (t0 - tm) / sm;
}

}  // namespace

void nusselt_peclet()
{
    Variables& v = variables;
    const Parameters& pr = parameters;
    const int nx = mesh.nx, ny = mesh.ny, nz = mesh.nz;
    v.nusselt.fill(0.0);
    v.peclet.fill(0.0);

    for (int n = 1; n <= mesh.nxyz; ++n) {
        int i, j, k;
        n_to_ijk(n, i, j, k, nx, nz);
        const bool here = !inactive(i, j, k);
        auto t = [&](int ii, int jj, int kk) { return v.t(cell_of(ii, jj, kk)); };
        // A component only strictly inside the grid, with both neighbours active.
        double gx = 0.0, gy = 0.0, gz = 0.0;
        if (here && i > 1 && i < nx && !inactive(i - 1, j, k) && !inactive(i + 1, j, k)) {
            gx = gradient(v.x, i, t(i - 1, j, k), v.t(n), t(i + 1, j, k));
        }
        if (here && j > 1 && j < ny && !inactive(i, j - 1, k) && !inactive(i, j + 1, k)) {
            gy = gradient(v.y, j, t(i, j - 1, k), v.t(n), t(i, j + 1, k));
        }
        if (here && k > 1 && k < nz && !inactive(i, j, k - 1) && !inactive(i, j, k + 1)) {
            gz = gradient(v.z, k, t(i, j, k - 1), v.t(n), t(i, j, k + 1));
        }
        const double qc = pr.thcond(n) * std::sqrt(gx * gx + gy * gy + gz * gz);
        if (qc > 0.0) {
            const double mf = std::sqrt(v.mfxw(n) * v.mfxw(n) + v.mfyw(n) * v.mfyw(n) + v.mfzw(n) * v.mfzw(n) +
                                        v.mfxs(n) * v.mfxs(n) + v.mfys(n) * v.mfys(n) + v.mfzs(n) * v.mfzs(n));
            const double qa = mf * v.h(n);
            v.nusselt(n) = (qa + qc) / qc;
        }

        const int ind = v.ind(n);
        if (!here || ind == 2 || ind == 3 || ind == 5) {
            continue;
        }
        const double denw = v.denw(n);
        const double dt_dh = fdeq.dt_dh(n);
        // Without a liquid density or a heat capacity the number is undefined: left 0.
        if (!(denw > 0.0) || dt_dh == 0.0) {
            continue;
        }
        const double phi = pr.phi(n);
        const double kappa = pr.thcond(n) / (pr.rhorock(n) * pr.cprock(n) * (1.0 - phi) + phi * denw / dt_dh);
        if (!(kappa > 0.0)) {
            continue;
        }
        const double pe_x = (v.mfxw(n) / denw) * mesh.dx(i) / kappa;
        const double pe_y = (v.mfyw(n) / denw) * mesh.dy(j) / kappa;
        const double pe_z = (v.mfzw(n) / denw) * mesh.dz(k) / kappa;
        v.peclet(n) = std::sqrt(pe_x * pe_x + pe_y * pe_y + pe_z * pe_z);
    }
}

}  // namespace vk
