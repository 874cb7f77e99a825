/*
 * Performs the linear solve of one Newton iteration for the active cells, two unknowns each.
 * Assembly comes first; the matrix in solver_gmres is then scaled by rows into a second set of
 * arrays and by columns back into the first, factored into ilupc and passed to GMRES. The solution
 * is still in scaled unknowns, so the column factors are applied as it is spread over the grid
 * into delp and delh. A step that reports failure ends the sequence and leaves both corrections
 * zero.
 */
#include "solvers/gmres_asem_solve.h"

#include <string_view>

#include "equations/formeq_csr.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/ilupc.h"
#include "model/mesh.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/solver_gmres.h"
#include "model/variables.h"
#include "platform/fio.h"
#include "solvers/gmres.h"
#include "solvers/iluk.h"
#include "solvers/ilut.h"
#include "solvers/scaling.h"

namespace vk {
namespace {

constexpr std::string_view kAllocFailed = "Array allocation failed: gmres_asem_solve";
constexpr std::string_view kDeallocFailed = "Array deallocation failed: gmres_asem_solve";
constexpr std::string_view kScaleRow = "*** ERROR: Scaling row no. ";
constexpr std::string_view kScaleCol = "*** ERROR: Scaling column no. ";
constexpr std::string_view kFmtCount = "(5X,A,I8)";
constexpr std::string_view kNnzA = "Number of non-zero elements in A .......... ";
constexpr std::string_view kNnzIlu = "Number of non-zero elements in ILU(tol) ... ";
constexpr std::string_view kPrecondError = "Error in Preconditioning: ";
constexpr std::string_view kFmtReport = "(5X,A,I1,A,I4,/,5X,A,1P,G11.4)";
constexpr std::string_view kStatus = "GMRES solver return status: ";
constexpr std::string_view kIterations = "; Number of iterations ... ";
constexpr std::string_view kRelres = "Relative norm of residual ............................. ";
constexpr std::string_view kSolveError = "Error in GMRES solving: ";
constexpr std::string_view kLimit1 = "*** MAXIMUM NUMBER of GMRES ITERATIONS ";
constexpr std::string_view kLimit2 = "REACHED WITHOUT CONVERGENCE, time step cut ***";

constexpr int kFlagScaling = 81;
constexpr int kFlagDealloc = 192;
constexpr int kFlagAlloc = 195;
constexpr int kReasonGmres = 21;  // cut reason G

// Error flag of a preconditioner's return code -1..-7.
int precond_flag(int code)
{
    // For the factorisations, -5 is a zero pivot or empty row (flag 86) and -6 a failed allocation
    // (194); -7, a failed release, takes the default.
    switch (code) {
    case -1: return 82;
    case -2: return 83;
    case -3: return 84;
    case -4: return 85;
    case -5: return 86;
    case -6: return 194;
    default: return 193;
    }
}

// Scaling, factorisation and solve of the assembled system; false when a
// failure leaves the corrections at 0.
bool scale_factor_solve(Array1<double>& w)
{
    SolverGmres& g = solver_gmres;
    const int neq = g.neq;
    int ierr = 0;
    scale_rows(neq, 1, 2, g.a, g.ja, g.ia, g.rowsc, g.a2, g.ja2, g.ia2, ierr);
    if (ierr != 0) {
        fio::write_list(unit_log, {kScaleRow, ierr});
        run.errflag(kFlagScaling) = true;
        return false;
    }
    // The result goes back into a, ja, ia, so the factorisation and GMRES below both work on the
    // fully scaled matrix.
    scale_cols(neq, 1, 2, g.a2, g.ja2, g.ia2, g.colsc, g.a, g.ja, g.ia, ierr);
    if (ierr != 0) {
        fio::write_list(unit_log, {kScaleCol, ierr});
        run.errflag(kFlagScaling) = true;
        return false;
    }
    // Only the row factors belong on the right-hand side; the column factors change the unknowns
    // and are applied to the solution afterwards.
    for (int r = 1; r <= neq; ++r) {
        w(r) = g.rowsc(r) * g.rhs(r);
    }
    // With a zero guess the first residual is w itself, so gm_tol is relative to the norm of the
    // scaled right-hand side.
    g.sol.fill(0.0);

    if (ctl.ilu_type == 1) {
        ilut(neq, g.a, g.ja, g.ia, ctl.lfil, ctl.droptol, ilupc.alu, ilupc.jalu, ilupc.iustart, ierr);
        if (prt.iprtlev == 2) {
            fio::write(unit_log, kFmtCount, {kNnzA, g.ia(neq + 1) - g.ia(1)});
            // jalu(1) to jalu(neq+1) spans the off-diagonal entries, and neq adds the diagonals:
            // for neq = 4, jalu(1) = 6 and jalu(5) = 12 the count is 4 + 12 - 6 = 10.
            fio::write(unit_log, kFmtCount, {kNnzIlu, neq + ilupc.jalu(neq + 1) - ilupc.jalu(1)});
        }
    } else {
        iluk(neq, g.a, g.ja, g.ia, ctl.lfil, ilupc.alu, ilupc.jalu, ilupc.iustart, ierr);
    }
    if (ierr != 0) {
        fio::write_list(unit_log, {kPrecondError, ierr});
        run.errflag(precond_flag(ierr)) = true;
        return false;
    }

    int status = 0;
    int iters = 0;
    // w is overwritten here as work space, while g.rhs keeps the unscaled right-hand side.
    gmres(neq, ctl.gm_nsave, w, g.sol, ctl.gm_tol, ctl.gm_maxit, g.a, g.ja, g.ia, ilupc.alu, ilupc.jalu,
          ilupc.iustart, status, &iters, &g.gm_relres);
    const fio::OutList report = {kStatus, status, kIterations, iters, kRelres, g.gm_relres};
    fio::write(iscreen, kFmtReport, report);
    fio::write(unit_log, kFmtReport, report);
    run.nitgm_tot += iters;
    if (iters > run.nitgm_max) {
        run.nitgm_max = iters;
    }
    if (status != 0) {
        fio::write_list(unit_log, {kSolveError, status});
    }
    // Status 1 also stands for an update that was not finite. Either way a cut is requested
    // through cutflag instead of an error flag, and sol is not used.
    if (status == 1) {
        if (prt.iprtlev > 0) {
            fio::write(iscreen, "(2A)", {kLimit1, kLimit2});
            fio::write(unit_log, "(2A)", {kLimit1, kLimit2});
        }
        run.cutflag = true;
        ++run.nreason(kReasonGmres);
        return false;
    }
    return true;
}

}  // namespace

void gmres_asem_solve()
{
    Array1<double> w;
    // The cast comes before the doubling so that the length is computed in 64 bits.
    if (w.allocate(2 * static_cast<std::int64_t>(mesh.nact)) != 0) {
        fio::write_list(iscreen, {kAllocFailed});
        run.errflag(kFlagAlloc) = true;
        return;
    }
    // Cleared before the solve because cells with iact <= 0 are never written below, nor is any
    // cell after a failure.
    variables.delp.fill(0.0);
    variables.delh.fill(0.0);
    formeq_csr();
    solver_gmres.neq = 2 * mesh.nact;

    if (scale_factor_solve(w)) {
        // The corrections are the scaled solution times the column factors.
        const SolverGmres& g = solver_gmres;
        for (int n = 1; n <= mesh.nxyz; ++n) {
            const int l = mesh.iact(n);
            if (l > 0) {
                // Active cell l owns unknowns 2l-1 and 2l: l = 3 reads entry 5 for delp and entry
                // 6 for delh.
                variables.delp(n) = g.colsc(2 * l - 1) * g.sol(2 * l - 1);
                variables.delh(n) = g.colsc(2 * l) * g.sol(2 * l);
            }
        }
    }
    if (w.deallocate() != 0) {
        fio::write_list(iscreen, {kDeallocFailed});
        run.errflag(kFlagDealloc) = true;
    }
}

}  // namespace vk
