// Transmissivities, conductances and geometric weights against hand values:
// harmonic means, closed faces, inactive cells, single-cell directions and
// the steady radial flow of a cylindrical grid.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "equations/face_transmissivity.h"
#include "tests/support/flow_grid.h"

namespace vk::test {
namespace {

class FaceTransmissivityTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ctl.cylind = false;
        reset_modules();
    }
};

TEST_F(FaceTransmissivityTest, HarmonicMeansOfWidthsAndPermeabilities)
{
    FlowGridSetup s;
    s.nx = 3;
    s.ny = 2;
    s.nz = 2;
    s.dy = 50.0;
    s.dz = 20.0;
    ASSERT_TRUE(make_flow_grid(s));
    Parameters& pr = parameters;
    mesh.dx(2) = mesh.dx(3) = 300.0;  // dx: 100, 300, 300
    const int b = cell_of(2, 1, 1);
    pr.xperm(b) = 4e-9;
    pr.thcond(b) = 8e5;
    mesh.dz(2) = 60.0;  // dz: 20, 60
    compute_flow_geometry();
    pr.zperm(cell_of(1, 1, 2)) = 3e-9;
    pr.thcond(cell_of(1, 1, 2)) = 6e5;
    pr.yperm(cell_of(1, 2, 1)) = 0.0;   // closes one y-face
    pr.xperm(cell_of(2, 2, 2)) = -1.0;  // and two x-faces
    pr.xperm(cell_of(3, 2, 2)) = std::numeric_limits<double>::quiet_NaN();
    ASSERT_TRUE(finish_flow_grid());
    const Fdeq& f = fdeq;

    // Equal cells: A·K/dx with weight 0.5.
    EXPECT_DOUBLE_EQ(f.trans_x(xface_of(3, 1, 2)), 50.0 * 60.0 * 1e-9 / 300.0);
    EXPECT_DOUBLE_EQ(mesh.gwx(xface_of(3, 1, 2)), 0.5);
    EXPECT_DOUBLE_EQ(f.trans_y(yface_of(2, 2, 2)), 300.0 * 60.0 * 1e-9 / 50.0);
    EXPECT_DOUBLE_EQ(mesh.gwy(yface_of(2, 2, 2)), 0.5);
    EXPECT_DOUBLE_EQ(f.tcond_y(yface_of(2, 2, 2)), 300.0 * 60.0 * 2e5 / 50.0);

    // Unequal: A over the two half-cell resistances; the weight is the
    // higher cell's half-width share Lb/(La + Lb).
    const double ax = 50.0 * 20.0;
    EXPECT_DOUBLE_EQ(f.trans_x(xface_of(2, 1, 1)), ax / (100.0 / (2 * 1e-9) + 300.0 / (2 * 4e-9)));
    EXPECT_DOUBLE_EQ(f.tcond_x(xface_of(2, 1, 1)), ax / (100.0 / (2 * 2e5) + 300.0 / (2 * 8e5)));
    EXPECT_DOUBLE_EQ(mesh.gwx(xface_of(2, 1, 1)), 0.75);
    const double az = 100.0 * 50.0;
    EXPECT_DOUBLE_EQ(f.trans_z(zface_of(1, 1, 2)), az / (20.0 / (2 * 1e-9) + 60.0 / (2 * 3e-9)));
    EXPECT_DOUBLE_EQ(f.tcond_z(zface_of(1, 1, 2)), az / (20.0 / (2 * 2e5) + 60.0 / (2 * 6e5)));
    EXPECT_DOUBLE_EQ(mesh.gwz(zface_of(1, 1, 2)), 0.75);

    // A permeability that is zero, negative or not a number closes the face
    // for flow only; conduction goes on.
    EXPECT_EQ(f.trans_y(yface_of(1, 2, 1)), 0.0);
    EXPECT_GT(f.tcond_y(yface_of(1, 2, 1)), 0.0);
    EXPECT_EQ(f.trans_x(xface_of(2, 2, 2)), 0.0);
    EXPECT_EQ(f.trans_x(xface_of(3, 2, 2)), 0.0);
    EXPECT_EQ(f.trans_x(xface_of(4, 2, 2)), 0.0);
    EXPECT_GT(f.tcond_x(xface_of(3, 2, 2)), 0.0);

    // The grid boundary is closed in every direction.
    for (int j = 1; j <= 2; ++j) {
        for (int k = 1; k <= 2; ++k) {
            EXPECT_EQ(f.trans_x(xface_of(1, j, k)), 0.0);
            EXPECT_EQ(f.tcond_x(xface_of(4, j, k)), 0.0);
        }
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(f.trans_z(zface_of(i, j, 1)), 0.0);
            EXPECT_EQ(f.tcond_z(zface_of(i, j, 3)), 0.0);
        }
    }
    for (int i = 1; i <= 3; ++i) {
        for (int k = 1; k <= 2; ++k) {
            EXPECT_EQ(f.trans_y(yface_of(i, 1, k)), 0.0);
            EXPECT_EQ(f.tcond_y(yface_of(i, 3, k)), 0.0);
        }
    }
}

TEST_F(FaceTransmissivityTest, ConductivityCopiesFollowTheConductivity)
{
    FlowGridSetup s;
    s.nx = 2;
    s.ny = 2;
    s.nz = 2;
    ASSERT_TRUE(make_flow_grid(s));
    ASSERT_TRUE(finish_flow_grid());
    parameters.thcond(cell_of(2, 2, 2)) = 7e5;
    face_transmissivity();
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(parameters.thcond_y(n), parameters.thcond(n));
        EXPECT_EQ(parameters.thcond_z(n), parameters.thcond(n));
    }
    const double a = 100.0 * 100.0;
    const double mixed = a / (100.0 / (2 * 2e5) + 100.0 / (2 * 7e5));
    EXPECT_DOUBLE_EQ(fdeq.tcond_y(yface_of(2, 2, 2)), mixed);
    EXPECT_DOUBLE_EQ(fdeq.tcond_z(zface_of(2, 2, 2)), mixed);
}

