// The level-1 BLAS routines of GMRES (norm, dot product, y := y + alpha*x),
// through the reference library's Fortran interface, unit strides.
#pragma once

extern "C" {
double dnrm2_(const int* n, const double* x, const int* incx);
double ddot_(const int* n, const double* x, const int* incx, const double* y, const int* incy);
void daxpy_(const int* n, const double* alpha, const double* x, const int* incx, double* y, const int* incy);
}

namespace vk {

inline double dnrm2(int n, const double* x)
{
    const int one = 1;
    return dnrm2_(&n, x, &one);
}

inline double ddot(int n, const double* x, const double* y)
{
    const int one = 1;
    return ddot_(&n, x, &one, y, &one);
}

inline void daxpy(int n, double alpha, const double* x, double* y)
{
    const int one = 1;
    daxpy_(&n, &alpha, x, &one, y, &one);
}

}  // namespace vk
