// ILUT: the factors of small matrices worked by hand, the fill limit, the
// drop tests at their tolerance, the quick-split's order among equal values,
// the replaced pivot and every failure code; with no dropping the factors
// are the exact LU of a grid system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/array.h"
#include "solvers/ilut.h"
#include "tests/solvers/csr_fixture.h"
#include "tests/support/capture.h"

namespace vk {
namespace {

using test::Csr;
using test::Factors;

int run_ilut(const Csr& m, int lfil, double droptol, Factors& f)
{
    int ierr = 99;
    ilut(m.n, m.a, m.ja, m.ia, lfil, droptol, f.alu, f.jalu, f.iustart, ierr);
    return ierr;
}

std::vector<int> l_columns(const Factors& f, int i)
{
    std::vector<int> v;
    for (int k = f.jalu(i); k < f.iustart(i); ++k) {
        v.push_back(f.jalu(k));
    }
    return v;
}

std::vector<int> u_columns(const Factors& f, int i)
{
    std::vector<int> v;
    for (int k = f.iustart(i); k < f.jalu(i + 1); ++k) {
        v.push_back(f.jalu(k));
    }
    return v;
}

TEST(Ilut, ADiagonalMatrixGivesReciprocalPivotsOnly)
{
    const Csr m = test::csr({{{1, 2.0}}, {{2, -4.0}}, {{3, 0.5}}});
    const struct {
        int lfil;
        double droptol;
    } cases[] = {{1, 0.001}, {5, 0.5}, {3, 0.0}};
    for (const auto& c : cases) {
        Factors f(3, 3 * (2 * c.lfil + 1));
        ASSERT_EQ(run_ilut(m, c.lfil, c.droptol, f), 0);
        EXPECT_DOUBLE_EQ(f.alu(1), 0.5);
        EXPECT_DOUBLE_EQ(f.alu(2), -0.25);
        EXPECT_DOUBLE_EQ(f.alu(3), 2.0);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(f.jalu(i), 5) << "lfil " << c.lfil;
        }
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(f.iustart(i), 5);
        }
    }
}

TEST(Ilut, WithoutDroppingTheFactorsAreTheExactLuOfAGridSystem)
{
    test::grid_pattern(3, 2, 2, {4});
    const Csr m = test::random_values(3, 0.5);
    Factors f(m.n, static_cast<std::int64_t>(m.n) * (2 * m.n + 1));
    ASSERT_EQ(run_ilut(m, m.n, 0.0, f), 0);
    Eigen::MatrixXd l, u;
    f.dense(m.n, l, u);
    const Eigen::MatrixXd a = Eigen::MatrixXd(test::to_eigen(m));
    EXPECT_LT((l * u - a).norm(), 1e-13 * a.norm());
}

TEST(Ilut, FillLimitOneKeepsOneMultiplierAndNoUpperEntry)
{
    test::grid_pattern(2, 2, 2);
    const Csr m = test::random_values(5, 0.2);
    Factors f(m.n, 3 * m.n);
    ASSERT_EQ(run_ilut(m, 1, 0.0, f), 0);
    for (int i = 1; i <= m.n; ++i) {
        EXPECT_LE(l_columns(f, i).size(), 1u) << i;
        EXPECT_TRUE(u_columns(f, i).empty()) << i;
        if (i > 1) {
            EXPECT_EQ(l_columns(f, i).size(), 1u) << i;  // every row but the first has a coupling to the left
        }
    }
}

