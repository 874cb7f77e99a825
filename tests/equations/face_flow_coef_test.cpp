// Face Darcy fluxes, cell velocities and mass fluxes for output, on small
// grids whose face data are set by hand: a hydrostatic column, a steady 1-D
// flow, closed faces, the cylindrical face areas and the phase rules.
#include <gtest/gtest.h>

#include <cmath>

#include "equations/face_flow_coef.h"
#include "model/controls.h"
#include "model/fdeq.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/variables.h"
#include "tests/support/small_grid.h"

namespace vk::test {
namespace {

constexpr double kGrav = 980.665;
constexpr double kRho = 0.95;    // face and cell water density
constexpr double kRhoS = 0.004;  // steam
constexpr double kMu = 2.5e-3;
constexpr double kMuS = 1.5e-4;
constexpr double kT = 3e-6;      // transmissivity of every face (cm^3)

int xf(int i, int j, int k) { return i + (mesh.nx + 1) * ((k - 1) + mesh.nz * (j - 1)); }
int zf(int i, int j, int k) { return i + mesh.nx * ((k - 1) + (mesh.nz + 1) * (j - 1)); }

// A grid of liquid cells: widths dx = 10, dy = 20, dz = 5, porosity 0.2,
// every face with the same transmissivity, water and steam properties and
// midpoint weights 0.5.
void liquid_grid(int nx, int ny, int nz)
{
    make_small_grid(nx, ny, nz);
    ctl.grav = kGrav;
    ctl.cylind = false;
    for (int i = 1; i <= nx; ++i) mesh.dx(i) = 10.0;
    for (int j = 1; j <= ny; ++j) mesh.dy(j) = 20.0;
    for (int k = 1; k <= nz; ++k) mesh.dz(k) = 5.0;
    for (int k = 1; k < nz; ++k) variables.dzc(k) = 5.0;
    Fdeq& f = fdeq;
    for (Array1<double>* a : {&f.trans_x, &f.trans_y, &f.trans_z}) a->fill(kT);
    for (Array1<double>* a : {&f.denw_x, &f.denw_y, &f.denw_z}) a->fill(kRho);
    for (Array1<double>* a : {&f.dens_x, &f.dens_y, &f.dens_z}) a->fill(kRhoS);
    for (Array1<double>* a : {&f.visw_x, &f.visw_y, &f.visw_z}) a->fill(kMu);
    for (Array1<double>* a : {&f.viss_x, &f.viss_y, &f.viss_z}) a->fill(kMuS);
    for (Array1<double>* a : {&f.wtw_x, &f.wtw_y, &f.wtw_z, &f.wts_x, &f.wts_y, &f.wts_z}) a->fill(0.5);
    Variables& v = variables;
    for (int n = 1; n <= mesh.nxyz; ++n) {
        v.ind(n) = 1;
        v.satw(n) = 1.0;
        v.p(n) = 1e7;
        parameters.phi(n) = 0.2;
        parameters.krw(n) = 1.0;
        parameters.krs(n) = 0.0;
    }
}

TEST(FaceFlowCoef, HydrostaticColumnHasNoVerticalFluxAndNoHorizontalVelocity)
{
    liquid_grid(1, 1, 4);
    for (int k = 1; k <= 4; ++k) {
        variables.p(k) = 2e7 - kRho * kGrav * 5.0 * (k - 1);
    }
    face_flow_coef();
    // Round-off of the pressures: the flux of a millionth of a dyne/cm^2.
    const double tol = kT / (kMu * 200.0) * 1e-6;
    for (int k = 1; k <= 5; ++k) {
        EXPECT_NEAR(variables.darcyw_z(zf(1, 1, k)), 0.0, tol) << "face " << k;
    }
    for (int n = 1; n <= 4; ++n) {
        EXPECT_NEAR(variables.vzw(n), 0.0, tol / 0.2);
        EXPECT_EQ(variables.vxw(n), 0.0);
        EXPECT_EQ(variables.vyw(n), 0.0);
    }
}

TEST(FaceFlowCoef, SteadyFlowGivesOneFluxOnEveryInnerFaceAndFullFluxAtTheEdges)
{
    // Pressure falling by dp per cell toward +x: flow in +x.
    liquid_grid(4, 1, 1);
    const double dp = 2e5;
    for (int i = 1; i <= 4; ++i) variables.p(i) = 1e7 - dp * (i - 1);
    face_flow_coef();

    const double q = kT / (kMu * 20.0 * 5.0) * dp;
    EXPECT_EQ(variables.darcyw_x(xf(1, 1, 1)), 0.0);
    EXPECT_EQ(variables.darcyw_x(xf(5, 1, 1)), 0.0);
    for (int i = 2; i <= 4; ++i) {
        EXPECT_NEAR(variables.darcyw_x(xf(i, 1, 1)), q, 1e-12 * q);
        EXPECT_EQ(variables.darcys_x(xf(i, 1, 1)), 0.0);  // no steam mobility
    }
    // Inner cells average two equal faces; edge cells take their one open face.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(variables.vxw(i), q / 0.2, 1e-12 * q) << "cell " << i;
        EXPECT_NEAR(variables.mfxw(i), q * kRho, 1e-12 * q) << "cell " << i;
        EXPECT_EQ(variables.vxs(i), 0.0);
    }
    EXPECT_NEAR(variables.velmax(2), q / 0.2, 1e-12 * q);
    EXPECT_NEAR(variables.velmax(8), q * kRho, 1e-12 * q);
    for (int m : {1, 3, 4, 5, 6, 7, 9, 10, 11, 12}) EXPECT_EQ(variables.velmax(m), 0.0) << m;
}

TEST(FaceFlowCoef, UpwardFlowIsPositiveAndVelmaxTakesTheLargestMagnitude)
{
    // Two columns: the first at rest, the second pushed upward and faster.
    liquid_grid(2, 1, 3);
    for (int k = 1; k <= 3; ++k) {
        const double hydro = 2e7 - kRho * kGrav * 5.0 * (k - 1);
        variables.p(cell_of(1, 1, k)) = hydro;
        variables.p(cell_of(2, 1, k)) = hydro - 1e4 * (k - 1);  // excess falling upward
    }
    face_flow_coef();
    const double q = kT / (kMu * 10.0 * 20.0) * 1e4;
    EXPECT_NEAR(variables.darcyw_z(zf(2, 1, 2)), q, 1e-9 * q);
    EXPECT_NEAR(variables.darcyw_z(zf(2, 1, 3)), q, 1e-9 * q);
    EXPECT_NEAR(variables.darcyw_z(zf(1, 1, 2)), 0.0, 1e-9 * q);
    EXPECT_NEAR(variables.vzw(cell_of(2, 1, 2)), q / 0.2, 1e-9 * q);
    EXPECT_NEAR(variables.velmax(6), q / 0.2, 1e-9 * q);
    EXPECT_NEAR(variables.velmax(12), q * kRho, 1e-9 * q);
    // The x faces between the columns carry the pressure differences 1e4 (k-1).
    EXPECT_NEAR(variables.darcyw_x(xf(2, 1, 3)), kT / (kMu * 20.0 * 5.0) * 2e4, 1e-9);
}

TEST(FaceFlowCoef, InactiveCellClosesBothItsFaces)
{
    liquid_grid(5, 1, 1);
    for (int i = 1; i <= 5; ++i) variables.p(i) = 1e7 - 1e5 * (i - 1);
    deactivate(3);
    face_flow_coef();
    const double q = kT / (kMu * 20.0 * 5.0) * 1e5;
    EXPECT_NEAR(variables.darcyw_x(xf(2, 1, 1)), q, 1e-12 * q);
    EXPECT_EQ(variables.darcyw_x(xf(3, 1, 1)), 0.0);
    EXPECT_EQ(variables.darcyw_x(xf(4, 1, 1)), 0.0);
    EXPECT_NEAR(variables.darcyw_x(xf(5, 1, 1)), q, 1e-12 * q);
    EXPECT_NEAR(variables.vxw(2), q / 0.2, 1e-12 * q);  // one closed face: full flux
    EXPECT_EQ(variables.vxw(3), 0.0);
    EXPECT_NEAR(variables.vxw(4), q / 0.2, 1e-12 * q);
}

TEST(FaceFlowCoef, InactiveLastCellClosesItsLowFace)
{
    liquid_grid(3, 1, 1);
    for (int i = 1; i <= 3; ++i) variables.p(i) = 1e7 - 1e5 * (i - 1);
    deactivate(3);
    face_flow_coef();
    EXPECT_NE(variables.darcyw_x(xf(2, 1, 1)), 0.0);
    EXPECT_EQ(variables.darcyw_x(xf(3, 1, 1)), 0.0);
}

TEST(FaceFlowCoef, CylindricalFacesUseTheRingAndTheFaceRadius)
{
    liquid_grid(3, 1, 2);
    ctl.cylind = true;
    const double r[] = {5.0, 20.0, 60.0, 150.0};
    for (int i = 1; i <= 4; ++i) variables.xface(i) = r[i - 1] * r[i - 1];
    for (int i = 1; i <= 3; ++i) {
        variables.p(cell_of(i, 1, 1)) = 1e7 - 1e5 * (i - 1);
        variables.p(cell_of(i, 1, 2)) = 1e7 - 1e5 * (i - 1) - 3e4;  // upward excess 3e4 - rho g dz
    }
    face_flow_coef();
    const double twopi = 6.2831853071796, pi = 3.1415926535898;
    for (int i = 2; i <= 3; ++i) {
        const double want = kT / (kMu * twopi * 5.0 * r[i - 1]) * 1e5;
        EXPECT_NEAR(variables.darcyw_x(xf(i, 1, 1)), want, 1e-12 * want) << "face radius " << r[i - 1];
    }
    for (int i = 1; i <= 3; ++i) {
        const double area = pi * (r[i] * r[i] - r[i - 1] * r[i - 1]);
        const double want = kT / (kMu * area) * (3e4 - kRho * kGrav * 5.0);
        EXPECT_NEAR(variables.darcyw_z(zf(i, 1, 2)), want, 1e-9 * std::abs(want)) << "column " << i;
    }
}

// Phase rules of the cell values: which phases move and by which divisor.
TEST(FaceFlowCoef, PhaseRulesChooseThePhasesAndTheirDivisors)
{
    struct Case {
        int ind;
        double satw, krw, krs;
        double dw, ds;  // divisor of each phase; -1: the phase stays 0, 0: no velocity
        bool blend;     // phase 4: steam carried as water
    };
    const double phi = 0.2;
    const Case cases[] = {
        {1, 1.0, 1.0, 0.0, phi, -1, false},
        {2, 0.6, 0.5, 0.2, phi * 0.6, phi * 0.4, false},
        {2, 1.0, 1.0, 0.3, phi, -1, false},  // satw 1 takes the liquid row
        {2, 0.0, 0.0, 1.0, 0.0, phi, false},  // no water volume: no water velocity, no NaN
        {3, 0.0, 0.2, 1.0, -1, phi, false},
        {4, 0.7, 0.6, 0.3, phi * 0.7, phi * 0.3, true},
        {5, 0.5, 0.4, 0.0, phi * 0.5, -1, false},
        {5, 0.0, 0.0, 0.0, 0.0, -1, false},
    };
    for (const Case& c : cases) {
        liquid_grid(2, 1, 1);
        for (int n = 1; n <= 2; ++n) {
            variables.ind(n) = c.ind;
            variables.satw(n) = c.satw;
            parameters.krw(n) = c.krw;
            parameters.krs(n) = c.krs;
        }
        variables.p(2) = variables.p(1) - 1e5;
        face_flow_coef();
        const double qw = kT / (kMu * 100.0) * 1e5 * c.krw;
        const double qs = kT / (kMuS * 100.0) * 1e5 * c.krs;
        const double tol = 1e-9 * (qw / phi + qs / phi + 1e-30);
        EXPECT_NEAR(variables.darcyw_x(2), qw, tol);
        EXPECT_NEAR(variables.darcys_x(2), qs, tol);
        // Each edge cell has one closed face and takes the inner flux in full.
        double vw = c.dw > 0.0 ? qw / c.dw : 0.0, vs = c.ds > 0.0 ? qs / c.ds : 0.0;
        double mw = c.dw >= 0.0 ? qw * kRho : 0.0, ms = c.ds >= 0.0 ? qs * kRhoS : 0.0;
        if (c.blend) {
            vw += vs;
            mw += ms;
            vs = ms = 0.0;
        }
        for (int n = 1; n <= 2; ++n) {
            SCOPED_TRACE(::testing::Message() << "ind " << c.ind << " satw " << c.satw << " cell " << n);
            EXPECT_NEAR(variables.vxw(n), vw, tol);
            EXPECT_NEAR(variables.vxs(n), vs, tol);
            EXPECT_NEAR(variables.mfxw(n), mw, tol);
            EXPECT_NEAR(variables.mfxs(n), ms, tol);
        }
    }
}

TEST(FaceFlowCoef, CellsWithoutPorosityKeepZero)
{
    liquid_grid(3, 1, 1);
    parameters.phi(2) = 0.0;
    for (int i = 1; i <= 3; ++i) variables.p(i) = 1e7 - 1e5 * (i - 1);
    face_flow_coef();
    EXPECT_NE(variables.darcyw_x(2), 0.0);  // the faces still carry flow
    EXPECT_EQ(variables.vxw(2), 0.0);
    EXPECT_EQ(variables.mfxw(2), 0.0);
    EXPECT_NE(variables.vxw(1), 0.0);
}

}  // namespace
}  // namespace vk::test
