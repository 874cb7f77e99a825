#include "equations/formeq.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "equations/cell_rows.h"
#include "equations/face_kernel.h"
#include "model/file_units.h"
#include "model/mesh.h"
#include "model/run.h"
#include "model/solver.h"
#include "platform/fio.h"

namespace vk {
namespace {

constexpr int kFlagSequence = 1;   // "Problem with node sequence numbers"
constexpr int kFlagScale = 90;     // "A zero scale factor encountered"
constexpr int kFlagAlloc = 199;    // "Allocation error"
constexpr std::string_view kAllocFailed = "Array allocation failed: formeq";

// The rows of node m (cell n at i, j, k); false when a neighbour lies beyond
// the band (the set-up refuses such numbers, so this never happens in a run).
bool node_rows(int m, int n, int i, int j, int k)
{
    Solver& s = solver;
    const int w = (s.mbw + 1) / 2;
    const int rm = 2 * m - 1, re = 2 * m;

    CellFace f[6];
    FaceFlux q[6];
    const int nf = cell_faces(i, j, k, f);
    FaceSums sums;
    for (int a = 0; a < nf; ++a) {
        face_flux(n, f[a], true, q[a]);
        if (f[a].dir == FaceDir::y) {
            // Only the own derivatives: the inflow is added in every sweep.
            FaceFlux own = q[a];
            own.qm = own.qe_adv = own.qe_cond = 0.0;
            sums.add(own);
        } else {
            sums.add(q[a]);
        }
    }
    CellRows r;
    cell_rows(n, i, j, k, row_rule(n), sums, r);

    if (r.mass_unit) {
        s.bmat(rm, w) = -1.0;
        s.bmat(rm, w + 1) = 0.0;
        s.brhs(rm) = 0.0;
    } else {
        s.bmat(rm, w) = -r.mp;
        s.bmat(rm, w + 1) = -r.mh;
        s.brhs(rm) = r.rm;
    }
    if (r.energy_unit) {
        s.bmat(re, w - 1) = 0.0;
        s.bmat(re, w) = -1.0;
        s.brhs(re) = 0.0;
    } else {
        s.bmat(re, w - 1) = -r.ep;
        s.bmat(re, w) = -r.eh;
        s.brhs(re) = r.re;
    }

    // Neighbour entries: -dQ/dP_m and -dQ/dH_m with the sign changed, only
    // for x and z neighbours that are nodes of this slice.
    for (int a = 0; a < nf; ++a) {
        if (f[a].dir == FaceDir::y) {
            continue;
        }
        const int nq = mesh.nodeseq((f[a].m - 1) % mesh.nxz + 1, j);
        if (nq <= 0) {
            continue;
        }
        const int col = w + 2 * (nq - m);
        if (col - 1 < 1 || col + 1 > s.mbw) {
            return false;
        }
        if (!r.mass_unit) {
            s.bmat(rm, col) = q[a].dqm_dpm;
            s.bmat(rm, col + 1) = q[a].dqm_dhm;
        }
        if (!r.energy_unit) {
            // With a held pressure the boundary supply's heat changes too.
            s.bmat(re, col - 1) = q[a].dqe_dpm - r.hsupply * q[a].dqm_dpm;
            s.bmat(re, col) = q[a].dqe_dhm - r.hsupply * q[a].dqm_dhm;
        }
    }
    return true;
}

// The largest magnitude clamped to the normal doubles, inverted.
double inverse_scale(double v)
{
    return 1.0 / std::min(std::max(v, std::numeric_limits<double>::min()), std::numeric_limits<double>::max());
}

// Row scaling, then column scaling, of the n equations; the column factors
// are left in `bscale`.
bool equilibrate(int n)
{
    Solver& s = solver;
    const int w = (s.mbw + 1) / 2;
    Array1<double> rho;
    if (rho.allocate(n) != 0) {
        fio::write_list(iscreen, {kAllocFailed});
        run.errflag(kFlagAlloc) = true;
        return false;
    }
    // Band column c of row r holds unknown r + c - w; rows r0..r1 keep it in 1..n.
    auto rows_of = [&](int c, int& r0, int& r1) {
        r0 = std::max(1, 1 - (c - w));
        r1 = std::min(n, n - (c - w));
    };
    int r0 = 0, r1 = 0;
    for (int c = 1; c <= s.mbw; ++c) {
        rows_of(c, r0, r1);
        for (int r = r0; r <= r1; ++r) {
            rho(r) = std::max(rho(r), std::abs(s.bmat(r, c)));
        }
    }
    for (int r = 1; r <= n; ++r) {
        if (rho(r) == 0.0) {
            run.errflag(kFlagScale) = true;
            return false;
        }
    }
    for (int r = 1; r <= n; ++r) {
        rho(r) = inverse_scale(rho(r));
    }
    s.bscale.fill(0.0);
    for (int c = 1; c <= s.mbw; ++c) {
        rows_of(c, r0, r1);
        for (int r = r0; r <= r1; ++r) {
            const int u = r + c - w;
            s.bscale(u) = std::max(s.bscale(u), std::abs(s.bmat(r, c)) * rho(r));
        }
    }
    for (int u = 1; u <= n; ++u) {
        if (s.bscale(u) == 0.0) {
            run.errflag(kFlagScale) = true;
            return false;
        }
    }
    for (int u = 1; u <= n; ++u) {
        s.bscale(u) = inverse_scale(s.bscale(u));
    }
    for (int c = 1; c <= s.mbw; ++c) {
        rows_of(c, r0, r1);
        for (int r = r0; r <= r1; ++r) {
            s.bmat(r, c) = rho(r) * s.bmat(r, c) * s.bscale(r + c - w);
        }
    }
    for (int r = 1; r <= n; ++r) {
        s.brhs(r) *= rho(r);
    }
    return true;
}

}  // namespace

bool formeq(int j)
{
    solver.bmat.fill(0.0);
    solver.brhs.fill(0.0);
    const int nnode = mesh.nnode_slice(j);
    for (int m = 1; m <= nnode; ++m) {
        const int i = mesh.nodeik(2 * m - 1, j);
        const int k = mesh.nodeik(2 * m, j);
        if (!node_rows(m, cell_of(i, j, k), i, j, k)) {
            run.errflag(kFlagSequence) = true;
            return false;
        }
    }
    if (mesh.ny > 1) {
        return true;
    }
    return equilibrate(2 * nnode);
}

}  // namespace vk
