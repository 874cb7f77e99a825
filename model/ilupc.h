// Incomplete-LU factors of the whole-grid matrix in modified sparse-row form.
#pragma once

#include "platform/array.h"

namespace vk {

struct Ilupc {
    int nnz_ilu = 0;  // storage length of the factors

    Array1<double> alu;   // (nnz_ilu+1) 1..neq reciprocal diagonal of U, from neq+2 L and U by rows
    Array1<int> jalu;     // (nnz_ilu+1) 1..neq+1 row starts, from neq+2 column numbers
    Array1<int> iustart;  // (neq) position of the first entry of U in each row
    Array1<int> iluaux;   // (nnz_ilu+1) spare, allocated and released with the others
};

extern Ilupc ilupc;

void alloc_ilupc(int& status);

}  // namespace vk
