// The whole-grid Newton system as formeq_csr writes it: the values of the
// kernel and the row rules at their positions in the pattern, unit rows,
// boundary rows, faces to cells outside the system, and the assembled
// matrix against differences of the assembled residuals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "equations/formeq.h"
#include "equations/formeq_csr.h"
#include "model/fdeq.h"
#include "model/solver.h"
#include "model/solver_gmres.h"
#include "model/source.h"
#include "tests/support/flow_grid.h"
#include "tests/support/newton_rows.h"
#include "tests/support/slice_grid.h"

namespace vk {
namespace {

using test::FlowGridSetup;

// Cell number of active cell l.
int cell_of_active(int l)
{
    for (int n = 1; n <= mesh.nxyz; ++n) {
        if (mesh.iact(n) == l) {
            return n;
        }
    }
    return 0;
}

std::vector<double> row(int r)
{
    const SolverGmres& g = solver_gmres;
    std::vector<double> v;
    for (int p = g.ia(r); p < g.ia(r + 1); ++p) {
        v.push_back(g.a(p));
    }
    return v;
}

// The value the rows of cell n should hold for unknown column c, from the
// kernel and the row rules.
double expected(int n, int mass_or_energy, int c)
{
    const int mc = cell_of_active((c + 1) / 2);
    const bool pressure = c % 2 == 1;
    const CellRows r = test::rows_of(n);
    const bool unit = mass_or_energy == 1 ? r.mass_unit : r.energy_unit;
    if (unit) {
        return mc == n && pressure == (mass_or_energy == 1) ? 1.0 : 0.0;
    }
    const test::RowEntries e = test::jacobian_of(n, mc);
    if (mass_or_energy == 1) {
        return pressure ? e.mp : e.mh;
    }
    return pressure ? e.ep : e.eh;
}

void expect_kernel_values()
{
    const SolverGmres& g = solver_gmres;
    for (int n = 1; n <= mesh.nxyz; ++n) {
        const int l = mesh.iact(n);
        if (l == 0) {
            continue;
        }
        const CellRows r = test::rows_of(n);
        for (int which = 1; which <= 2; ++which) {
            const int rr = 2 * l - 2 + which;
            for (int p = g.ia(rr); p < g.ia(rr + 1); ++p) {
                EXPECT_DOUBLE_EQ(g.a(p), expected(n, which, g.ja(p))) << "cell " << n << " row " << rr
                                                                     << " column " << g.ja(p);
            }
        }
        EXPECT_DOUBLE_EQ(g.rhs(2 * l - 1), r.mass_unit ? 0.0 : -r.rm) << "cell " << n;
        EXPECT_DOUBLE_EQ(g.rhs(2 * l), r.energy_unit ? 0.0 : -r.re) << "cell " << n;
    }
}

TEST(FormeqCsr, OneCellHoldsItsStorageTermsAndSources)
{
    FlowGridSetup s;
    ASSERT_TRUE(test::make_flow_grid(s));
    test::set_state(1, 2e7, test::h_of_tp(2e7, 80.0));
    ASSERT_TRUE(test::finish_flow_grid());
    source.qmsrc(1) = 5.0;
    source.qhsrc(1) = 7e9;
    fdeq.dqhsrc_dp(1) = 1e-3;
    fdeq.dqhsrc_dh(1) = 2e-2;
    formeq_csr();
    const double vdt = 100.0 * 100.0 * 100.0 / s.delt;
    const Fdeq& f = fdeq;
    EXPECT_EQ(row(1), (std::vector<double>{f.dmstor_dp(1) * vdt, f.dmstor_dh(1) * vdt}));
    EXPECT_DOUBLE_EQ(row(2)[0], f.destor_dh(1) * vdt - 2e-2);
    EXPECT_DOUBLE_EQ(row(2)[1], f.destor_dp(1) * vdt - 1e-3);
    // At time level n the storage change is 0: -R is the sources.
    EXPECT_DOUBLE_EQ(solver_gmres.rhs(1), 5.0);
    EXPECT_DOUBLE_EQ(solver_gmres.rhs(2), 7e9);
}

TEST(FormeqCsr, TwoCellsInXInStorageOrder)
{
    FlowGridSetup s;
    s.nx = 2;
    ASSERT_TRUE(test::make_flow_grid(s));
    test::set_state(1, 1.2e7, test::h_of_tp(1.2e7, 60.0));
    test::set_state(2, 1.0e7, test::h_of_tp(1.0e7, 20.0));
    ASSERT_TRUE(test::finish_flow_grid());
    formeq_csr();
    const test::RowEntries j11 = test::jacobian_of(1, 1), j12 = test::jacobian_of(1, 2);
    const test::RowEntries j22 = test::jacobian_of(2, 2), j21 = test::jacobian_of(2, 1);
    EXPECT_EQ(row(1), (std::vector<double>{j11.mp, j11.mh, j12.mp, j12.mh}));
    EXPECT_EQ(row(2), (std::vector<double>{j11.eh, j11.ep, j12.ep, j12.eh}));
    EXPECT_EQ(row(3), (std::vector<double>{j22.mp, j22.mh, j21.mp, j21.mh}));
    EXPECT_EQ(row(4), (std::vector<double>{j22.eh, j22.ep, j21.ep, j21.eh}));
    // Warm water flows from cell 1 into cell 2: cell 2 gains mass and heat.
    EXPECT_GT(solver_gmres.rhs(3), 0.0);
    EXPECT_GT(solver_gmres.rhs(4), 0.0);
    EXPECT_NE(j12.mp, 0.0);
    EXPECT_NE(j12.eh, 0.0);
}

// A 3 x 2 x 3 grid in several states and every boundary rule: the centre
// cell of the front slice has code 11 and four neighbours.
void mixed_grid()
{
    FlowGridSetup s;
    s.nx = 3;
    s.ny = 2;
    s.nz = 3;
    ASSERT_TRUE(test::make_flow_grid(s));
    for (int n = 1; n <= mesh.nxyz; ++n) {
        const double p = 1.0e7 + 2.5e5 * n;
        test::set_state(n, p, test::h_of_tp(p, 20.0 + 6.0 * n));
    }
    test::set_state(12, 1.0e7, test::h_two_phase(1.0e7, 0.6));
    test::set_code(5, 11);
    test::set_code(1, 10);
    test::set_code(3, 30, true);
    test::set_code(9, 30, false);
    test::set_code(16, 50, true);
    test::set_code(14, -1);
    ASSERT_TRUE(test::finish_flow_grid());
    bc.hspec(1) = test::h_of_tp(1.0e7, 50.0);
    // Move away from level n so that the storage terms and the supply count.
    for (int n = 1; n <= mesh.nxyz; ++n) {
        variables.p(n) += 1e4 * (n % 3);
        variables.h(n) += 2e6 * (n % 4);
    }
    ASSERT_TRUE(test::update_flow_state());
}

TEST(FormeqCsr, EveryEntryIsTheKernelsAtItsPatternPosition)
{
    mixed_grid();
    source.qmsrc(9) = 3.0;
    formeq_csr();
    expect_kernel_values();

    // The constant-value cell: two unit rows of ten values.
    const int l = mesh.iact(5);
    EXPECT_EQ(row(2 * l - 1), (std::vector<double>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(row(2 * l), (std::vector<double>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(solver_gmres.rhs(2 * l - 1), 0.0);
    EXPECT_EQ(solver_gmres.rhs(2 * l), 0.0);
    // ... which its neighbours still see.
    EXPECT_NE(test::jacobian_of(4, 5).mp, 0.0);
    // Specified-pressure and seeping cells: unit mass rows, full energy rows.
    for (int n : {1, 3, 16}) {
        const std::vector<double> m = row(2 * mesh.iact(n) - 1);
        EXPECT_EQ(m[0], 1.0);
        EXPECT_TRUE(std::all_of(m.begin() + 1, m.end(), [](double v) { return v == 0.0; })) << n;
        EXPECT_NE(row(2 * mesh.iact(n))[2], 0.0) << n;
    }
}

TEST(FormeqCsr, SourcesEnterOrdinaryRowsOnly)
{
    mixed_grid();
    formeq_csr();
    const std::vector<double> before(&solver_gmres.rhs(1), &solver_gmres.rhs(1) + solver_gmres.neq);
    const struct {
        int n;
        double gain;
    } cases[] = {{9, 3.0}, {2, 3.0}, {3, 0.0}, {1, 0.0}, {16, 0.0}, {5, 0.0}};
    for (const auto& c : cases) {
        source.qmsrc(c.n) += 3.0;
    }
    formeq_csr();
    for (const auto& c : cases) {
        const int r = 2 * mesh.iact(c.n) - 1;
        EXPECT_NEAR(solver_gmres.rhs(r) - before[r - 1], c.gain, 1e-9) << "cell " << c.n;
    }
}

TEST(FormeqCsr, AFaceToACellOutsideTheSystemTakesNoPart)
{
    FlowGridSetup s;
    s.nx = 2;
    ASSERT_TRUE(test::make_flow_grid(s));
    test::set_state(2, 1.0e7, test::h_of_tp(1.0e7, 90.0));
    test::set_code(2, -1);
    ASSERT_TRUE(test::finish_flow_grid());
    // Even a conductance on that face is left out.
    fdeq.tcond_x(2) = 1e6;
    fdeq.trans_x(2) = 1e-6;
    formeq_csr();
    const double vdt = 1e6 / s.delt;
    const Fdeq& f = fdeq;
    EXPECT_EQ(solver_gmres.nnz, 4);
    EXPECT_EQ(row(1), (std::vector<double>{f.dmstor_dp(1) * vdt, f.dmstor_dh(1) * vdt}));
    EXPECT_EQ(row(2), (std::vector<double>{f.destor_dh(1) * vdt, f.destor_dp(1) * vdt}));
    EXPECT_EQ(solver_gmres.rhs(1), 0.0);
    EXPECT_EQ(solver_gmres.rhs(2), 0.0);
}

// Every stored column of the assembled matrix against central differences of
// -rhs, and nothing outside the pattern; a unit row's right side never moves.
void expect_matrix_is_the_derivative_of_the_residuals()
{
    formeq_csr();
    const SolverGmres& g = solver_gmres;
    const int neq = g.neq;
    std::vector<std::vector<double>> fd(neq + 1, std::vector<double>(neq + 1, 0.0));
    for (int c = 1; c <= neq; ++c) {
        const int n = cell_of_active((c + 1) / 2);
        Array1<double>& x = c % 2 == 1 ? variables.p : variables.h;
        const double x0 = x(n);
        const double step = 1e-6 * std::abs(x0);
        std::vector<double> up, dn;
        for (int side = 0; side < 2; ++side) {
            x(n) = side == 0 ? x0 + step : x0 - step;
            test::recompute_held();
            formeq_csr();
            (side == 0 ? up : dn).assign(&g.rhs(1), &g.rhs(1) + neq);
        }
        x(n) = x0;
        for (int r = 1; r <= neq; ++r) {
            fd[r][c] = -(up[r - 1] - dn[r - 1]) / (2.0 * step);
        }
    }
    test::recompute_held();
    formeq_csr();
    for (int r = 1; r <= neq; ++r) {
        const int n = cell_of_active((r + 1) / 2);
        const CellRows rows = test::rows_of(n);
        if (r % 2 == 1 ? rows.mass_unit : rows.energy_unit) {
            for (int c = 1; c <= neq; ++c) {
                EXPECT_EQ(fd[r][c], 0.0) << "unit row " << r << " column " << c;
            }
            continue;
        }
        double scale = 0.0;
        for (int p = g.ia(r); p < g.ia(r + 1); ++p) {
            scale = std::max(scale, std::abs(g.a(p)));
        }
        std::vector<bool> stored(neq + 1, false);
        for (int p = g.ia(r); p < g.ia(r + 1); ++p) {
            stored[g.ja(p)] = true;
            EXPECT_NEAR(g.a(p), fd[r][g.ja(p)], 1e-5 * scale) << "row " << r << " column " << g.ja(p);
        }
        for (int c = 1; c <= neq; ++c) {
            if (!stored[c]) {
                EXPECT_EQ(fd[r][c], 0.0) << "row " << r << " column " << c << " lies outside the pattern";
            }
        }
    }
}

TEST(FormeqCsr, TheMatrixIsTheDerivativeOfTheAssembledResiduals)
{
    // Ordinary cells of liquid and steam-free water in a 3 x 2 x 2 box with
    // gravity.
    FlowGridSetup s;
    s.nx = 3;
    s.ny = 2;
    s.nz = 2;
    ASSERT_TRUE(test::make_flow_grid(s));
    for (int n = 1; n <= mesh.nxyz; ++n) {
        const double p = 1.0e7 + 3e5 * ((n * 7) % 5);
        test::set_state(n, p, test::h_of_tp(p, 20.0 + 11.0 * ((n * 5) % 7)));
    }
    ASSERT_TRUE(test::finish_flow_grid());
    expect_matrix_is_the_derivative_of_the_residuals();
}

// Specified-pressure cells supplied from the boundary and discharging,
// seeping cells of codes 30 and 50, a constant-value cell among them: the
// energy rows of the held cells take the slopes of their supply's heat.
TEST(FormeqCsr, HeldRowsAreTheDerivativesOfTheAssembledResiduals)
{
    ASSERT_TRUE(test::make_held_grid(2, 2));
    ASSERT_GT(test::supply_of(cell_of(3, 1, 1)), 0.0);
    ASSERT_LT(test::supply_of(cell_of(2, 1, 2)), 0.0);
    expect_matrix_is_the_derivative_of_the_residuals();
}

// A 4 x 1 x 3 slice of warm water with a specified-pressure and a seeping
// cell; the same states on either solver path.
void slice_problem(int isolver)
{
    FlowGridSetup s;
    s.nx = 4;
    s.nz = 3;
    s.isolver = isolver;
    ASSERT_TRUE(test::make_flow_grid(s));
    for (int n = 1; n <= mesh.nxyz; ++n) {
        const double p = 1.0e7 + 3.0e5 * ((5 * n) % 7);
        test::set_state(n, p, test::h_of_tp(p, 25.0 + 8.0 * ((3 * n) % 5)));
    }
    test::set_code(2, 10);
    test::set_code(12, 30, true);
    ASSERT_TRUE(test::finish_flow_grid());
    bc.hspec(2) = test::h_of_tp(1.0e7, 40.0);
    for (int n = 1; n <= mesh.nxyz; ++n) {
        variables.h(n) += 1e6 * (n % 3);
    }
    ASSERT_TRUE(test::update_flow_state());
}

TEST(FormeqCsr, EntriesAreTheSlicePathsWithTheirSignsChanged)
{
    // Whole-grid system by cell and unknown: a[(cell, eq)][(cell, unknown)].
    slice_problem(2);
    formeq_csr();
    const SolverGmres& g = solver_gmres;
    const int ncell = mesh.nxyz;
    auto key = [ncell](int cell, int which) { return (which - 1) * ncell + cell; };  // which: 1 P or mass, 2 H or energy
    std::vector<std::vector<double>> a(2 * ncell + 1, std::vector<double>(2 * ncell + 1, 0.0));
    std::vector<double> rhs(2 * ncell + 1, 0.0);
    for (int n = 1; n <= ncell; ++n) {
        const int l = mesh.iact(n);
        for (int which = 1; which <= 2; ++which) {
            const int r = 2 * l - 2 + which;
            for (int p = g.ia(r); p < g.ia(r + 1); ++p) {
                const int c = g.ja(p);
                a[key(n, which)][key(cell_of_active((c + 1) / 2), 2 - c % 2)] = g.a(p);
            }
            rhs[key(n, which)] = g.rhs(r);
        }
    }

    // The slice path: one slice, so its system is also equilibrated, rows by
    // their largest magnitude, then columns (factors in bscale).
    slice_problem(1);
    ASSERT_TRUE(formeq(1));
    const Solver& sv = solver;
    const int w = (sv.mbw + 1) / 2;
    const int nnode = mesh.nnode_slice(1);
    ASSERT_EQ(nnode, ncell);
    auto cell_of_node = [](int m) { return cell_of(mesh.nodeik(2 * m - 1, 1), 1, mesh.nodeik(2 * m, 1)); };
    for (int r = 1; r <= 2 * nnode; ++r) {
        const int rk = key(cell_of_node((r + 1) / 2), 2 - r % 2);
        double big = 0.0;
        for (double v : a[rk]) {
            big = std::max(big, std::abs(v));
        }
        const double rho = 1.0 / big;
        for (int c = 1; c <= sv.mbw; ++c) {
            const int u = r + c - w;
            if (u < 1 || u > 2 * nnode) {
                continue;
            }
            const double want = -a[rk][key(cell_of_node((u + 1) / 2), 2 - u % 2)] * rho * sv.bscale(u);
            EXPECT_NEAR(sv.bmat(r, c), want, 1e-14 * std::abs(rho * big)) << "row " << r << " unknown " << u;
        }
        EXPECT_NEAR(sv.brhs(r), -rhs[rk] * rho, 1e-12 * std::abs(rhs[rk] * rho) + 1e-300) << "row " << r;
    }
}

}  // namespace
}  // namespace vk
