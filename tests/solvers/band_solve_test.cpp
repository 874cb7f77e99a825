// The band elimination without pivoting against LAPACK's band solver with
// partial pivoting, on band matrices of every width the slice solver meets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "model/solver.h"
#include "platform/array.h"
#include "solvers/band_solve.h"
#include "tests/support/band_systems.h"
#include "tests/support/modules.h"

namespace vk {
namespace {

using test::BandSystem;
using Vec = std::vector<double>;

enum class Kind {
    dominant,  // strictly diagonally dominant rows
    lu,        // L*U of random factors: far from dominant, but no pivot vanishes
    slice,     // the band of a 2-D slice of nodes with two unknowns each
};

struct Case {
    std::string name;
    Kind kind;
    int n;      // equations
    int d;      // half bandwidth (for a slice: nx, and d follows)
    int extra;  // rows of bmat beyond n
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The factors of a Kind::lu matrix, kept to check the stored factors.
struct Factors {
    BandSystem l{0, 0}, u{0, 0};
};

BandSystem make_matrix(const Case& c, Factors* f = nullptr)
{
    std::mt19937 rng(static_cast<unsigned>(c.n * 131 + c.d));
    std::uniform_real_distribution<double> r(-1.0, 1.0);
    if (c.kind == Kind::slice) {
        const int nx = c.d, nz = c.n / (2 * c.d);
        BandSystem a(c.n, 2 * std::min(nx, nz) + 1);
        test::slice_entries(nx, nz, 7, [&](int i, int j, double v) { a.at(i, j) = v; });
        return a;
    }
    BandSystem a(c.n, c.d);
    if (c.kind == Kind::dominant) {
        for (int i = 1; i <= c.n; ++i) {
            double off = 0.0;
            for (int j = std::max(1, i - c.d); j <= std::min(c.n, i + c.d); ++j) {
                if (j != i) {
                    a.at(i, j) = r(rng);
                    off += std::abs(a.at(i, j));
                }
            }
            a.at(i, i) = (r(rng) < 0 ? -1.0 : 1.0) * (off + 0.5);
        }
        return a;
    }
    BandSystem l(c.n, c.d), u(c.n, c.d);
    for (int i = 1; i <= c.n; ++i) {
        l.at(i, i) = 1.0;
        u.at(i, i) = (r(rng) < 0 ? -1.0 : 1.0) * (1.0 + std::abs(r(rng)));
        for (int j = std::max(1, i - c.d); j < i; ++j) {
            l.at(i, j) = 0.3 * r(rng);
            u.at(j, i) = r(rng);
        }
    }
    for (int i = 1; i <= c.n; ++i) {
        for (int j = std::max(1, i - c.d); j <= std::min(c.n, i + c.d); ++j) {
            double s = 0.0;
            for (int k = std::max(1, std::max(i, j) - c.d); k <= std::min(i, j); ++k) {
                s += l.at(i, k) * u.at(k, j);
            }
            a.at(i, j) = s;
        }
    }
    if (f != nullptr) {
        f->l = l;
        f->u = u;
    }
    return a;
}

Vec random_vector(int n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> r(-1.0, 1.0);
    Vec b(n);
    for (double& x : b) {
        x = r(rng);
    }
    return b;
}

void put_rhs(const Vec& b)
{
    for (std::size_t i = 0; i < b.size(); ++i) {
        solver.brhs(static_cast<std::int64_t>(i) + 1) = b[i];
    }
}

Vec get_rhs(int n)
{
    Vec x(n);
    for (int i = 1; i <= n; ++i) {
        x[i - 1] = solver.brhs(i);
    }
    return x;
}

double max_abs(const Vec& x)
{
    double m = 0.0;
    for (double v : x) {
        m = std::max(m, std::abs(v));
    }
    return m;
}

// LAPACK's solutions of a x = b for the columns of b, factored once.
std::vector<Vec> lapack_solve(const BandSystem& a, const std::vector<Vec>& bs)
{
    test::LapackBand l = test::lapack_band(a);
    const int nrhs = static_cast<int>(bs.size());
    Vec b;
    for (const Vec& x : bs) {
        b.insert(b.end(), x.begin(), x.end());
    }
    int info = 0;
    dgbsv_(&l.n, &l.d, &l.d, &nrhs, l.ab.data(), &l.ldab, l.ipiv.data(), b.data(), &l.n, &info);
    EXPECT_EQ(info, 0);
    std::vector<Vec> xs;
    for (int k = 0; k < nrhs; ++k) {
        xs.emplace_back(b.begin() + static_cast<long>(k) * a.n, b.begin() + static_cast<long>(k + 1) * a.n);
    }
    return xs;
}

void expect_close(const Vec& x, const Vec& ref, double tol, const std::string& what)
{
    ASSERT_EQ(x.size(), ref.size());
    const double scale = max_abs(ref);
    double worst = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        ASSERT_TRUE(std::isfinite(x[i])) << what << " entry " << i + 1;
        worst = std::max(worst, std::abs(x[i] - ref[i]));
    }
    EXPECT_LE(worst, tol * scale) << what;
}

class BandSolve : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { test::reset_modules(); }
};

// Factor once (mode 1), then solve three right-hand sides with the stored
// factors (mode 2); the solutions match LAPACK's, and mode 3 on the same
// system gives the same numbers bit for bit.
TEST_P(BandSolve, MatchesLapackFactorOnceSolveMany)
{
    const Case& c = GetParam();
    const BandSystem a = make_matrix(c);
    const std::vector<Vec> bs = {random_vector(a.n, 1), random_vector(a.n, 2), a.times(Vec(a.n, 1.0))};
    const std::vector<Vec> ref = lapack_solve(a, bs);
    const double tol = c.kind == Kind::lu ? 1e-8 : 1e-11;

    test::load_bmat(a, a.n + c.extra);
    ASSERT_EQ(band_solve(1, a.n), 0);
    const Array2<double> factors = [] {
        Array2<double> f(solver.bmat.extent(1), solver.bmat.extent(2));
        std::copy(solver.bmat.data(), solver.bmat.data() + solver.bmat.size(), f.data());
        return f;
    }();
    std::vector<Vec> xs;
    for (std::size_t k = 0; k < bs.size(); ++k) {
        put_rhs(bs[k]);
        ASSERT_EQ(band_solve(2, a.n), 0);
        xs.push_back(get_rhs(a.n));
        expect_close(xs.back(), ref[k], tol, "right-hand side " + std::to_string(k + 1));
    }
    expect_close(xs[2], Vec(a.n, 1.0), c.kind == Kind::lu ? 1e-7 : 1e-11, "known solution");

    test::load_bmat(a, a.n + c.extra);
    put_rhs(bs[0]);
    ASSERT_EQ(band_solve(3, a.n), 0);
    EXPECT_EQ(get_rhs(a.n), xs[0]);
    for (int r = 1; r <= a.n; ++r) {
        for (int b = std::max(1, a.d + 2 - r); b <= std::min(solver.mbw, a.n - r + a.d + 1); ++b) {
            ASSERT_EQ(solver.bmat(r, b), factors(r, b)) << "row " << r << " band column " << b;
        }
    }
}

const Case kCases[] = {
    {"one_equation", Kind::dominant, 1, 3, 0},
    {"diagonal", Kind::dominant, 9, 0, 2},
    {"tridiagonal", Kind::dominant, 40, 1, 0},
    {"one_column_slice", Kind::dominant, 60, 3, 6},
    {"narrow_short", Kind::dominant, 5, 5, 3},  // the band wider than the matrix
    {"wide", Kind::dominant, 500, 41, 20},
    {"lu_tridiagonal", Kind::lu, 50, 1, 0},
    {"lu_wide", Kind::lu, 120, 9, 4},
    {"lu_short", Kind::lu, 7, 11, 0},
    {"slice_3x4", Kind::slice, 24, 3, 0},
    {"slice_30x40", Kind::slice, 2400, 30, 0},
    {"slice_60x12", Kind::slice, 1440, 60, 10},
};

INSTANTIATE_TEST_SUITE_P(Systems, BandSolve, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return i.param.name; });

