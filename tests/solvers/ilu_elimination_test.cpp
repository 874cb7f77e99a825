// The row elimination of ILUT and ILU(k) takes the next L column from a heap;
// the factors must be those of the plain elimination that scanned the L part
// for its smallest column, to the bit: the same eliminations in the same
// order, the same swaps, the same quick-split input. The plain elimination
// is kept here as the oracle, and both run on the hand-worked matrices of the
// ILUT tests, on random grid systems and on the scaled Newton systems of real
// states (liquid, flashing around a well, two-phase and steam).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "equations/formeq_csr.h"
#include "platform/array.h"
#include "solvers/fill_stor.h"
#include "solvers/iluk.h"
#include "solvers/ilut.h"
#include "tests/solvers/csr_fixture.h"
#include "tests/solvers/newton_states.h"

namespace vk {
namespace {

using test::Csr;
using test::Factors;

// ------------------------------------------------ the plain elimination
namespace plain {

int add_entry(int i, int n, int c, double v, Array1<double>& w, Array1<int>& jw, int& nl, int& nu)
{
    int pos = 0;
    if (c < i) {
        if (nl + 1 >= i) {
            return 0;
        }
        pos = ++nl;
    } else {
        if (i + nu > n) {
            return 0;
        }
        pos = i + nu;
        ++nu;
    }
    jw(pos) = c;
    w(pos) = v;
    jw(n + c) = pos;
    return pos;
}

bool unpack_row(int i, int n, const Csr& m, Array1<double>& w, Array1<int>& jw, int& nl, int& nu)
{
    nl = 0;
    nu = 1;
    jw(i) = i;
    w(i) = 0.0;
    jw(n + i) = i;
    for (int k = m.ia(i); k < m.ia(i + 1); ++k) {
        const int c = m.ja(k);
        if (c == i) {
            w(i) = m.a(k);
        } else if (add_entry(i, n, c, m.a(k), w, jw, nl, nu) == 0) {
            return false;
        }
    }
    return true;
}

// The scan over positions q..nl for the smallest column.
void bring_smallest(int q, int nl, int n, Array1<double>& w, Array1<int>& jw, bool levels)
{
    int k = q;
    for (int p = q + 1; p <= nl; ++p) {
        if (jw(p) < jw(k)) {
            k = p;
        }
    }
    if (k == q) {
        return;
    }
    std::swap(w(q), w(k));
    std::swap(jw(q), jw(k));
    jw(n + jw(q)) = q;
    jw(n + jw(k)) = k;
    if (levels) {
        std::swap(jw(2 * n + q), jw(2 * n + k));
    }
}

int ilut_row(int i, const Csr& m, int lfil, double droptol, Factors& f, Array1<double>& w, Array1<int>& jw, int& p)
{
    const int n = m.n;
    const int first = m.ia(i);
    const int len = m.ia(i + 1) - first;
    double t = 0.0;
    for (int k = first; k < first + len; ++k) {
        t += std::abs(m.a(k));
    }
    if (len <= 0 || t == 0.0) {
        return -5;
    }
    t /= static_cast<float>(len);
    int nl = 0;
    int nu = 0;
    if (!unpack_row(i, n, m, w, jw, nl, nu)) {
        return -1;
    }
    int kept = 0;
    for (int q = 1; q <= nl; ++q) {
        bring_smallest(q, nl, n, w, jw, false);
        const int r = jw(q);
        const double fm = w(q) * f.alu(r);
        jw(n + r) = 0;
        if (std::abs(fm) <= droptol) {
            continue;
        }
        for (int k = f.iustart(r); k < f.jalu(r + 1); ++k) {
            const int c = f.jalu(k);
            const double s = fm * f.alu(k);
            const int pos = jw(n + c);
            if (pos != 0) {
                w(pos) -= s;
            } else if (add_entry(i, n, c, -s, w, jw, nl, nu) == 0) {
                return -1;
            }
        }
        ++kept;
        w(kept) = fm;
        jw(kept) = r;
    }
    for (int k = 0; k < nu; ++k) {
        jw(n + jw(i + k)) = 0;
    }
    const int nlkeep = std::min(kept, lfil);
    split_largest(&w(1), &jw(1), kept, nlkeep);
    const int limit = static_cast<int>(f.jalu.extent());
    for (int k = 1; k <= nlkeep; ++k) {
        if (p > limit) {
            return -2;
        }
        f.alu(p) = w(k);
        f.jalu(p) = jw(k);
        ++p;
    }
    f.iustart(i) = p;
    int u = 0;
    for (int k = 1; k < nu; ++k) {
        if (std::abs(w(i + k)) > droptol * t) {
            ++u;
            w(i + u) = w(i + k);
            jw(i + u) = jw(i + k);
        }
    }
    const int nukeep = std::min(u + 1, lfil);
    if (u > 0) {
        split_largest(&w(i + 1), &jw(i + 1), u, nukeep);
    }
    if (p + nukeep > limit) {
        return -3;
    }
    for (int k = 1; k < nukeep; ++k) {
        f.alu(p) = w(i + k);
        f.jalu(p) = jw(i + k);
        ++p;
    }
    if (w(i) == 0.0) {
        w(i) = (droptol + 0.0001) * t;
    }
    f.alu(i) = 1.0 / w(i);
    f.jalu(i + 1) = p;
    return 0;
}

int iluk_row(int i, const Csr& m, int lfil, Factors& f, Array1<int>& levs, Array1<double>& w, Array1<int>& jw,
             int& p)
{
    const int n = m.n;
    const int lv = 2 * n;
    int nl = 0;
    int nu = 0;
    if (!unpack_row(i, n, m, w, jw, nl, nu)) {
        return -1;
    }
    for (int k = 1; k <= nl; ++k) {
        jw(lv + k) = 0;
    }
    for (int k = 0; k < nu; ++k) {
        jw(lv + i + k) = 0;
    }
    for (int q = 1; q <= nl; ++q) {
        bring_smallest(q, nl, n, w, jw, true);
        const int r = jw(q);
        const int lam = jw(lv + q);
        jw(n + r) = 0;
        const double fm = w(q) * f.alu(r);
        if (lam > lfil) {
            continue;
        }
        for (int k = f.iustart(r); k < f.jalu(r + 1); ++k) {
            const int c = f.jalu(k);
            const double s = fm * f.alu(k);
            const int lev = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(lam) + levs(k) + 1,
                                                                    2147483647));
            int pos = jw(n + c);
            if (pos != 0) {
                w(pos) -= s;
                jw(lv + pos) = std::min(jw(lv + pos), lev);
            } else {
                pos = add_entry(i, n, c, -s, w, jw, nl, nu);
                if (pos == 0) {
                    return -1;
                }
                jw(lv + pos) = lev;
            }
        }
        w(q) = fm;
    }
    for (int k = 0; k < nu; ++k) {
        jw(n + jw(i + k)) = 0;
    }
    const int limit = static_cast<int>(f.jalu.extent());
    for (int k = 1; k <= nl; ++k) {
        if (jw(lv + k) <= lfil) {
            if (p > limit) {
                return -2;
            }
            f.alu(p) = w(k);
            f.jalu(p) = jw(k);
            ++p;
        }
    }
    f.iustart(i) = p;
    for (int k = i + 1; k < i + nu; ++k) {
        if (jw(lv + k) <= lfil) {
            if (p > limit) {
                return -3;
            }
            f.alu(p) = w(k);
            f.jalu(p) = jw(k);
            levs(p) = jw(lv + k);
            ++p;
        }
    }
    if (w(i) == 0.0) {
        return -5;
    }
    f.alu(i) = 1.0 / w(i);
    f.jalu(i + 1) = p;
    return 0;
}

// The whole factorisation, ILUT with droptol >= 0 or ILU(lfil) with
// droptol < 0; returns the code.
int factor(const Csr& m, int lfil, double droptol, Factors& f)
{
    if (lfil < 0) {
        return -4;
    }
    const int n = m.n;
    const bool levels = droptol < 0.0;
    Array1<double> w(n + 1);
    Array1<int> jw((levels ? 3 : 2) * static_cast<std::int64_t>(n));
    Array1<int> levs(levels ? f.jalu.extent() : 0);
    int p = n + 2;
    f.jalu(1) = p;
    f.alu.fill(0.0);
    f.iustart.fill(0);
    for (int i = 1; i <= n; ++i) {
        const int code = levels ? iluk_row(i, m, lfil, f, levs, w, jw, p) : ilut_row(i, m, lfil, droptol, f, w, jw, p);
        if (code != 0) {
            return code;
        }
    }
    return 0;
}

}  // namespace plain

