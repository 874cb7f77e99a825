// Direct solution of the band system of one x-z slice: Gaussian elimination
// without pivoting, in place on `bmat`, the solution replacing `brhs`.
#pragma once

namespace vk {

// Status of band_solve besides 0 (success) and a positive equation number.
constexpr int band_no_storage = -1;

// mode 1 factors rows 1..n of `bmat`; mode 2 solves `brhs` with the factors
// that stand in `bmat`; any other mode does both. n >= 1.
// After factoring, band column W = (mbw+1)/2 holds the pivots, the columns
// above it the rows of U and the columns below it the multipliers of L,
// negated.
// Returns 0, or the equation whose pivot is zero or not finite (the solve is
// then not done and `brhs` is left as it was), or band_no_storage when the
// scratch storage of the factoring could not be had.
int band_solve(int mode, int n);

}  // namespace vk
