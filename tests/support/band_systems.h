// Band systems for the tests and the benchmark of the slice band elimination:
// a general band matrix held by diagonals, the band matrix of a 2-D slice of
// nodes with two unknowns each, and the loaders into the slice solver's
// `bmat` and into LAPACK's band storage.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "model/solver.h"

extern "C" {
void dgbsv_(const int* n, const int* kl, const int* ku, const int* nrhs, double* ab, const int* ldab,
            int* ipiv, double* b, const int* ldb, int* info);
void dgbtrf_(const int* m, const int* n, const int* kl, const int* ku, double* ab, const int* ldab,
             int* ipiv, int* info);
void dgbtrs_(const char* trans, const int* n, const int* kl, const int* ku, const int* nrhs,
             const double* ab, const int* ldab, const int* ipiv, double* b, const int* ldb, int* info,
             std::size_t trans_len);
}

namespace vk::test {

// An n x n matrix with half bandwidth d, entry (i, j) for |i - j| <= d.
struct BandSystem {
    int n = 0, d = 0;
    std::vector<double> v;

    BandSystem(int n_, int d_) : n(n_), d(d_), v(static_cast<std::size_t>(n_) * (2 * d_ + 1), 0.0) {}
    double& at(int i, int j) { return v[static_cast<std::size_t>(i - 1) * (2 * d + 1) + (j - i + d)]; }
    double at(int i, int j) const { return v[static_cast<std::size_t>(i - 1) * (2 * d + 1) + (j - i + d)]; }
    bool in_band(int i, int j) const { return i >= 1 && j >= 1 && i <= n && j <= n && std::abs(i - j) <= d; }

    std::vector<double> times(const std::vector<double>& x) const
    {
        std::vector<double> y(n, 0.0);
        for (int i = 1; i <= n; ++i) {
            for (int j = std::max(1, i - d); j <= std::min(n, i + d); ++j) {
                y[i - 1] += at(i, j) * x[j - 1];
            }
        }
        return y;
    }
};

// Calls put(i, j, value) for every entry of the band matrix of an nx x nz
// slice of nodes numbered along the shorter side, two unknowns per node, the
// layout of the slice solver: diagonally dominant 2 x 2 blocks, coupled to
// the x and z neighbours. Its half bandwidth is 2*min(nx, nz) + 1.
template <class Put>
void slice_entries(int nx, int nz, unsigned seed, Put&& put)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0.1, 1.0);
    const bool by_column = nz < nx;
    auto node = [&](int i, int k) { return by_column ? k + nz * (i - 1) : i + nx * (k - 1); };
    for (int k = 1; k <= nz; ++k) {
        for (int i = 1; i <= nx; ++i) {
            const int m = node(i, k);
            double off[2][2] = {{0, 0}, {0, 0}};
            auto couple = [&](int q) {
                for (int a = 0; a < 2; ++a) {
                    for (int b = 0; b < 2; ++b) {
                        const double c = -u(rng);
                        put(2 * m - 1 + a, 2 * q - 1 + b, c);
                        off[a][b] += std::abs(c);
                    }
                }
            };
            if (i < nx) couple(node(i + 1, k));
            if (i > 1) couple(node(i - 1, k));
            if (k < nz) couple(node(i, k + 1));
            if (k > 1) couple(node(i, k - 1));
            const double pm = u(rng), ph = u(rng);
            put(2 * m - 1, 2 * m - 1, off[0][0] + off[0][1] + pm + 1.0);
            put(2 * m - 1, 2 * m, pm);
            put(2 * m, 2 * m - 1, -ph);
            put(2 * m, 2 * m, off[1][0] + off[1][1] + ph + 1.0);
        }
    }
}

// Allocates the slice solver's band (rows >= n, bandwidth 2d+1), fills it with
// NaN, so that any entry outside the matrix that reached a solution would
// show, and stores `a` in it.
inline void load_bmat(const BandSystem& a, int rows)
{
    solver = Solver{};
    solver.mbw = 2 * a.d + 1;
    solver.bmat.allocate(rows, solver.mbw);
    solver.brhs.allocate(rows);
    solver.bscale.allocate(rows);
    solver.bmat.fill(std::numeric_limits<double>::quiet_NaN());
    solver.brhs.fill(std::numeric_limits<double>::quiet_NaN());
    const int w = a.d + 1;
    for (int i = 1; i <= a.n; ++i) {
        for (int j = std::max(1, i - a.d); j <= std::min(a.n, i + a.d); ++j) {
            solver.bmat(i, j - i + w) = a.at(i, j);
        }
    }
}

// LAPACK's band storage of a matrix with kl = ku = d, room for the fill of
// partial pivoting: ldab = 3d + 1, entry (i, j) at row 2d + 1 + i - j of
// column j.
struct LapackBand {
    int n = 0, d = 0, ldab = 0;
    std::vector<double> ab;
    std::vector<int> ipiv;

    LapackBand(int n_, int d_)
        : n(n_), d(d_), ldab(3 * d_ + 1), ab(static_cast<std::size_t>(ldab) * n_, 0.0), ipiv(n_, 0)
    {
    }
    double& at(int i, int j) { return ab[static_cast<std::size_t>(j - 1) * ldab + (2 * d + i - j)]; }
};

inline LapackBand lapack_band(const BandSystem& a)
{
    LapackBand l(a.n, a.d);
    for (int i = 1; i <= a.n; ++i) {
        for (int j = std::max(1, i - a.d); j <= std::min(a.n, i + a.d); ++j) {
            l.at(i, j) = a.at(i, j);
        }
    }
    return l;
}

}  // namespace vk::test
