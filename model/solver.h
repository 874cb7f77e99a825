// Storage of the slice solver (solver option 1): the band of the Newton matrix
// of one x-z slice with its right side and column scale factors.
#pragma once

#include "platform/array.h"

namespace vk {

struct Solver {
    // Full band width: 4*nx+3 when nx < nz, else 4*nz+3; the diagonal lies in
    // band column (mbw+1)/2.
    int mbw = 0;
    Array2<double> bmat;    // (2*nxz, mbw) row r: equation r; unknown q in column q - r + (mbw+1)/2
    Array1<double> brhs;    // (2*nxz) negated residuals, replaced by the solution
    Array1<double> bscale;  // (2*nxz) column scale factors (one slice only)
};

extern Solver solver;

void alloc_solver(int& status);

}  // namespace vk
