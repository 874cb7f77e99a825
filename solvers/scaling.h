// Row and column equilibration of a matrix in compressed sparse rows.
#pragma once

#include "platform/array.h"

namespace vk {

// b = diag(scale)*A, scale(i) = 1/norm of row i. nrm: 0 largest absolute
// value, 1 sum of absolute values, 2 Euclidean. job 1 also copies the pattern
// into jb, ib. ierr = i >= 1 for the first row whose norm is exactly 0 (a
// norm that is not a number passes, and its reciprocal goes into b); b and
// the copy are then not written (factors of rows before i inverted).
void scale_rows(int n, int job, int nrm, const Array1<double>& a, const Array1<int>& ja, const Array1<int>& ia,
                Array1<double>& scale, Array1<double>& b, Array1<int>& jb, Array1<int>& ib, int& ierr);

// b = A*diag(scale), scale(c) = 1/norm of column c of the square matrix; the
// norms are gathered in the order of the stored entries. ierr as above for
// columns.
void scale_cols(int n, int job, int nrm, const Array1<double>& a, const Array1<int>& ja, const Array1<int>& ia,
                Array1<double>& scale, Array1<double>& b, Array1<int>& jb, Array1<int>& ib, int& ierr);

}  // namespace vk