// ------------------------------------------------ the comparison

// Storage of nnz_ilu entries for ILUT (droptol >= 0) or, counted by the
// symbolic pass, for ILU(lfil).
std::int64_t storage(const Csr& m, int lfil, double droptol)
{
    std::int64_t nnz_ilu = static_cast<std::int64_t>(m.n) * (2 * lfil + 1);
    if (droptol < 0.0 && lfil >= 0) {
        fill_stor(m.n, m.ja, m.ia, lfil, nnz_ilu);
    }
    return nnz_ilu;
}

// Factors m both ways and expects the same code and every stored entry the
// same to the bit (the written part; the rest of both storages is 0).
void expect_same_factors(const Csr& m, int lfil, double droptol, const std::string& what,
                         std::int64_t nnz_ilu = -1)
{
    SCOPED_TRACE(what + (droptol < 0.0 ? ", ILU(" + std::to_string(lfil) + ")"
                                       : ", ILUT(" + std::to_string(lfil) + ", " + std::to_string(droptol) + ")"));
    if (nnz_ilu < 0) {
        nnz_ilu = storage(m, lfil, droptol);
    }
    Factors got(m.n, nnz_ilu), want(m.n, nnz_ilu);
    int ierr = 99;
    if (droptol < 0.0) {
        iluk(m.n, m.a, m.ja, m.ia, lfil, got.alu, got.jalu, got.iustart, ierr);
    } else {
        ilut(m.n, m.a, m.ja, m.ia, lfil, droptol, got.alu, got.jalu, got.iustart, ierr);
    }
    ASSERT_EQ(ierr, plain::factor(m, lfil, droptol, want));
    int differ = 0;
    for (std::int64_t k = 1; k <= got.alu.extent(); ++k) {
        if (std::bit_cast<std::uint64_t>(got.alu(k)) != std::bit_cast<std::uint64_t>(want.alu(k)) ||
            got.jalu(k) != want.jalu(k)) {
            if (++differ <= 5) {
                ADD_FAILURE() << "entry " << k << ": " << got.alu(k) << " in column " << got.jalu(k) << ", want "
                              << want.alu(k) << " in column " << want.jalu(k);
            }
        }
    }
    for (int i = 1; i <= m.n; ++i) {
        EXPECT_EQ(got.iustart(i), want.iustart(i)) << "row " << i;
    }
    EXPECT_EQ(differ, 0);
}

