// Incomplete LU factorisation with threshold dropping and a fill limit
// (ILUT), the preconditioner of the whole-grid solver for ILU type 1.
#pragma once

#include "platform/array.h"

namespace vk {

// Factors the n x n matrix a, ja, ia (rows unsorted, each column at most
// once) into alu, jalu, iustart in modified sparse-row form: alu(i) the
// reciprocal pivot of row i, jalu(1..n+1) the row starts, then per row its L
// multipliers, iustart(i), its off-diagonal U entries. A row keeps at most
// lfil multipliers of magnitude above droptol and lfil-1 U entries above
// droptol times its mean absolute value; a zero pivot is replaced by
// (droptol + 0.0001) times that mean. The storage limit is the length of
// jalu. ierr: 0 done; -1 a row part outgrows the work row, or a row holds a
// column twice; -2 L or -3 U beyond the storage; -4 lfil < 0; -5 a row of
// zeros; -6 / -7 the work arrays could not be allocated / released.
void ilut(int n, const Array1<double>& a, const Array1<int>& ja, const Array1<int>& ia, int lfil, double droptol,
          Array1<double>& alu, Array1<int>& jalu, Array1<int>& iustart, int& ierr);

// Quick-split: reorders v(1..len), and ind alongside, so that v(1..ncut) hold
// ncut entries of largest absolute value (in no set order). Nothing unless
// 1 <= ncut <= len. v and ind point at element 1 of the part to split.
void split_largest(double* v, int* ind, int len, int ncut);

}  // namespace vk