TEST(Ilut, QuickSplitOrderAmongEqualValues)
{
    // Worked by hand from the swap order: the entry kept among equal values
    // is not the first of them.
    const struct {
        std::vector<double> v;
        int ncut;
        std::vector<int> ind;
    } cases[] = {
        {{1, 3, 3, 2}, 1, {3, 2, 4, 1}},
        {{1, 3, 3, 2}, 2, {3, 2, 4, 1}},
        {{2, 2, 2}, 1, {1, 2, 3}},
        {{1, -5, 4}, 0, {1, 2, 3}},  // count outside 1..len: nothing moves
        {{1, -5, 4}, 4, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        std::vector<double> v = c.v;
        std::vector<int> ind;
        for (int i = 1; i <= static_cast<int>(v.size()); ++i) {
            ind.push_back(i);
        }
        split_largest(v.data(), ind.data(), static_cast<int>(v.size()), c.ncut);
        EXPECT_EQ(ind, c.ind) << "ncut " << c.ncut;
        for (std::size_t k = 0; k < v.size(); ++k) {
            EXPECT_EQ(v[k], c.v[ind[k] - 1]);  // values travel with their indices
        }
    }

    // In the factorisation: U entries 1, 3, 3, 2 in columns 2..5 with lfil 2
    // store one of them, the 3 of column 4; multipliers 1, 3, 3 with lfil 1
    // keep the one of column 3.
    const Csr m = test::csr({{{1, 10.0}, {2, 1.0}, {3, 3.0}, {4, 3.0}, {5, 2.0}},
                             {{2, 1.0}},
                             {{3, 1.0}},
                             {{4, 1.0}},
                             {{5, 1.0}}});
    Factors f(5, 25);
    ASSERT_EQ(run_ilut(m, 2, 1e-3, f), 0);
    EXPECT_EQ(u_columns(f, 1), std::vector<int>{4});
    const Csr lower = test::csr({{{1, 1.0}}, {{2, 1.0}}, {{3, 1.0}}, {{4, 10.0}, {1, 1.0}, {2, 3.0}, {3, 3.0}}});
    Factors g(4, 12);
    ASSERT_EQ(run_ilut(lower, 1, 1e-3, g), 0);
    EXPECT_EQ(l_columns(g, 4), std::vector<int>{3});
}

TEST(Ilut, DropTestsAtTheirTolerance)
{
    const struct {
        double a21, a12, droptol;
        std::size_t nl2, nu1;  // multipliers kept in row 2, U entries in row 1
    } cases[] = {
        {0.25, 0.0, 0.25, 0, 0},        // multiplier equal to droptol: dropped
        {0.2500001, 0.0, 0.25, 1, 0},   // just above: kept
        {0.0, 1.0, 0.5, 0, 0},          // U entry equal to droptol times the row mean (4/2): dropped
        {0.0, 1.25, 0.5, 0, 1},         // above: kept
    };
    for (const auto& c : cases) {
        const Csr m = test::csr({{{1, c.a21 == 0.0 ? 3.0 : 1.0}, {2, c.a12}}, {{1, c.a21}, {2, 1.0}}});
        Factors f(2, 10);
        ASSERT_EQ(run_ilut(m, 3, c.droptol, f), 0);
        EXPECT_EQ(l_columns(f, 2).size(), c.nl2) << c.a21 << " " << c.a12;
        EXPECT_EQ(u_columns(f, 1).size(), c.nu1) << c.a21 << " " << c.a12;
    }
}

TEST(Ilut, AZeroPivotIsReplaced)
{
    // Row 1 has no diagonal: its pivot becomes (droptol + 0.0001) times its
    // mean absolute value 1; row 2 then eliminates with it.
    const Csr m = test::csr({{{2, 1.0}}, {{1, 1.0}, {2, 0.0}}});
    Factors f(2, 10);
    ASSERT_EQ(run_ilut(m, 2, 0.001, f), 0);
    const double piv = 0.0011;
    EXPECT_DOUBLE_EQ(f.alu(1), 1.0 / piv);
    ASSERT_EQ(l_columns(f, 2), std::vector<int>{1});
    EXPECT_DOUBLE_EQ(f.alu(f.jalu(2)), 1.0 / piv);
    EXPECT_DOUBLE_EQ(f.alu(2), 1.0 / (-1.0 / piv));
}

TEST(Ilut, FailureCodes)
{
    const Csr lower4 = test::csr({{{1, 1.0}}, {{2, 1.0}}, {{3, 1.0}}, {{4, 1.0}, {1, 1.0}, {2, 1.0}, {3, 1.0}}});
    const struct {
        const char* what;
        Csr m;
        int lfil;
        std::int64_t nnz_ilu;
        int ierr;
    } cases[] = {
        {"zero row", test::csr({{{1, 1.0}}, {{2, 0.0}, {1, 0.0}}}), 5, 22, -5},
        {"empty row", test::csr({{{1, 1.0}}, {}}), 5, 22, -5},
        {"negative fill limit", test::csr({{{1, 1.0}}}), -1, 3, -4},
        {"fill limit 0 in its storage", test::csr({{{1, 1.0}}, {{2, 1.0}}}), 0, 2, -3},
        {"L beyond the storage", test::copy(lower4), 3, 6, -2},
        {"U beyond the storage", test::csr({{{1, 1.0}, {2, 1.0}}, {{2, 1.0}}}), 2, 3, -3},
    };
    for (const auto& c : cases) {
        Factors f(c.m.n, c.nnz_ilu);
        EXPECT_EQ(run_ilut(c.m, c.lfil, 0.001, f), c.ierr) << c.what;
    }

    const Csr m = test::csr({{{1, 1.0}}});
    Factors f(1, 3);
    int ierr = 0;
    const std::string screen = test::terminal_output([&] {
        alloc_test::arm(1);
        ierr = run_ilut(m, 1, 0.001, f);
        alloc_test::arm(0);
    });
    EXPECT_EQ(ierr, -6);
    EXPECT_EQ(screen, " Array allocation failed: ilupc-ilut\n");
}

}  // namespace
}  // namespace vk