// The preconditioners compared on every system: ILUT as the runs use it
// (the default 5, 1e-3 and the benchmark's 10, 1e-4), one at its fill limit
// of 1, one with no dropping and a large limit; ILU(0) to ILU(3).
const struct {
    int lfil;
    double droptol;  // below 0: ILU(k)
} kPreconds[] = {{10, 1e-4}, {5, 1e-3}, {1, 1e-3}, {40, 0.0}, {0, -1}, {1, -1}, {2, -1}, {3, -1}};

TEST(IluElimination, HandWorkedMatricesOfTheIlutTestsGiveTheSameFactors)
{
    const struct {
        const char* what;
        Csr m;
        int lfil;
        double droptol;
        std::int64_t nnz_ilu;
    } cases[] = {
        {"diagonal", test::csr({{{1, 2.0}}, {{2, -4.0}}, {{3, 0.5}}}), 1, 0.001, 9},
        {"equal U values", test::csr({{{1, 10.0}, {2, 1.0}, {3, 3.0}, {4, 3.0}, {5, 2.0}}, {{2, 1.0}}, {{3, 1.0}},
                                      {{4, 1.0}}, {{5, 1.0}}}),
         2, 1e-3, 25},
        {"equal multipliers", test::csr({{{1, 1.0}}, {{2, 1.0}}, {{3, 1.0}}, {{4, 10.0}, {1, 1.0}, {2, 3.0}, {3, 3.0}}}),
         1, 1e-3, 12},
        {"multiplier at droptol", test::csr({{{1, 1.0}, {2, 0.0}}, {{1, 0.25}, {2, 1.0}}}), 3, 0.25, 10},
        {"U entry at its tolerance", test::csr({{{1, 3.0}, {2, 1.0}}, {{1, 0.0}, {2, 1.0}}}), 3, 0.5, 10},
        {"zero pivot", test::csr({{{2, 1.0}}, {{1, 1.0}, {2, 0.0}}}), 2, 0.001, 10},
        {"zero row", test::csr({{{1, 1.0}}, {{2, 0.0}, {1, 0.0}}}), 5, 0.001, 22},
        {"L beyond the storage", test::csr({{{1, 1.0}}, {{2, 1.0}}, {{3, 1.0}}, {{4, 1.0}, {1, 1.0}, {2, 1.0}, {3, 1.0}}}),
         3, 0.001, 6},
        {"U beyond the storage", test::csr({{{1, 1.0}, {2, 1.0}}, {{2, 1.0}}}), 2, 0.001, 3},
        // Fill into the L part ahead of the entries still to eliminate,
        // columns in no order.
        {"fill ahead", test::csr({{{1, 4.0}, {5, 1.0}, {3, -1.0}},
                                  {{2, 5.0}, {4, 2.0}, {3, 1.0}},
                                  {{3, 6.0}, {4, -1.0}, {1, 2.0}},
                                  {{4, 7.0}, {2, 1.0}, {5, 3.0}},
                                  {{5, 8.0}, {4, 1.0}, {2, -2.0}, {1, 1.0}, {3, 0.5}}}),
         4, 0.0, 45},
    };
    for (const auto& c : cases) {
        expect_same_factors(c.m, c.lfil, c.droptol, c.what, c.nnz_ilu);
    }
    // The same matrices by level of fill.
    for (const auto& c : cases) {
        if (c.m.n > 1) {
            for (int lfil = 0; lfil <= 2; ++lfil) {
                expect_same_factors(c.m, lfil, -1, c.what);
            }
        }
    }
}

