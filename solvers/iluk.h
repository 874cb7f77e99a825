// Incomplete LU factorisation by level of fill, ILU(k), the preconditioner of
// the whole-grid solver for ILU type 2; fill_stor counts its storage.
#pragma once

#include "platform/array.h"

namespace vk {

// Factors a, ja, ia into alu, jalu, iustart (the form of ilut) keeping every
// entry of level <= lfil: pattern entries have level 0, an entry made by
// eliminating with row r has level lev(i,r) + lev(r,c) + 1, the smallest over
// its paths. The levels follow the pattern alone, zero values included. The
// storage counted by fill_stor for the same lfil is filled exactly. ierr: 0
// done; -1 a row part outgrows the work row, or a row holds a column twice;
// -2 L or -3 U entries beyond the length of jalu; -4 lfil < 0; -5 a zero
// pivot; -6 / -7 the work arrays could not be allocated / released.
void iluk(int n, const Array1<double>& a, const Array1<int>& ja, const Array1<int>& ia, int lfil,
          Array1<double>& alu, Array1<int>& jalu, Array1<int>& iustart, int& ierr);

}  // namespace vk
