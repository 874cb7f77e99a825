#include "model/grid_size.h"

#include "model/messages.h"
#include "model/run.h"

namespace vk {

namespace {

constexpr const char* msg_heading = "***** Invalid grid dimensions *****";
constexpr const char* msg_too_small = "NX, NY and NZ must each be 1 or more; NX, NY, NZ read:";
constexpr const char* msg_too_large =
    "Grid too large: a cell, face or equation count exceeds 2147483647; NX, NY, NZ read:";

}  // namespace

bool check_grid_size(int nx, int ny, int nz)
{
    const int err = grid_size_error(nx, ny, nz);
    if (err == 0) {
        return true;
    }
    msg_both("(/TR5,A/TR11,A,3I12)",
             {msg_heading, err == err_grid_too_small ? msg_too_small : msg_too_large, nx, ny, nz});
    run.errflag(err) = true;
    return false;
}

}  // namespace vk