// Each column of the L part is eliminated once, so a row that holds a column
// twice (which the pattern of a grid never does) is refused as a wrong
// input matrix, in the L part and in the U part, by both factorisations.
TEST(IluElimination, AColumnTwiceInARowIsRefused)
{
    const Csr twice_l = test::csr({{{1, 2.0}}, {{2, 2.0}}, {{3, 2.0}, {1, 0.5}, {2, 1.0}, {1, 0.5}}});
    const Csr twice_u = test::csr({{{1, 2.0}, {3, 0.5}, {3, 0.5}}, {{2, 2.0}}, {{3, 2.0}}});
    for (const Csr* m : {&twice_l, &twice_u}) {
        Factors f(3, 3 * 21);
        int ierr = 99;
        ilut(m->n, m->a, m->ja, m->ia, 10, 1e-4, f.alu, f.jalu, f.iustart, ierr);
        EXPECT_EQ(ierr, -1);
        ierr = 99;
        iluk(m->n, m->a, m->ja, m->ia, 1, f.alu, f.jalu, f.iustart, ierr);
        EXPECT_EQ(ierr, -1);
    }
}

TEST(IluElimination, RandomGridSystemsGiveTheSameFactors)
{
    const struct {
        int nx, ny, nz;
        std::vector<int> inactive;
        unsigned seed;
        double margin, zeros;
    } cases[] = {
        {4, 3, 5, {}, 1, 0.5, 0.0},
        {5, 4, 3, {7, 30}, 2, 0.0, 0.2},  // no diagonal dominance, exact zeros
        {6, 1, 6, {}, 3, 0.1, 0.0},
    };
    for (const auto& c : cases) {
        test::grid_pattern(c.nx, c.ny, c.nz, c.inactive);
        const Csr m = test::random_values(c.seed, c.margin, c.zeros);
        const std::string what = std::to_string(c.nx) + "x" + std::to_string(c.ny) + "x" + std::to_string(c.nz);
        for (const auto& pc : kPreconds) {
            expect_same_factors(m, pc.lfil, pc.droptol, what);
        }
        // No dropping at all: the complete LU, with the longest L parts.
        expect_same_factors(m, m.n, 0.0, what + ", complete");
    }
}

TEST(IluElimination, NewtonSystemsOfRealStatesGiveTheSameFactors)
{
    using namespace test::states;
    for (const NewtonState& st : kAllStates) {
        st.build();
        formeq_csr();
        const Csr assembled = test::assembled();
        const Csr m = scaled_system().m;
        for (const auto& pc : kPreconds) {
            expect_same_factors(m, pc.lfil, pc.droptol, st.what);
        }
        expect_same_factors(assembled, 10, 1e-4, std::string(st.what) + ", not scaled");
    }
    test::reset_modules();
}

}  // namespace
}  // namespace vk