TEST_F(FaceTransmissivityTest, InactiveCellIsClosedOnEveryFace)
{
    FlowGridSetup s;
    s.nx = 3;
    s.ny = 3;
    s.nz = 3;
    ASSERT_TRUE(make_flow_grid(s));
    set_code(cell_of(2, 2, 2), -1);
    ASSERT_TRUE(finish_flow_grid());
    const Fdeq& f = fdeq;
    EXPECT_EQ(f.trans_x(xface_of(2, 2, 2)), 0.0);
    EXPECT_EQ(f.trans_x(xface_of(3, 2, 2)), 0.0);
    EXPECT_EQ(f.tcond_y(yface_of(2, 2, 2)), 0.0);
    EXPECT_EQ(f.trans_y(yface_of(2, 3, 2)), 0.0);
    EXPECT_EQ(f.trans_z(zface_of(2, 2, 2)), 0.0);
    EXPECT_EQ(f.tcond_z(zface_of(2, 2, 3)), 0.0);
    // Its interior faces keep their weight; its neighbours' other faces stay open.
    EXPECT_EQ(mesh.gwx(xface_of(2, 2, 2)), 0.5);
    EXPECT_GT(f.trans_x(xface_of(2, 1, 2)), 0.0);
    EXPECT_GT(f.trans_z(zface_of(2, 1, 2)), 0.0);
}

TEST_F(FaceTransmissivityTest, SingleCellDirectionsHaveNoInteriorFaces)
{
    FlowGridSetup s;
    s.nx = 1;
    s.ny = 1;
    s.nz = 3;
    ASSERT_TRUE(make_flow_grid(s));
    fdeq.trans_y.fill(-5.0);
    fdeq.tcond_y.fill(-5.0);
    ASSERT_TRUE(finish_flow_grid());
    for (int e = 1; e <= mesh.nx1yz; ++e) {
        EXPECT_EQ(fdeq.trans_x(e), 0.0);
        EXPECT_EQ(fdeq.tcond_x(e), 0.0);
    }
    for (int e = 1; e <= mesh.nxy1z; ++e) {
        EXPECT_EQ(fdeq.trans_y(e), -5.0) << "y faces are not written when ny = 1";
        EXPECT_EQ(fdeq.tcond_y(e), -5.0);
    }
    EXPECT_GT(fdeq.trans_z(zface_of(1, 1, 2)), 0.0);
}

// Node radii 20, 40, 80, 160 cm with the face radii at the logarithmic means
// of their squares: a pressure linear in ln r passes the same flow through
// every ring, the analytic 2π·dz·K·Δp / ln(r2/r1).
TEST_F(FaceTransmissivityTest, CylindricalRingsCarryTheSteadyRadialFlow)
{
    FlowGridSetup s;
    s.cylind = true;
    s.nx = 3;
    s.nz = 2;
    s.dz = 50.0;
    ASSERT_TRUE(make_flow_grid(s));
    Variables& v = variables;
    v.xface(1) = 10.0 * 10.0;
    for (int i = 1; i <= 3; ++i) {
        v.x(i) = 10.0 * std::pow(2.0, i);
    }
    v.xface(4) = 100.0 * 100.0;
    for (int i = 1; i <= 2; ++i) {
        const double a = v.x(i) * v.x(i), b = v.x(i + 1) * v.x(i + 1);
        v.xface(i + 1) = (b - a) / std::log(b / a);
    }
    ASSERT_TRUE(finish_flow_grid());
    const double k = 1e-9, dz = 50.0, twopi = 6.2831853071796;
    auto p = [](double r) { return 2e7 - 1e6 * std::log(r); };
    for (int kk = 1; kk <= 2; ++kk) {
        const double q1 = fdeq.trans_x(xface_of(2, 1, kk)) * (p(v.x(1)) - p(v.x(2)));
        const double q2 = fdeq.trans_x(xface_of(3, 1, kk)) * (p(v.x(2)) - p(v.x(3)));
        const double exact = twopi * dz * k * 1e6 * std::log(2.0) / std::log(2.0);
        EXPECT_NEAR(q1, exact, 1e-13 * exact);
        EXPECT_NEAR(q2, exact, 1e-13 * exact);
        EXPECT_EQ(fdeq.trans_x(xface_of(1, 1, kk)), 0.0) << "the well face";
        EXPECT_EQ(fdeq.trans_x(xface_of(4, 1, kk)), 0.0);
    }
    // The first radial weight: (r2² - R²) / (r2² - r1²).
    EXPECT_DOUBLE_EQ(mesh.gwx(xface_of(2, 1, 1)), (1600.0 - v.xface(2)) / (1600.0 - 400.0));
    // Vertical faces through the ring area π·(R²(i+1) - R²(i)).
    const double ring = 3.1415926535898 * (v.xface(3) - v.xface(2));
    EXPECT_DOUBLE_EQ(fdeq.trans_z(zface_of(2, 1, 2)), ring * k / dz);
    EXPECT_DOUBLE_EQ(fdeq.tcond_z(zface_of(2, 1, 2)), ring * 2e5 / dz);
    EXPECT_DOUBLE_EQ(mesh.gwz(zface_of(2, 1, 2)), 0.5);
}

}  // namespace
}  // namespace vk::test
