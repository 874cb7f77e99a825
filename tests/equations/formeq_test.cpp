// The slice band assembly against a dense Newton system of the same nodes
// built from the face kernel: every entry, its sign and its band column, the
// right sides, the equilibration of a single slice, the y faces of a grid of
// several slices, and the refusals of the scaling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "equations/face_kernel.h"
#include "equations/formeq.h"
#include "model/solver.h"
#include "tests/support/capture.h"
#include "tests/support/dense_newton.h"
#include "tests/support/errflags.h"
#include "tests/support/slice_grid.h"

namespace vk::test {
namespace {

class FormeqTest : public ::testing::Test {
protected:
    void TearDown() override { reset_modules(); }
};

// The stored value of row r for unknown u, 0 outside the band.
double band_entry(int r, int u)
{
    const int c = u - r + (solver.mbw + 1) / 2;
    return c >= 1 && c <= solver.mbw ? solver.bmat(r, c) : 0.0;
}

// One slice: the band holds -J row-scaled then column-scaled, with the
// factors that the dense system itself gives, and R row-scaled; nothing
// lies outside the band, and every stored position outside the matrix is 0.
TEST_F(FormeqTest, SingleSliceHoldsTheEquilibratedNegatedJacobian)
{
    ASSERT_TRUE(make_slice_grid(1));
    ASSERT_EQ(mesh.nnode_slice(1), 7);
    const DenseNewton s = dense_newton();
    ASSERT_TRUE(formeq(1));
    EXPECT_TRUE(set_errflags().empty());

    const int n = s.n, d = (solver.mbw - 1) / 2;
    std::vector<double> rho(n + 1, 0.0), sigma(n + 1, 0.0);
    for (int r = 1; r <= n; ++r) {
        for (int u = 1; u <= n; ++u) {
            rho[r] = std::max(rho[r], std::abs(s.j(r, u)));
            if (std::abs(u - r) > d) {
                EXPECT_EQ(s.j(r, u), 0.0) << "entry outside the band at " << r << ", " << u;
            }
        }
        rho[r] = 1.0 / rho[r];
    }
    for (int u = 1; u <= n; ++u) {
        for (int r = 1; r <= n; ++r) {
            sigma[u] = std::max(sigma[u], std::abs(s.j(r, u)) * rho[r]);
        }
        sigma[u] = 1.0 / sigma[u];
    }
    for (int r = 1; r <= n; ++r) {
        for (int u = r - d; u <= r + d; ++u) {
            const double want = (u >= 1 && u <= n) ? -rho[r] * s.j(r, u) * sigma[u] : 0.0;
            EXPECT_NEAR(band_entry(r, u), want, 1e-12) << "row " << r << ", unknown " << u;
        }
        EXPECT_NEAR(solver.brhs(r), rho[r] * s.res[r - 1], 1e-12 * (1.0 + std::abs(rho[r] * s.res[r - 1])))
            << "row " << r;
        EXPECT_NEAR(solver.bscale(r), sigma[r], 1e-12 * sigma[r]) << r;
    }
    for (int r = n + 1; r <= solver.bmat.extent(1); ++r) {
        for (int c = 1; c <= solver.mbw; ++c) {
            ASSERT_EQ(solver.bmat(r, c), 0.0) << "row " << r << " beyond the slice's equations";
        }
    }
}

// Equilibrated: no entry above 1, and every column holds an entry of 1; the
// unit mass rows of the specified-pressure and the seeping node stay -1 on
// the diagonal with nothing beside it and a right side of 0.
TEST_F(FormeqTest, SingleSliceIsEquilibratedAroundItsUnitRows)
{
    ASSERT_TRUE(make_slice_grid(1));
    ASSERT_TRUE(formeq(1));
    const int n = 2 * mesh.nnode_slice(1), w = (solver.mbw + 1) / 2;
    std::vector<double> colmax(n + 1, 0.0);
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= solver.mbw; ++c) {
            const int u = r + c - w;
            if (u >= 1 && u <= n) {
                EXPECT_LE(std::abs(solver.bmat(r, c)), 1.0 + 1e-15) << r << ", " << u;
                colmax[u] = std::max(colmax[u], std::abs(solver.bmat(r, c)));
            }
        }
    }
    for (int u = 1; u <= n; ++u) {
        EXPECT_NEAR(colmax[u], 1.0, 1e-15) << "column " << u;
    }
    for (const int cell : {cell_of(3, 1, 2), cell_of(1, 1, 3)}) {
        const int m = mesh.nodeseq((cell - 1) % mesh.nxz + 1, 1);
        ASSERT_GT(m, 0);
        const int r = 2 * m - 1;
        for (int c = 1; c <= solver.mbw; ++c) {
            EXPECT_EQ(solver.bmat(r, c), c == w ? -solver.bscale(r) : 0.0) << "cell " << cell << " column " << c;
        }
        EXPECT_EQ(solver.brhs(r), 0.0);
    }
}

