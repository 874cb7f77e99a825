// Products with the stored operators of the whole-grid solver: the
// compressed-row matrix and the inverse of its incomplete-LU factors.
#pragma once

#include "platform/array.h"

namespace vk {

// y = A*x for the n x n matrix a, ja, ia (x and y distinct); nothing for n < 1.
void csr_matvec(const Array1<double>& x, Array1<double>& y, const Array1<double>& a, const Array1<int>& ja,
                const Array1<int>& ia, int n);

// out = (LU)^-1 * in for the factors alu, jalu, iustart of ilut or iluk (unit
// lower triangle, reciprocal pivots in alu(1..n)); in and out may be the same
// array. Nothing for n < 1.
void ilu_solve(const Array1<double>& in, Array1<double>& out, const Array1<double>& alu, const Array1<int>& jalu,
               const Array1<int>& iustart, int n);

// The same for vectors of n values from x, y, in, out on (element 1 first),
// such as the columns of GMRES's basis.
void csr_matvec(const double* x, double* y, const Array1<double>& a, const Array1<int>& ja, const Array1<int>& ia,
                int n);
void ilu_solve(const double* in, double* out, const Array1<double>& alu, const Array1<int>& jalu,
               const Array1<int>& iustart, int n);

}  // namespace vk
