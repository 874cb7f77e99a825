// Row and column equilibration: the norms left after scaling for each norm
// selector, the factors handed back, and the rows or columns that cannot be
// scaled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "solvers/scaling.h"
#include "tests/solvers/csr_fixture.h"

namespace vk {
namespace {

using test::Csr;

// Output arrays of one scaling, filled with a sentinel to see what is written.
struct Out {
    Array1<double> scale, b;
    Array1<int> jb, ib;
    explicit Out(const Csr& m) : scale(m.n), b(m.a.extent()), jb(m.ja.extent()), ib(m.n + 1)
    {
        b.fill(-7.0);
        jb.fill(-7);
        ib.fill(-7);
    }
};

double norm_of(const std::vector<double>& v, int nrm)
{
    double s = 0.0;
    for (double x : v) {
        s = nrm == 0 ? std::max(s, std::abs(x)) : (nrm == 1 ? s + std::abs(x) : s + x * x);
    }
    return nrm == 2 ? std::sqrt(s) : s;
}

std::vector<double> row_values(const Csr& m, const Array1<double>& b, int i)
{
    std::vector<double> v;
    for (int k = m.ia(i); k < m.ia(i + 1); ++k) {
        v.push_back(b(k));
    }
    return v;
}

std::vector<double> col_values(const Csr& m, const Array1<double>& b, int c)
{
    std::vector<double> v;
    for (int k = 1; k < m.ia(m.n + 1); ++k) {
        if (m.ja(k) == c) {
            v.push_back(b(k));
        }
    }
    return v;
}

Csr small()
{
    // unsorted columns, a unit row, and a column (3) met in several rows
    return test::csr({{{2, 4.0}, {1, 3.0}}, {{3, -2.0}, {1, 1.0}, {2, 0.5}}, {{3, 1.0}}, {{4, 5.0}, {3, -1.0}}});
}

TEST(Scaling, ARowOfThreeAndFourBecomesPointSixAndPointEight)
{
    const Csr m = small();
    Out o(m);
    int ierr = -1;
    scale_rows(m.n, 1, 2, m.a, m.ja, m.ia, o.scale, o.b, o.jb, o.ib, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_DOUBLE_EQ(o.scale(1), 0.2);
    EXPECT_DOUBLE_EQ(o.b(1), 0.8);
    EXPECT_DOUBLE_EQ(o.b(2), 0.6);
    EXPECT_DOUBLE_EQ(o.scale(3), 1.0);  // the unit row keeps its factor
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(o.jb(k), m.ja(k));
    }
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(o.ib(i), m.ia(i));
    }
}

TEST(Scaling, EveryRowOrColumnHasNormOneForEachSelector)
{
    const Csr m = small();
    for (int nrm = 0; nrm <= 2; ++nrm) {
        Out r(m);
        int ierr = -1;
        scale_rows(m.n, 1, nrm, m.a, m.ja, m.ia, r.scale, r.b, r.jb, r.ib, ierr);
        ASSERT_EQ(ierr, 0);
        Out c(m);
        scale_cols(m.n, 1, nrm, m.a, m.ja, m.ia, c.scale, c.b, c.jb, c.ib, ierr);
        ASSERT_EQ(ierr, 0);
        for (int i = 1; i <= m.n; ++i) {
            EXPECT_NEAR(norm_of(row_values(m, r.b, i), nrm), 1.0, 1e-15) << "row " << i << " selector " << nrm;
            EXPECT_NEAR(norm_of(col_values(m, c.b, i), nrm), 1.0, 1e-15) << "column " << i << " selector " << nrm;
            // the factors are the reciprocal norms of the input
            EXPECT_NEAR(r.scale(i) * norm_of(row_values(m, m.a, i), nrm), 1.0, 1e-15);
            EXPECT_NEAR(c.scale(i) * norm_of(col_values(m, m.a, i), nrm), 1.0, 1e-15);
        }
    }
}

TEST(Scaling, BothScalingsOfAGridSystemInTheDriversOrder)
{
    test::grid_pattern(3, 2, 3, {5});
    Csr m = test::random_values(11);
    // a constant-value cell: unit rows
    for (int k = m.ia(3); k < m.ia(5); ++k) {
        m.a(k) = k == m.ia(3) || k == m.ia(4) ? 1.0 : 0.0;
    }
    Out r(m);
    int ierr = -1;
    scale_rows(m.n, 1, 2, m.a, m.ja, m.ia, r.scale, r.b, r.jb, r.ib, ierr);
    ASSERT_EQ(ierr, 0);
    Out c(m);
    Csr rs{m.n, std::move(r.b), std::move(r.jb), std::move(r.ib)};
    scale_cols(m.n, 1, 2, rs.a, rs.ja, rs.ia, c.scale, c.b, c.jb, c.ib, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_DOUBLE_EQ(r.scale(3), 1.0);
    EXPECT_DOUBLE_EQ(r.scale(4), 1.0);
    for (int i = 1; i <= m.n; ++i) {
        EXPECT_NEAR(norm_of(row_values(m, rs.a, i), 2), 1.0, 1e-14) << i;
        EXPECT_NEAR(norm_of(col_values(m, c.b, i), 2), 1.0, 1e-14) << i;
    }
    // b = diag(rowsc) * A * diag(colsc)
    for (int i = 1; i <= m.n; ++i) {
        for (int k = m.ia(i); k < m.ia(i + 1); ++k) {
            EXPECT_NEAR(c.b(k), r.scale(i) * m.a(k) * c.scale(m.ja(k)), 1e-15);
        }
    }
}

TEST(Scaling, AZeroNormStopsAtItsRowOrColumn)
{
    // Row 3 holds one entry, (3, 3); column 3 also has entries in rows 2 and 4.
    Csr m = small();
    m.a(6) = 0.0;
    for (int nrm = 0; nrm <= 2; ++nrm) {
        Out r(m);
        int ierr = -1;
        scale_rows(m.n, 1, nrm, m.a, m.ja, m.ia, r.scale, r.b, r.jb, r.ib, ierr);
        EXPECT_EQ(ierr, 3) << " selector " << nrm;
        EXPECT_NEAR(r.scale(1) * norm_of(row_values(m, m.a, 1), nrm), 1.0, 1e-15);  // inverted
        EXPECT_EQ(r.b(1), -7.0);  // nothing written
        EXPECT_EQ(r.jb(1), -7);
        EXPECT_EQ(r.ib(1), -7);
    }
    // a column of zeros
    m = small();
    m.a(1) = 0.0;  // (1, 2)
    m.a(5) = 0.0;  // (2, 2)
    Out col(m);
    int ierr = -1;
    scale_cols(m.n, 1, 2, m.a, m.ja, m.ia, col.scale, col.b, col.jb, col.ib, ierr);
    EXPECT_EQ(ierr, 2);
    EXPECT_EQ(col.b(1), -7.0);
}

TEST(Scaling, ANormThatIsNotANumberOrInfiniteIsCarriedIntoTheMatrix)
{
    // Only an exact 0 stops the scaling: a NaN norm gives a NaN factor, an
    // infinite one the factor 0, and the solver meets what they leave.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double v : {nan, inf}) {
        SCOPED_TRACE(v);
        Csr m = small();
        m.a(6) = v;  // (3, 3), the only entry of row 3
        Out r(m);
        int ierr = -1;
        scale_rows(m.n, 1, 2, m.a, m.ja, m.ia, r.scale, r.b, r.jb, r.ib, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(std::isnan(r.scale(3)), std::isnan(v));
        if (!std::isnan(v)) {
            EXPECT_EQ(r.scale(3), 0.0);
        }
        EXPECT_TRUE(std::isnan(r.b(6)));  // NaN * factor, or inf * 0
        EXPECT_NEAR(norm_of(row_values(m, r.b, 1), 2), 1.0, 1e-15);  // the other rows as ever
        EXPECT_EQ(r.jb(6), m.ja(6));
        Out c(m);
        ierr = -1;
        scale_cols(m.n, 1, 2, m.a, m.ja, m.ia, c.scale, c.b, c.jb, c.ib, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(std::isnan(c.scale(3)), std::isnan(v));
        EXPECT_NEAR(norm_of(col_values(m, c.b, 1), 2), 1.0, 1e-15);
    }
}

TEST(Scaling, NoRowsLeavesTheOutputAlone)
{
    Csr m = test::csr({});
    Out o(m);
    int ierr = -1;
    scale_rows(0, 0, 2, m.a, m.ja, m.ia, o.scale, o.b, o.jb, o.ib, ierr);
    EXPECT_EQ(ierr, 0);
    ierr = -1;
    scale_cols(0, 0, 2, m.a, m.ja, m.ia, o.scale, o.b, o.jb, o.ib, ierr);
    EXPECT_EQ(ierr, 0);
}

}  // namespace
}  // namespace vk
