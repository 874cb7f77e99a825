// Cell Nusselt and Peclet numbers, hydraulic potentials and heads.
#include <gtest/gtest.h>

#include <cmath>

#include "model/bc.h"
#include "model/controls.h"
#include "model/fdeq.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/variables.h"
#include "output/nusselt_peclet.h"
#include "output/potentials_heads.h"
#include "tests/support/small_grid.h"

namespace vk::test {
namespace {

// A row of five liquid cells on unevenly spaced nodes with a quadratic
// temperature, whose weighted central difference is exact: dT/dx = 2 c x.
class CellNumbers : public ::testing::Test {
protected:
    // kC is the quadratic coefficient of the temperature, kCond the thermal conductivity and kX
    // the node positions. At cell 3, x = 50 gives a gradient of 2 * 0.01 * 50 = 1.
    static constexpr double kC = 0.01;
    static constexpr double kCond = 2e5;
    static constexpr double kX[5] = {5.0, 20.0, 50.0, 60.0, 100.0};

    void SetUp() override
    {
        make_small_grid(5, 1, 1);
        for (int i = 1; i <= 5; ++i) {
            variables.x(i) = kX[i - 1];
            // The cell length is 10 everywhere although the nodes are unevenly spaced. The
            // gradient depends on the node positions, while the Peclet number takes this length.
            mesh.dx(i) = 10.0;
            variables.t(i) = 20.0 + kC * kX[i - 1] * kX[i - 1];
            variables.h(i) = 4e9;
            variables.ind(i) = 1;
            variables.satw(i) = 1.0;
            variables.denw(i) = 0.98;
            parameters.thcond(i) = kCond;
            parameters.phi(i) = 0.1;
            parameters.rhorock(i) = 2.6;
            parameters.cprock(i) = 1e7;
            fdeq.dt_dh(i) = 2.4e-8;
        }
        mesh.dy(1) = mesh.dz(1) = 1.0;
    }
};

TEST_F(CellNumbers, PureConductionGivesNusseltOneInsideAndZeroOnTheEdges)
{
    nusselt_peclet();
    // The end cells lack a neighbour on one side, so no central difference can be formed and the
    // number is set to zero.
    EXPECT_EQ(variables.nusselt(1), 0.0);
    EXPECT_EQ(variables.nusselt(5), 0.0);
    for (int i = 2; i <= 4; ++i) EXPECT_DOUBLE_EQ(variables.nusselt(i), 1.0) << "cell " << i;
}

TEST_F(CellNumbers, UniformTemperatureGivesZeroNotInfinity)
{
    for (int i = 1; i <= 5; ++i) {
        variables.t(i) = 80.0;
        // There is advection but no conduction, so the plain quotient would divide by zero; an
        // infinity or a NaN would fail the comparison below.
        variables.mfxw(i) = 1e-4;
    }
    nusselt_peclet();
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(variables.nusselt(i), 0.0);
}

TEST_F(CellNumbers, AdvectionAddsTheMassFluxMagnitudeTimesEnthalpy)
{
    variables.mfxw(3) = 3e-5;
    variables.mfzs(3) = 4e-5;  // the six components form one vector of magnitude 5e-5
    nusselt_peclet();
    // Conduction is 2e5 * 1 = 2e5 and advection is 5e-5 * 4e9 = 2e5, so the expected Nusselt
    // number is 2.
    const double qc = kCond * 2.0 * kC * kX[2];
    EXPECT_NEAR(variables.nusselt(3), (5e-5 * 4e9 + qc) / qc, 1e-12 * variables.nusselt(3));
}

TEST_F(CellNumbers, AnInactiveNeighbourDropsTheComponent)
{
    // Cell 3 loses the neighbour on its right, and with it the only temperature gradient it has.
    // Cell 2 still has cells 1 and 3 and keeps its value.
    deactivate(4);
    nusselt_peclet();
    EXPECT_EQ(variables.nusselt(3), 0.0);
    EXPECT_EQ(variables.nusselt(4), 0.0);
    EXPECT_DOUBLE_EQ(variables.nusselt(2), 1.0);
}

TEST_F(CellNumbers, PecletOnlyInLiquidAndSupercriticalCells)
{
    const int inds[5] = {1, 2, 3, 4, 5};
    for (int i = 1; i <= 5; ++i) {
        variables.ind(i) = inds[i - 1];
        variables.mfxw(i) = 2e-4;
    }
    nusselt_peclet();
    // Diffusivity is conductivity over the heat capacity of rock and pore water together, with 1 /
    // dt_dh as the specific heat of water: 2e5 / (2.34e7 + 4.08e6), or about 0.0073. The Peclet
    // number is then about 0.28.
    const double kappa = kCond / (2.6 * 1e7 * 0.9 + 0.1 * 0.98 / 2.4e-8);
    const double pe = 2e-4 / 0.98 * 10.0 / kappa;
    EXPECT_NEAR(variables.peclet(1), pe, 1e-12 * pe);
    EXPECT_NEAR(variables.peclet(4), pe, 1e-12 * pe);
    EXPECT_EQ(variables.peclet(2), 0.0);
    EXPECT_EQ(variables.peclet(3), 0.0);
    EXPECT_EQ(variables.peclet(5), 0.0);
}

TEST(PotentialsHeads, PhasesChooseWhichValuesAreSet)
{
    make_small_grid(5, 1, 1);
    ctl.grav = 981.0;
    ctl.patm = 1e6;
    // The five cells lie in one layer, so this single elevation applies to all of them.
    variables.z(1) = 200.0;
    struct Case {
        int ind;
        double satw;
        // Cell 4 has phase 5 and expects water values only, despite a saturation of one half. Cell
        // 5 is liquid but is deactivated below, so all four of its values must be zero.
        bool water, steam;
    } cases[] = {{1, 1.0, true, false}, {3, 0.0, false, true}, {2, 0.5, true, true}, {5, 0.5, true, false},
                 {1, 1.0, false, false}};
    for (int n = 1; n <= 5; ++n) {
        variables.ind(n) = cases[n - 1].ind;
        variables.satw(n) = cases[n - 1].satw;
        variables.p(n) = 3e6;
        variables.denw(n) = 0.9;
        variables.dens(n) = 0.01;
    }
    deactivate(5);
    potentials_heads();
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const Case& c = cases[n - 1];
        // The potential uses ctl.grav and the full pressure, while the head uses the fixed 980.665
        // and the pressure above patm. For water that is 3176580 for the potential and about 2466
        // for the head.
        EXPECT_DOUBLE_EQ(variables.potw(n), c.water ? 981.0 * 0.9 * 200.0 + 3e6 : 0.0);
        EXPECT_DOUBLE_EQ(variables.headw(n), c.water ? 2e6 / (0.9 * 980.665) + 200.0 : 0.0);
        EXPECT_DOUBLE_EQ(variables.pots(n), c.steam ? 981.0 * 0.01 * 200.0 + 3e6 : 0.0);
        EXPECT_DOUBLE_EQ(variables.heads(n), c.steam ? 2e6 / (0.01 * 980.665) + 200.0 : 0.0);
    }
}

TEST(PotentialsHeads, HydrostaticColumnHasOnePotentialWhileHeadsUseStandardGravity)
{
    make_small_grid(1, 1, 4);
    ctl.grav = 981.0;
    ctl.patm = 1e6;
    const double rho = 1.0;
    for (int k = 1; k <= 4; ++k) {
        variables.z(k) = 100.0 * k;
        variables.ind(k) = 1;
        variables.satw(k) = 1.0;
        variables.denw(k) = rho;
        // Pressure is chosen so that rho * g * z + p is 5e6 at every node.
        variables.p(k) = 5e6 - rho * 981.0 * variables.z(k);
    }
    potentials_heads();
    for (int k = 2; k <= 4; ++k) {
        // At 5e6 neighbouring doubles are about 1e-9 apart, so this tolerance leaves room for
        // rounding only.
        EXPECT_NEAR(variables.potw(k), variables.potw(1), 1e-8);
        const double dz = variables.z(k) - variables.z(1);
        // The two gravities do not cancel: over 100 cm the pressure head drops by 100 * 981 /
        // 980.665 = 100.034, so the head falls by about 0.034 instead of staying constant.
        EXPECT_NEAR(variables.headw(k) - variables.headw(1), dz * (1.0 - 981.0 / 980.665), 1e-9);
    }
}

}  // namespace
}  // namespace vk::test
