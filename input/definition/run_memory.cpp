#include "input/definition/run_memory.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "model/controls.h"
#include "model/grid_size.h"
#include "model/mesh.h"
#include "model/messages.h"
#include "model/run.h"
#include "platform/memory.h"

namespace vk {

namespace {

using u64 = std::uint64_t;

constexpr u64 kReal = 8;
constexpr u64 kInt = 4;

// The program, its compiled-in property tables and the run-time library,
// measured as the peak of a run of a few cells.
constexpr u64 kProgram = u64{16} << 20;

// Entries of the ILU(k) factors over those of the matrix, by level of fill,
// for grids of two unknowns per cell numbered in x, then z, then y, as the
// symbolic pass counts them on large two- and three-dimensional grids; a
// one-dimensional grid fills nothing.
constexpr double kFill2d[] = {1.0, 1.40, 1.80, 2.60, 3.40, 4.20};
constexpr double kFill3d[] = {1.0, 1.85, 3.25, 6.00, 9.90, 14.8};
constexpr int kFillLevels = 6;

constexpr std::string_view kHeading = "***** Invalid grid dimensions *****";

// Products and sums that a fill limit or a count of saved directions near
// 2^31 would carry beyond 64 bits hold at the largest value instead.
constexpr u64 kMax = std::numeric_limits<u64>::max();
u64 mul(u64 a, u64 b) { return a != 0 && b > kMax / a ? kMax : a * b; }
u64 add(u64 a, u64 b) { return a > kMax - b ? kMax : a + b; }

std::string megabytes(u64 bytes)
{
    return std::to_string((bytes + (u64{1} << 20) - 1) >> 20) + " MB";
}

// The entries of the ILU(k) factors of level `lfil`: the table's ratio (with
// the last step repeated beyond it), but never more than the band of the
// numbering holds.
u64 iluk_entries(u64 nnz, u64 neq, int lfil, int dims, u64 half_band)
{
    if (dims < 2) {
        return nnz;
    }
    const double* f = dims == 2 ? kFill2d : kFill3d;
    const int top = kFillLevels - 1;
    const double ratio = lfil <= top ? f[lfil] : f[top] + (lfil - top) * (f[top] - f[top - 1]);
    const double entries = ratio * static_cast<double>(nnz);
    const double band = static_cast<double>(neq) * static_cast<double>(2 * half_band + 1);
    const double n = std::min(entries, band);
    return n >= static_cast<double>(kMax) ? kMax : static_cast<u64>(n);
}

// The slice solver: the band of one slice, and with several slices the
// factors of every slice, kept through one solve.
void slice_solver(RunMemory& m, u64 nx, u64 ny, u64 nz)
{
    const u64 rows = 2 * nx * nz;
    const u64 mbw = 4 * std::min(nx, nz) + 3;  // the numbering along the shorter side
    m.solver = rows * mbw * kReal + 2 * rows * kReal;
    if (ny > 1) {
        m.work = rows * mbw * ny * kReal + rows * ny * kReal;
    }
}

// GMRES: the pattern, the matrix and its row-scaled copy, the vectors of
// the system and the ILU factors kept for the run; in one solve the scaled
// right side and the larger of the factorisation's work rows and the work
// storage of GMRES (the Krylov basis of NSAVE + 1 vectors, at most one per
// equation).
void gmres_solver(RunMemory& m, u64 nx, u64 ny, u64 nz)
{
    const u64 cells = nx * ny * nz;
    const u64 neq = 2 * cells;
    const u64 faces = (nx - 1) * ny * nz + nx * (ny - 1) * nz + nx * ny * (nz - 1);
    // Two rows per cell, each with its own two unknowns and two per neighbour.
    const u64 nnz = 4 * cells + 8 * faces;
    const int dims = (nx > 1 ? 1 : 0) + (ny > 1 ? 1 : 0) + (nz > 1 ? 1 : 0);
    const u64 half_band = 2 * (ny > 1 ? nx * nz : (nz > 1 ? nx : 1)) + 1;

    u64 nilu = 0;
    u64 factor_work = 0;
    if (ctl.ilu_type == 1) {
        nilu = mul(neq, 2 * static_cast<u64>(std::max(ctl.lfil, 0)) + 1);
        factor_work = neq * kReal + 2 * neq * kInt;
    } else if (ctl.ilu_type == 2) {
        nilu = iluk_entries(nnz, neq, std::max(ctl.lfil, 0), dims, half_band);
        factor_work = add(neq * kReal + 3 * neq * kInt, mul(nilu, kInt));  // the levels of the entries
    }
    const u64 pattern = 2 * (neq + 1) * kInt + 2 * nnz * kInt;
    const u64 matrix = 2 * nnz * kReal + 4 * neq * kReal;
    const u64 factors = add(mul(add(nilu, 1), kReal + 2 * kInt), neq * kInt);
    m.solver = add(pattern + matrix, factors);

    const u64 msave = std::min<u64>(static_cast<u64>(std::max(ctl.gm_nsave, 1)), neq);
    const u64 krylov = add(add(mul(mul(neq, msave + 1), kReal), mul(mul(msave + 1, msave), kReal)),
                           3 * (msave + 1) * kReal + neq * kReal);
    m.work = add(neq * kReal, std::max(factor_work, krylov));
}

}  // namespace

RunMemory run_memory()
{
    RunMemory m;
    const u64 nx = static_cast<u64>(std::max(mesh.nx, 1));
    const u64 ny = static_cast<u64>(std::max(mesh.ny, 1));
    const u64 nz = static_cast<u64>(std::max(mesh.nz, 1));
    m.modules = static_cast<u64>(module_bytes(mesh.nx, mesh.ny, mesh.nz));
    if (ctl.isolver == 1) {
        slice_solver(m, nx, ny, nz);
    } else if (ctl.isolver == 2) {
        gmres_solver(m, nx, ny, nz);
    }
    // A printout's scratch: the print mask and three arrays of the cells.
    m.work = std::max(m.work, nx * ny * nz * (kInt + 3 * kReal));
    m.total = add(add(kProgram, m.modules), add(m.solver, m.work));
    return m;
}

bool check_run_memory()
{
    const RunMemory m = run_memory();
    const u64 free = memory::free_memory();
    const u64 left = memory::address_space_left();
    const u64 have = memory::available();
    if (m.total <= have) {
        return true;
    }
    std::string why = "Grid too large for the memory of this machine: this run needs about " + megabytes(m.total) +
                      " (grid arrays " + megabytes(m.modules) + ", solver storage " + megabytes(m.solver) +
                      ", solver and printout scratch " + megabytes(m.work);
    if (ctl.isolver == 2) {
        why += ", with " + std::to_string(ctl.gm_nsave) + " saved GMRES directions";
    }
    why += "), ";
    if (left < free && left == have) {
        why += megabytes(have) + " are left under the address-space limit (ulimit -v)";
    } else {
        why += megabytes(have) + " are available";
    }
    msg_both("(/TR5,A/TR11,A/TR11,A,3I12)", {kHeading, why, "NX, NY, NZ read:", mesh.nx, mesh.ny, mesh.nz});
    run.errflag(err_grid_too_large) = true;
    return false;
}

}  // namespace vk
