// Storage terms and fluid in place on two-cell grids worked by hand, with a
// saturation line of constant enthalpies Hw = 6e9 and Hs = 2.7e10 erg/g.
#include <gtest/gtest.h>

#include <cmath>

#include "equations/mass_in_place.h"
#include "equations/storage_terms.h"
#include "model/controls.h"
#include "tests/properties/synthetic_props.h"
#include "tests/support/small_grid.h"

namespace vk::test {
namespace {

constexpr double kPi = 3.1415926535898;   // the storage terms' value
constexpr double kPiRes = 3.1415927;      // the residuals' value, which must not be used here

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int k = 1; k <= nsat_knot; ++k) {
            data.satw.val(0, k) = 6e9;
            data.sats.val(0, k) = 2.7e10;
        }
        ctl.cylind = false;
    }
    void TearDown() override
    {
        ctl.cylind = false;
        reset_modules();
    }
    void set_cell(int n, int ind, double p, double h, double satw, double denw, double dens, double phi,
                  double hrock, double rhorock)
    {
        variables.ind(n) = ind;
        variables.p(n) = p;
        variables.h(n) = h;
        variables.satw(n) = satw;
        variables.denw(n) = denw;
        variables.dens(n) = dens;
        parameters.phi(n) = phi;
        variables.hrock(n) = hrock;
        parameters.rhorock(n) = rhorock;
    }
    SynthData data;
    PropDataGuard guard{data};
};

TEST_F(StorageTest, CartesianLiquidAndTwoPhaseCellsAndAnInactiveCell)
{
    make_small_grid(3, 1, 1);
    mesh.dx(1) = 100.0;
    mesh.dx(2) = 200.0;
    mesh.dx(3) = 300.0;
    mesh.dy(1) = 50.0;
    mesh.dz(1) = 10.0;  // volumes 5e4, 1e5
    set_cell(1, 1, 1e7, 4e9, 1.0, 0.95, 0.0, 0.2, 1e10, 2.5);
    set_cell(2, 2, 1e7, 1.5e10, 0.6, 0.7, 0.05, 0.1, 9e9, 2.6);
    set_cell(3, 1, 1e7, 4e9, 1.0, 0.95, 0.0, 0.2, 1e10, 2.5);
    bc.ibc(3, 1) = -1;
    variables.mass(3) = 77.0;
    variables.energy(3) = 77.0;

    storage_terms();
    // mass = V rho_f phi; energy = V (rho_f h phi + hrock rhorock (1 - phi)).
    EXPECT_DOUBLE_EQ(variables.mass(1), 5e4 * 0.95 * 0.2);
    EXPECT_DOUBLE_EQ(variables.energy(1), 5e4 * (0.95 * 4e9 * 0.2 + 1e10 * 2.5 * 0.8));
    // Two-phase: the saturated enthalpies carry the energy, not h.
    EXPECT_DOUBLE_EQ(variables.mass(2), 1e5 * (0.7 * 0.6 + 0.4 * 0.05) * 0.1);
    const double e2 = 1e5 * ((6e9 * 0.6 * 0.7 + 0.4 * 2.7e10 * 0.05) * 0.1 + 0.9 * 9e9 * 2.6);
    EXPECT_DOUBLE_EQ(variables.energy(2), e2);
    EXPECT_EQ(variables.mass(3), 0.0);
    EXPECT_EQ(variables.energy(3), 0.0);

    variables.h(2) = 2.0e10;
    storage_terms();
    EXPECT_DOUBLE_EQ(variables.energy(2), e2);

    double steam = -1, liquid = -1, sc = -1;
    mass_in_place(steam, liquid, sc);
    EXPECT_DOUBLE_EQ(steam, 0.05 * 1e5 * 0.4 * 0.1);
    EXPECT_DOUBLE_EQ(liquid, 5e4 * 0.95 * 0.2 + 1e5 * 0.7 * 0.6 * 0.1);
    EXPECT_EQ(sc, 0.0);
}

TEST_F(StorageTest, CylindricalSupercriticalAndAirWaterCells)
{
    make_small_grid(2, 1, 1);
    ctl.cylind = true;
    variables.xface(1) = 100.0;  // squared radii of 10, 110, 310 cm
    variables.xface(2) = 12100.0;
    variables.xface(3) = 96100.0;
    mesh.dz(1) = 10.0;
    mesh.dx(1) = mesh.dx(2) = mesh.dy(1) = 1e6;  // not used in r-z
    const double v1 = 10.0 * kPi * 12000.0;
    const double v2 = 10.0 * kPi * 84000.0;
    // Phase index 1 at exactly the critical pressure: supercritical by its pressure.
    set_cell(1, 1, 2.2055e8, 2.0e10, 0.5, 0.4, 0.4, 0.25, 1.1e10, 2.7);
    // Air-water: the steam density is not part of its mass.
    set_cell(2, 5, 5e5, 4e8, 0.7, 1.0, 0.3, 0.3, 8e9, 2.4);

    storage_terms();
    const double m1 = v1 * 0.4 * 0.25;
    EXPECT_NEAR(variables.mass(1), m1, 1e-13 * m1);
    EXPECT_GT(std::abs(m1 * kPiRes / kPi - m1), 1e-9 * m1);  // the other pi is told apart
    const double e1 = v1 * (0.4 * 2.0e10 * 0.25 + 1.1e10 * 2.7 * 0.75);
    EXPECT_NEAR(variables.energy(1), e1, 1e-13 * e1);
    const double m2 = v2 * 1.0 * 0.7 * 0.3;
    EXPECT_NEAR(variables.mass(2), m2, 1e-13 * m2);
    const double e2 = v2 * (1.0 * 0.7 * 4e8 * 0.3 + 8e9 * 2.4 * 0.7);
    EXPECT_NEAR(variables.energy(2), e2, 1e-13 * e2);

    double steam = -1, liquid = -1, sc = -1;
    mass_in_place(steam, liquid, sc);
    EXPECT_EQ(steam, 0.0);
    EXPECT_NEAR(liquid, m2, 1e-13 * m2);
    EXPECT_NEAR(sc, v1 * 0.4 * 0.25, 1e-13 * m1);
}

TEST_F(StorageTest, PorosityOneHasNoRockAndPorosityZeroOnlyRock)
{
    make_small_grid(2, 1, 1);
    mesh.dx(1) = mesh.dx(2) = 2.0;
    mesh.dy(1) = 3.0;
    mesh.dz(1) = 4.0;
    set_cell(1, 3, 1e6, 2.8e10, 0.0, 0.0, 0.005, 1.0, 9e9, 2.6);
    set_cell(2, 1, 1e6, 4e9, 1.0, 0.98, 0.0, 0.0, 9e9, 2.6);
    storage_terms();
    EXPECT_DOUBLE_EQ(variables.energy(1), 24.0 * 0.005 * 2.8e10);
    EXPECT_EQ(variables.mass(2), 0.0);
    EXPECT_DOUBLE_EQ(variables.energy(2), 24.0 * 9e9 * 2.6);
    double steam, liquid, sc;
    mass_in_place(steam, liquid, sc);
    EXPECT_DOUBLE_EQ(steam, 24.0 * 0.005);
    EXPECT_EQ(liquid, 0.0);
}

}  // namespace
}  // namespace vk::test
