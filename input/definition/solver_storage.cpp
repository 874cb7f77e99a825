#include "input/definition/solver_storage.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "model/messages.h"
#include "model/run.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "input/definition/band_check.h"
#include "input/definition/numbering_check.h"
#include "model/alloc_report.h"
#include "model/ilupc.h"
#include "model/mesh.h"
#include "model/solver.h"
#include "model/solver_gmres.h"
#include "platform/fio.h"
#include "solvers/fill_stor.h"
#include "solvers/ldiaja.h"
#include "solvers/set_neighbors.h"

namespace vk {
namespace {

constexpr std::string_view kHeading = "--- Solver Information ---";
constexpr std::string_view kRows = "4*NX+3";
constexpr std::string_view kColumns = "4*NZ+3";
constexpr std::string_view kFmtCount = "(TR10,A,I8)";
constexpr std::string_view kNnzA = "Number of non-zero elements in A ........... ";
constexpr std::string_view kNnzIlut = "Number of non-zero elements in ILU(k,tol) .. ";
constexpr std::string_view kNnzIluk = "Number of non-zero elements in ILU(k) ...... ";
constexpr std::string_view kForFill = " for a fill limit of ";
constexpr std::string_view kForLevel = " for a level of fill of ";
constexpr std::string_view kFmtBandSize = "(TR10,'Slice band matrix of',I20,' values')";
constexpr std::string_view kFmtTooLarge =
    "(/TR5,'***** ERROR: ILU factor storage too large for 32-bit indices *****'/"
    "TR10,A,I20,A,I11)";

constexpr std::string_view kFmtNsave =
    "(TR10,'Saved GMRES directions reduced from',I11,' to',I11,', the number of equations')";

constexpr int kFlagAlloc = 199;  // "Allocation error"
constexpr std::int64_t kMaxIndex = std::numeric_limits<int>::max();

bool alloc_failed(std::string_view routine)
{
    report_alloc_failure("gdata, " + std::string(routine));
    return false;
}

bool slice_solver(bool direction_found)
{
    if (!direction_found) {
        // The numbering that the cell codes give runs along the shorter side.
        if (mesh.nx < mesh.nz) {
            solver.mbw = 4 * mesh.nx + 3;
            write_bandwidth(kRows, solver.mbw);
        } else {
            solver.mbw = 4 * mesh.nz + 3;
            write_bandwidth(kColumns, solver.mbw);
        }
    }
    // Node numbers of the input may not fit the band; the run then stops
    // with the input errors, before any solve.
    check_band_bounds();
    int status = 0;
    alloc_solver(status);
    if (status != 0) {
        const std::int64_t values = 2 * static_cast<std::int64_t>(mesh.nxz) * solver.mbw;
        alloc_failed("alloc_solver");
        fio::write(iscreen, kFmtBandSize, {static_cast<long long>(values)});
        return false;
    }
    return true;
}

bool gmres_solver()
{
    // A Krylov space holds at most as many directions as the system has
    // equations: more saved directions would buy nothing but their storage.
    const std::int64_t neq = 2 * static_cast<std::int64_t>(mesh.nact);
    if (ctl.gm_nsave > neq && neq > 0) {
        fio::write(unit_log, kFmtNsave, {ctl.gm_nsave, static_cast<long long>(neq)});
        ctl.gm_nsave = static_cast<int>(neq);
    }
    set_neighbors();
    if (ldiaja() != 0) {
        return false;
    }
    int status = 0;
    alloc_solver_gmres(status);
    if (status != 0) {
        return alloc_failed("alloc_solver_gmres");
    }
    SolverGmres& g = solver_gmres;
    g.neq = 2 * mesh.nact;
    std::string_view label;
    std::string_view limit_label;
    std::int64_t n = 0;
    if (ctl.ilu_type == 1) {
        // Room for the diagonal and at most lfil entries of L and of U per row.
        n = static_cast<std::int64_t>(g.neq) * (2 * static_cast<std::int64_t>(ctl.lfil) + 1);
        label = kNnzIlut;
        limit_label = kForFill;
    } else if (ctl.ilu_type == 2) {
        // A failed symbolic pass leaves n at 0 with its flag set; reading stops later.
        fill_stor(g.neq, g.ja, g.ia, ctl.lfil, n);
        label = kNnzIluk;
        limit_label = kForLevel;
    } else {
        return true;
    }
    if (n + 1 > kMaxIndex) {
        msg_both(kFmtTooLarge, {"Entries needed: ", static_cast<long long>(n), limit_label, ctl.lfil});
        run.errflag(kFlagAlloc) = true;
        return false;
    }
    ilupc.nnz_ilu = static_cast<int>(n);
    alloc_ilupc(status);
    fio::write(unit_log, kFmtCount, {kNnzA, g.ia(g.neq + 1) - g.ia(1), label, ilupc.nnz_ilu});
    if (status != 0) {
        return alloc_failed("alloc_ilupc");
    }
    return true;
}

}  // namespace

bool setup_solver_storage()
{
    fio::write(unit_log, "(/A)", {kHeading});
    const bool found = check_numbering();
    if (ctl.isolver == 1) {
        return slice_solver(found);
    }
    if (ctl.isolver == 2) {
        return gmres_solver();
    }
    return true;
}

}  // namespace vk
