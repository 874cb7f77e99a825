#include "solvers/ssor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "equations/cell_rows.h"
#include "equations/face_kernel.h"
#include "equations/formeq.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/mesh.h"
#include "model/messages.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/solver.h"
#include "model/variables.h"
#include "platform/array.h"
#include "platform/fio.h"
#include "solvers/band_solve.h"

namespace vk {
namespace {

constexpr int kFlagPivot = 80;     // "Zero or non-finite pivot in the band elimination of a slice"
constexpr int kFlagDealloc = 189;  // "SSOR - Deallocation error"
constexpr int kFlagAlloc = 197;    // "SSOR - Allocation error"
constexpr std::string_view kAllocFailed = "Array allocation failed: ssor";
constexpr std::string_view kDeallocFailed = "Array deallocation failed: ssor";
constexpr std::string_view kFmtPivot =
    "(/TR5,'***** Slice solver failure: zero or non-finite pivot *****'/"
    "TR10,'SLICE',I5,', cell I =',I5,', K =',I5,', ',A,' balance equation')";
constexpr std::string_view kFmtSweep = "(1P,I4,I3,I3,' - SSOR Iteration,  relative change in P correction = ',G12.5)";
constexpr std::string_view kFmtMaxima = "(1P,I4,I3,I3,' Max correction vector:  P = ',G12.5,';  H = ',G12.5)";
constexpr std::string_view kFmtExhausted = "(2X,A,I5,2A,1P,G11.4)";

// The factored band of every slice and the right sides as formed.
struct Stores {
    Array3<double> factors;  // (2*nxz, mbw, ny)
    Array2<double> rhs;      // (2*nxz, ny)
};

void clear_corrections()
{
    variables.delp.fill(0.0);
    variables.delh.fill(0.0);
}

// A failed band_solve of slice j: its message and flag.
void refuse(int status, int j)
{
    if (status == band_no_storage) {
        fio::write_list(iscreen, {kAllocFailed});
        run.errflag(kFlagAlloc) = true;
    } else {
        const int m = (status + 1) / 2;
        msg_both(kFmtPivot, {j, mesh.nodeik(2 * m - 1, j), mesh.nodeik(2 * m, j),
                             status % 2 == 1 ? "mass" : "energy"});
        run.errflag(kFlagPivot) = true;
    }
}

// A grid of one slice: the equilibrated system solved directly.
void solve_single()
{
    const int nnode = mesh.nnode_slice(1);
    if (nnode == 0) {
        return;  // nothing to solve; the corrections stay 0
    }
    if (!formeq(1)) {
        return;  // unscaled, it would be scaled back by stale factors
    }
    const int st = band_solve(3, 2 * nnode);
    if (st != 0) {
        refuse(st, 1);
        return;
    }
    for (int m = 1; m <= nnode; ++m) {
        const int n = cell_of(mesh.nodeik(2 * m - 1, 1), 1, mesh.nodeik(2 * m, 1));
        variables.delp(n) = solver.brhs(2 * m - 1) * solver.bscale(2 * m - 1);
        variables.delh(n) = solver.brhs(2 * m) * solver.bscale(2 * m);
    }
}

// Factors every slice once, keeping the factors and the right sides.
bool factor_slices(Stores& st)
{
    const int mbw = solver.mbw;
    for (int j = 1; j <= mesh.ny; ++j) {
        const int nj = 2 * mesh.nnode_slice(j);
        if (nj == 0) {
            continue;
        }
        if (!formeq(j)) {
            return false;
        }
        for (int r = 1; r <= nj; ++r) {
            st.rhs(r, j) = solver.brhs(r);
        }
        const int status = band_solve(1, nj);
        if (status != 0) {
            refuse(status, j);
            return false;
        }
        for (int c = 1; c <= mbw; ++c) {
            for (int r = 1; r <= nj; ++r) {
                st.factors(r, c, j) = solver.bmat(r, c);
            }
        }
    }
    return true;
}

// The right side of node m (cell n at i, j, k) with the inflows over its y
// faces at the current corrections of the neighbour slices.
void couple_slices(const Stores& st, int m, int n, int i, int j, int k)
{
    double rm = st.rhs(2 * m - 1, j);
    double re = st.rhs(2 * m, j);
    const RowRule rule = row_rule(n);
    const bool mass_unit = rule == RowRule::specified_pressure || rule == RowRule::seeping;
    // A held cell's supply S_b falls by the inflow: its heat h_b * S_b takes
    // the y faces' slopes too (S_b itself already holds their inflow).
    const double hb = mass_unit ? supply_enthalpy(n, rule, boundary_supply(n, i, j, k, rule)) : 0.0;
    CellFace f[6];
    const int nf = cell_faces(i, j, k, f);
    for (int a = 0; a < nf; ++a) {
        if (f[a].dir != FaceDir::y) {
            continue;
        }
        FaceFlux q;
        face_flux(n, f[a], true, q);
        const double dp = variables.delp(f[a].m), dh = variables.delh(f[a].m);
        if (!mass_unit) {
            rm -= q.qm + q.dqm_dpm * dp + q.dqm_dhm * dh;
        }
        re -= q.qe() + (q.dqe_dpm - hb * q.dqm_dpm) * dp + (q.dqe_dhm - hb * q.dqm_dhm) * dh;
    }
    solver.brhs(2 * m - 1) = rm;
    solver.brhs(2 * m) = re;
}

// Block SOR over the slices until the relative change of the pressure
// corrections falls below ssor_tol or ssor_maxit sweeps are made.
void sweep_slices(const Stores& st)
{
    const int mbw = solver.mbw;
    bool converged = false;
    for (int c = 1; c <= ctl.ssor_maxit && !converged; ++c) {
        const double omega = c == 1 ? 1.0 : ctl.ssor_omega;
        double pmax = 0.0, hmax = 0.0, dmax = 0.0, qmax = 0.0;
        for (int j = 1; j <= mesh.ny; ++j) {
            const int nnode = mesh.nnode_slice(j);
            if (nnode == 0) {
                continue;
            }
            for (int m = 1; m <= nnode; ++m) {
                const int i = mesh.nodeik(2 * m - 1, j), k = mesh.nodeik(2 * m, j);
                couple_slices(st, m, cell_of(i, j, k), i, j, k);
                for (int b = 1; b <= mbw; ++b) {
                    solver.bmat(2 * m - 1, b) = st.factors(2 * m - 1, b, j);
                    solver.bmat(2 * m, b) = st.factors(2 * m, b, j);
                }
            }
            band_solve(2, 2 * nnode);  // its pivots passed when the slice was factored
            for (int m = 1; m <= nnode; ++m) {
                const int n = cell_of(mesh.nodeik(2 * m - 1, j), j, mesh.nodeik(2 * m, j));
                const double bp = solver.brhs(2 * m - 1), bh = solver.brhs(2 * m);
                const double dp = omega * bp + (1.0 - omega) * variables.delp(n);
                const double dh = omega * bh + (1.0 - omega) * variables.delh(n);
                pmax = std::max(pmax, std::abs(bp));
                hmax = std::max(hmax, std::abs(bh));
                qmax = std::max(qmax, std::abs(dp));
                dmax = std::max(dmax, std::abs(dp - variables.delp(n)));
                variables.delp(n) = dp;
                variables.delh(n) = dh;
            }
        }
        // With no correction at all the ratio is undefined and never converges.
        const double ratio = dmax / qmax;
        if (prt.iprtlev >= 1) {
            fio::write(unit_log, kFmtSweep, {run.istep, run.itnr, c, ratio});
        }
        if (prt.iprtlev == 2) {
            fio::write(unit_log, kFmtMaxima, {run.istep, run.itnr, c, pmax, hmax});
        }
        converged = ratio < ctl.ssor_tol;
    }
    if (!converged) {
        fio::write(unit_log, kFmtExhausted,
                   {"Maximum Number,", ctl.ssor_maxit, ", of SSOR Iterations Reached ",
                    "Without Meeting Tolerance of ", ctl.ssor_tol});
    }
}

}  // namespace

void ssor()
{
    // Cleared first: every failure before the sweeps returns with zero
    // corrections, so the time step never applies stale ones.
    clear_corrections();
    if (mesh.ny == 1) {
        solve_single();
        return;
    }
    Stores st;
    const std::int64_t rows = 2 * static_cast<std::int64_t>(mesh.nxz);
    if (st.factors.allocate(rows, solver.mbw, mesh.ny) != 0 || st.rhs.allocate(rows, mesh.ny) != 0) {
        fio::write_list(iscreen, {kAllocFailed});
        run.errflag(kFlagAlloc) = true;
        return;  // the stores release themselves
    }
    if (factor_slices(st)) {
        sweep_slices(st);
    }
    if (st.factors.deallocate() != 0 || st.rhs.deallocate() != 0) {
        fio::write_list(iscreen, {kDeallocFailed});
        run.errflag(kFlagDealloc) = true;
        clear_corrections();
    }
}

}  // namespace vk