// The stored factors: pivots and rows of U at and above the diagonal band
// column, the multipliers of L below it, negated.
TEST(BandSolveFactors, HoldUAndNegatedMultipliers)
{
    test::reset_modules();
    const Case c{"lu", Kind::lu, 30, 4, 0};
    Factors f;
    const BandSystem a = make_matrix(c, &f);
    test::load_bmat(a, a.n);
    ASSERT_EQ(band_solve(1, a.n), 0);
    const int w = a.d + 1;
    for (int i = 1; i <= a.n; ++i) {
        for (int j = std::max(1, i - a.d); j <= std::min(a.n, i + a.d); ++j) {
            const double want = j >= i ? f.u.at(i, j) : -f.l.at(i, j);
            EXPECT_NEAR(solver.bmat(i, j - i + w), want, 1e-12 * (1.0 + std::abs(want))) << i << ", " << j;
        }
    }
}

// A pivot that is zero, infinite or NaN, at the first equation, inside the
// elimination, or only at the last equation, is refused: its equation is
// returned and the right-hand side is not replaced.
TEST(BandSolveRefusals, ZeroOrNonFinitePivot)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Refusal {
        const char* name;
        std::vector<std::vector<double>> rows;  // dense, n x n, d = n - 1
        int mode;
        int want;
    };
    const Refusal cases[] = {
        {"zero_first", {{0, 1}, {1, 2}}, 3, 1},
        {"zero_after_elimination", {{1, 2, 0}, {2, 4, 1}, {0, 1, 3}}, 3, 2},
        {"zero_last", {{1, 1}, {1, 1}}, 3, 2},
        {"zero_last_factor_only", {{2, 1}, {4, 2}}, 1, 2},
        {"nan_inside", {{1, 0, 0}, {0, nan, 0}, {0, 0, 1}}, 3, 2},
        {"infinite_first", {{inf, 0}, {0, 1}}, 1, 1},
        {"nan_from_entries", {{1, inf}, {1, 1}}, 3, 2},
        {"single_zero", {{0}}, 3, 1},
    };
    for (const Refusal& r : cases) {
        test::reset_modules();
        const int n = static_cast<int>(r.rows.size());
        BandSystem a(n, n - 1);
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j) {
                a.at(i, j) = r.rows[i - 1][j - 1];
            }
        }
        test::load_bmat(a, n);
        put_rhs(Vec(n, 5.0));
        EXPECT_EQ(band_solve(r.mode, n), r.want) << r.name;
        EXPECT_EQ(get_rhs(n), Vec(n, 5.0)) << r.name;
    }
}

// Factors that stand with a zero pivot are refused by a later solve too.
TEST(BandSolveRefusals, SolveWithBadStoredFactors)
{
    test::reset_modules();
    BandSystem a(3, 1);
    a.at(1, 1) = 2;
    a.at(2, 2) = 2;
    a.at(3, 3) = 2;
    test::load_bmat(a, 3);
    ASSERT_EQ(band_solve(1, 3), 0);
    solver.bmat(3, 2) = 0.0;
    put_rhs({1, 1, 1});
    EXPECT_EQ(band_solve(2, 3), 3);
    EXPECT_EQ(get_rhs(3), (Vec{1, 1, 1}));
}

TEST(BandSolveRefusals, NoScratchStorage)
{
    test::reset_modules();
    const BandSystem a = make_matrix({"", Kind::dominant, 10, 2, 0});
    test::load_bmat(a, a.n);
    alloc_test::arm(1);
    EXPECT_EQ(band_solve(3, a.n), band_no_storage);
    alloc_test::arm(0);
}

}  // namespace
}  // namespace vk
