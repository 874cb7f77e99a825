/*
 * Refuses a grid whose sizes cannot be used, and measures the memory that one would take.
 * check_grid_size leaves the verdict to grid_size_error and uses the error number it gets as the
 * index of the flag to raise. module_bytes lends the sizes to the shared mesh while it counts, so
 * nothing else may use mesh meanwhile.
 */
#include "model/grid_size.h"

#include <cstdint>

#include "model/alloc_steps.h"
#include "model/bc.h"
#include "model/fdeq.h"
#include "model/ic.h"
#include "model/mesh.h"
#include "model/messages.h"
#include "model/parameters.h"
#include "model/run.h"
#include "model/source.h"
#include "model/variables.h"

namespace vk {

namespace {

constexpr const char* msg_heading = "***** Invalid grid dimensions *****";
constexpr const char* msg_too_small = "NX, NY and NZ must each be 1 or more; NX, NY, NZ read:";
constexpr const char* msg_too_large =
    "Grid too large: a cell, face or equation count exceeds 2147483647; NX, NY, NZ read:";

}  // namespace

std::int64_t module_bytes(int nx, int ny, int nz)
{
    // The allocation routines themselves, counting instead of allocating.
    const int keep[3] = {mesh.nx, mesh.ny, mesh.nz};
    mesh.nx = nx;
    mesh.ny = ny;
    mesh.nz = nz;
    std::int64_t bytes = 0;
    AllocSteps::counting = &bytes;
    int status = 0;
    // alloc_mesh goes first because it derives the counts, such as nxyz, by which alloc_fdeq and
    // alloc_ic size their arrays.
    for (void (*alloc)(int&) : {alloc_mesh, alloc_fdeq, alloc_parameters, alloc_ic, alloc_variables, alloc_bc,
                                alloc_source}) {
        alloc(status);
    }
    AllocSteps::counting = nullptr;
    mesh.nx = keep[0];
    mesh.ny = keep[1];
    mesh.nz = keep[2];
    return bytes;
}

bool check_grid_size(int nx, int ny, int nz)
{
    // A grid of 2000 by 1000 by 600 has 1.2e9 cells, which fit, but 2.4e9 equations, which do not:
    // error 8.
    const int err = grid_size_error(nx, ny, nz);
    if (err != 0) {
        msg_both("(/TR5,A/TR11,A,3I12)",
                 {msg_heading, err == err_grid_too_small ? msg_too_small : msg_too_large, nx, ny, nz});
        run.errflag(err) = true;
        return false;
    }
    return true;
}

}  // namespace vk
