// The limits of the grid sizes: every size at least 1, and every cell, face
// and equation count of the grid within a 32-bit signed integer.
#pragma once

#include <cstdint>

namespace vk {

constexpr int err_grid_too_small = 9;  // a size below 1
constexpr int err_grid_too_large = 8;  // a count beyond 32 bits

// 0 when the sizes are usable, else the number of the error that refuses them.
int grid_size_error(int nx, int ny, int nz);

// Bytes that the data modules sized by the grid take (mesh, fdeq,
// parameters, ic, variables, bc and source), counted by their own allocation
// routines without allocating anything.
std::int64_t module_bytes(int nx, int ny, int nz);

// Checks the grid sizes where they are read: every size at least 1 and the
// counts within 32 bits (the memory a run takes is checked once its solver is
// known). A refused grid gets its message on the terminal and in "Calc_log"
// and its error flag; the result is false.
bool check_grid_size(int nx, int ny, int nz);

}  // namespace vk
