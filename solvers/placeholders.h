// Routines of the linear solvers that the set-up calls and that later work
// builds. Each stub stops the program with "<name>: not built yet". Whoever
// builds a routine removes its declaration and stub here and includes the
// real header at the call site.
#pragma once

#include "platform/array.h"

namespace vk {

// Symbolic pass of ILU(k): the storage length of the factors for the level
// of fill lfil.
void fill_stor(int n, const Array1<int>& ja, const Array1<int>& ia, int lfil, int& nnz_ilu);

}  // namespace vk