// Several slices: no scaling, `bscale` untouched; each slice holds only its
// own nodes' couplings, the y faces entering the own derivatives, and its
// right side is R without the inflows over the y faces.
TEST_F(FormeqTest, SeveralSlicesLeaveTheYInflowsOut)
{
    ASSERT_TRUE(make_slice_grid(2));
    const DenseNewton s = dense_newton();
    solver.bscale.fill(7.0);
    const int offset[] = {0, 0, 2 * mesh.nnode_slice(1)};
    double yflow = 0.0, rmax = 0.0;
    for (int j = 1; j <= 2; ++j) {
        ASSERT_TRUE(formeq(j));
        const int n = 2 * mesh.nnode_slice(j), o = offset[j];
        for (int r = 1; r <= n; ++r) {
            for (int u = 1; u <= n; ++u) {
                EXPECT_NEAR(band_entry(r, u), -s.j(o + r, o + u), 1e-12 * (1.0 + std::abs(s.j(o + r, o + u))))
                    << "slice " << j << " row " << r << " unknown " << u;
            }
        }
        for (int m = 1; m <= n / 2; ++m) {
            const int i = mesh.nodeik(2 * m - 1, j), k = mesh.nodeik(2 * m, j), cell = cell_of(i, j, k);
            const bool unit = row_rule(cell) != RowRule::ordinary;
            CellFace f[6];
            const int nf = cell_faces(i, j, k, f);
            double qm = 0.0, qe = 0.0;
            for (int a = 0; a < nf; ++a) {
                if (f[a].dir == FaceDir::y) {
                    FaceFlux q;
                    face_flux(cell, f[a], false, q);
                    qm += q.qm;
                    qe += q.qe();
                }
            }
            const double rm = unit ? 0.0 : s.res[o + 2 * m - 2] + qm;
            const double re = s.res[o + 2 * m - 1] + qe;
            EXPECT_NEAR(solver.brhs(2 * m - 1), rm, 1e-9 * (1.0 + std::abs(rm))) << "slice " << j << " node " << m;
            EXPECT_NEAR(solver.brhs(2 * m), re, 1e-9 * (1.0 + std::abs(re))) << "slice " << j << " node " << m;
            yflow = std::max(yflow, std::abs(qm));
            rmax = std::max(rmax, std::abs(s.res[o + 2 * m - 2]));
        }
    }
    EXPECT_GT(yflow, 1e-2 * rmax) << "the y faces must carry flow for this test to mean anything";
    for (int r = 1; r <= solver.bscale.extent(); ++r) {
        ASSERT_EQ(solver.bscale(r), 7.0);
    }
}

// Specified-pressure cells with their supply coming in and going out and
// seeping cells of codes 30 and 50, on a grid of two slices (stored
// unscaled): every entry within a slice is minus the differences of the
// residuals, the slopes of the supply's heat included.
TEST_F(FormeqTest, HeldRowsInTheBandAreTheDifferencesOfTheResiduals)
{
    ASSERT_TRUE(make_held_grid(2));
    ASSERT_GT(supply_of(cell_of(3, 1, 1)), 0.0);
    ASSERT_LT(supply_of(cell_of(2, 1, 2)), 0.0);
    const DenseNewton d = differenced_newton();
    const int offset[] = {0, 0, 2 * mesh.nnode_slice(1)};
    for (int j = 1; j <= 2; ++j) {
        ASSERT_TRUE(formeq(j));
        const int n = 2 * mesh.nnode_slice(j), o = offset[j];
        for (int r = 1; r <= n; ++r) {
            double big = 0.0;
            for (int u = 1; u <= d.n; ++u) {
                big = std::max(big, std::abs(d.j(o + r, u)));
            }
            for (int u = 1; u <= n; ++u) {
                EXPECT_NEAR(band_entry(r, u), -d.j(o + r, o + u), 1e-6 * big)
                    << "slice " << j << " row " << r << " unknown " << u;
            }
        }
    }
}

// A row or a column with no entry: flag 90, no message, the system unscaled.
TEST_F(FormeqTest, ZeroScaleFactorLeavesTheSystemUnscaled)
{
    struct Case {
        const char* name;
        bool zero_mass_row;  // else the enthalpy column
    };
    for (const Case c : {Case{"mass row", true}, Case{"enthalpy column", false}}) {
        FlowGridSetup spec;
        spec.isolver = 1;
        ASSERT_TRUE(make_flow_grid(spec));
        ASSERT_TRUE(finish_flow_grid());
        // One cell: no faces, so the storage slopes are its rows' only entries.
        fdeq.dmstor_dh(1) = fdeq.destor_dh(1) = 0.0;
        if (c.zero_mass_row) {
            fdeq.dmstor_dp(1) = 0.0;
        }
        const DenseNewton s = dense_newton();
        solver.bscale.fill(7.0);
        bool ok = true;
        const std::string screen = terminal_output([&] { ok = formeq(1); });
        EXPECT_FALSE(ok) << c.name;
        EXPECT_EQ(set_errflags(), std::vector<int>{90}) << c.name;
        EXPECT_EQ(screen, "") << c.name;
        for (int r = 1; r <= 2; ++r) {
            for (int u = 1; u <= 2; ++u) {
                EXPECT_EQ(band_entry(r, u), -s.j(r, u)) << c.name << " " << r << ", " << u;
            }
            EXPECT_EQ(solver.brhs(r), s.res[r - 1]) << c.name;
        }
        if (c.zero_mass_row) {
            EXPECT_EQ(solver.bscale(1), 7.0) << "the column factors are not touched";
        }
        reset_modules();
    }
}

TEST_F(FormeqTest, NoScratchForTheScalingIsFlag199)
{
    ASSERT_TRUE(make_slice_grid(1));
    alloc_test::arm(1);
    bool ok = true;
    const std::string screen = terminal_output([&] { ok = formeq(1); });
    alloc_test::arm(0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(screen, " Array allocation failed: formeq\n");
    EXPECT_EQ(set_errflags(), std::vector<int>{199});
}

}  // namespace
}  // namespace vk::test
