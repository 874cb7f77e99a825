// The well allocation: basal heat and precipitation, the shares of a well by
// permeability-thickness times mobility, injection and production heat, and
// the flowing enthalpy of two-phase cells with its numerical derivatives.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/run.h"
#include "input/arrays/wellallo.h"
#include "model/controls.h"
#include "model/bc.h"
#include "model/fdeq.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/source.h"
#include "model/variables.h"
#include "properties/relperm.h"
#include "tests/input/arrays/source_fixture.h"
#include "tests/properties/synthetic_props.h"

namespace vk {
namespace {

constexpr double pi = 3.1415926535898;

class WellalloTest : public test::SourceTest {
protected:
    void SetUp() override
    {
        SourceTest::SetUp();
        ctl.irelp = 0;
        grid(2, 1, 3);
        sources();
        mesh.dx(1) = 1.0;
        mesh.dx(2) = 2.0;
        mesh.dy(1) = 3.0;
        mesh.dz(1) = 1.0;
        mesh.dz(2) = 2.0;
        mesh.dz(3) = 4.0;
        for (int m = 1; m <= mesh.nxy; ++m) {
            variables.ktop(m) = mesh.nz;
        }
        // Liquid water everywhere: mobility 1000 (k_r 1, density 1, viscosity 1e-3).
        for (int n = 1; n <= mesh.nxyz; ++n) {
            liquid(n, 1.0);
        }
    }

    static void liquid(int n, double krw)
    {
        variables.ind(n) = 1;
        variables.p(n) = 1e7;
        variables.h(n) = 1e9;
        variables.satw(n) = 1.0;
        variables.denw(n) = 1.0;
        variables.visw(n) = 1e-3;
        variables.dens(n) = 0.0;
        variables.viss(n) = 1e20;
        parameters.krw(n) = krw;
        parameters.krs(n) = 0.0;
    }

    // A well in column (i, 1), open in every layer, with permeabilities
    // x 1, 2, 4 and y 3, 2, 0 (units of 1e-12 cm^2) from the bottom up.
    void three_layer_well(int i, double rate, double wellh)
    {
        const double kx[] = {1e-12, 2e-12, 4e-12};
        const double ky[] = {3e-12, 2e-12, 0.0};
        for (int k = 1; k <= 3; ++k) {
            const int n = cell_of(i, 1, k);
            parameters.xperm(n) = kx[k - 1];
            parameters.yperm(n) = ky[k - 1];
            source.isrc(n) = 1;
        }
        source.wellq(column(i, 1)) = rate;
        source.wellh(column(i, 1)) = wellh;
    }
};

TEST_F(WellalloTest, BasalHeatAndPrecipitationEnterTheBottomAndTopActiveCells)
{
    bc.qcond(1) = 0.1;
    bc.qcond(2) = 0.2;
    bc.qprec(1) = 1e-6;
    bc.qprec(2) = 2e-6;
    bc.rhoprec(1) = bc.rhoprec(2) = 1.0;
    bc.hprec(1) = bc.hprec(2) = 4e8;
    variables.ktop(2) = 1;  // top active cell in the bottom row
    wellallo();

    // Column 1: area 1 x 3.
    EXPECT_DOUBLE_EQ(source.qhbasal(cell_of(1, 1, 1)), 0.3);
    EXPECT_DOUBLE_EQ(source.qvprec(1), 3e-6);
    EXPECT_DOUBLE_EQ(bc.qhprec(1), 1200.0);
    EXPECT_DOUBLE_EQ(source.qhsrc(cell_of(1, 1, 1)), 0.3);
    EXPECT_DOUBLE_EQ(source.qmsrc(cell_of(1, 1, 3)), 3e-6);
    EXPECT_DOUBLE_EQ(source.qhsrc(cell_of(1, 1, 3)), 1200.0);
    EXPECT_EQ(source.qmsrc(cell_of(1, 1, 2)), 0.0);
    // Column 2: area 2 x 3, both terms in its one cell.
    EXPECT_DOUBLE_EQ(source.qmsrc(cell_of(2, 1, 1)), 12e-6);
    EXPECT_DOUBLE_EQ(source.qhsrc(cell_of(2, 1, 1)), 1.2 + 4800.0);
    EXPECT_EQ(source.qhsrc(cell_of(2, 1, 3)), 0.0);
}

TEST_F(WellalloTest, ColumnWithoutActiveCellsGetsNoPrecipitation)
{
    bc.qprec(2) = 1e-6;
    bc.rhoprec(2) = 1.0;
    bc.hprec(2) = 4e8;
    variables.ktop(2) = 0;
    wellallo();
    for (int k = 1; k <= mesh.nz; ++k) {
        EXPECT_EQ(source.qmsrc(cell_of(2, 1, k)), 0.0);
    }
    EXPECT_DOUBLE_EQ(source.qvprec(2), 6e-6);
}

TEST_F(WellalloTest, CartesianSharesFollowThicknessHorizontalPermeabilityAndMobility)
{
    // Horizontal permeabilities (kx dx + ky dy)/(dx + dy) with dx 1, dy 3:
    // 2.5, 2, 1; times thickness 1, 2, 4 and mobility 1000, 1000, 500:
    // weights 2.5, 4, 2 of 8.5.
    three_layer_well(1, 17.0, 1e9);
    liquid(cell_of(1, 1, 3), 0.5);
    wellallo();
    const double want[] = {5.0, 8.0, 4.0};
    for (int k = 1; k <= 3; ++k) {
        const int n = cell_of(1, 1, k);
        EXPECT_NEAR(source.qmwell(n), want[k - 1], 1e-12) << "layer " << k;
        EXPECT_NEAR(source.qmsrc(n), want[k - 1], 1e-12);
        EXPECT_NEAR(source.qhwell(n), 1e9 * want[k - 1], 1e-3);
        EXPECT_EQ(fdeq.dqhsrc_dh(n), 0.0);
        EXPECT_EQ(fdeq.dqhsrc_dp(n), 0.0);
    }
}

TEST_F(WellalloTest, CylindricalSharesFollowThicknessRadialPermeabilityAndMobility)
{
    ctl.cylind = true;
    variables.xface(1) = 0.0;
    variables.xface(2) = 4.0;
    variables.xface(3) = 9.0;
    // Weights dz kx M: 1, 4, 8 of 13.
    three_layer_well(2, -26.0, 0.0);
    liquid(cell_of(2, 1, 3), 0.5);
    bc.qcond(2) = 1.0;
    wellallo();
    const double want[] = {-2.0, -8.0, -16.0};
    for (int k = 1; k <= 3; ++k) {
        const int n = cell_of(2, 1, k);
        EXPECT_NEAR(source.qmwell(n), want[k - 1], 1e-12) << "layer " << k;
        // Production from liquid: the cell's enthalpy, derivative the rate.
        EXPECT_NEAR(source.qhwell(n), 1e9 * want[k - 1], 1e-3);
        EXPECT_NEAR(fdeq.dqhsrc_dh(n), want[k - 1], 1e-12);
        EXPECT_EQ(fdeq.dqhsrc_dp(n), 0.0);
    }
    // Horizontal area pi (r2^2 - r1^2).
    EXPECT_DOUBLE_EQ(source.qhbasal(cell_of(2, 1, 1)), pi * 5.0);
    EXPECT_NEAR(source.qhsrc(cell_of(2, 1, 1)), pi * 5.0 - 2e9, 1e-3);
}

// Held shares: each open cell keeps the share of the last call, whatever its
// mobility now; the heat of the share still follows the cell's enthalpy.
TEST_F(WellalloTest, HeldSharesStayWhileTheirHeatFollowsTheCell)
{
    three_layer_well(1, -17.0, 0.0);
    liquid(cell_of(1, 1, 3), 0.5);
    wellallo();  // shares -5, -8, -4
    liquid(cell_of(1, 1, 3), 1.0);
    variables.h(cell_of(1, 1, 1)) = 2e9;
    wellallo(true);
    const double held[] = {-5.0, -8.0, -4.0};
    for (int k = 1; k <= 3; ++k) {
        const int n = cell_of(1, 1, k);
        EXPECT_NEAR(source.qmwell(n), held[k - 1], 1e-12) << "layer " << k;
        EXPECT_NEAR(source.qmsrc(n), held[k - 1], 1e-12);
        EXPECT_NEAR(source.qhwell(n), variables.h(n) * held[k - 1], 1e-3);
        EXPECT_NEAR(fdeq.dqhsrc_dh(n), held[k - 1], 1e-12);
    }
    // Not held: the mobilities of now, weights 2.5, 4, 4 of 10.5.
    wellallo();
    EXPECT_NEAR(source.qmwell(cell_of(1, 1, 3)), -17.0 * 4.0 / 10.5, 1e-12);
}

TEST_F(WellalloTest, WellHeatInTheTopCellGoesWithTheShareNotWithThePrecipitation)
{
    bc.qprec(1) = 1e-6;
    bc.rhoprec(1) = 1.0;
    bc.hprec(1) = 4e8;
    three_layer_well(1, 10.5, 2e9);  // shares 2.5, 4, 4
    wellallo();
    const int top = cell_of(1, 1, 3);
    EXPECT_NEAR(source.qmsrc(top), 4.0 + 3e-6, 1e-12);
    EXPECT_NEAR(source.qhwell(top), 2e9 * 4.0, 1e-3);
    EXPECT_NEAR(source.qhsrc(top), 2e9 * 4.0 + 1200.0, 1e-3);
}

TEST_F(WellalloTest, WellWithoutFlowWeightIsSkippedWithAWarningAndItsCellsShowNoRate)
{
    three_layer_well(1, 5.0, 1e9);
    for (int k = 1; k <= 3; ++k) {
        liquid(cell_of(1, 1, k), 0.0);
    }
    source.qmwell(cell_of(1, 1, 2)) = 7.0;  // left from an earlier call
    source.qhwell(cell_of(1, 1, 2)) = 7e9;
    run.istep = 12;
    wellallo();
    EXPECT_FALSE(any_errflag());
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(source.qmsrc(cell_of(1, 1, k)), 0.0);
        EXPECT_FALSE(std::isnan(source.qhsrc(cell_of(1, 1, k))));
    }
    // The source table must not list a rate that was not applied.
    EXPECT_EQ(source.qmwell(cell_of(1, 1, 2)), 0.0);
    EXPECT_EQ(source.qhwell(cell_of(1, 1, 2)), 0.0);
    const auto l = log();
    EXPECT_TRUE(test::contains_block(
        l, {"", std::string(10, ' ') + "*** WARNING - Well rate not allotted: no flow weight in any open cell ***",
            std::string(15, ' ') + "Well location indices    i, j:    1   1  time step     12"}));
}

TEST_F(WellalloTest, PointSourcesInjectProduceAndARateOfZeroGivesNothing)
{
    const int a = cell_of(1, 1, 2), b = cell_of(2, 1, 2), c = cell_of(2, 1, 3);
    for (int n : {a, b, c}) {
        source.isrc(n) = 1;
    }
    source.qmnode(a) = 3.0;
    source.hnode(a) = 5e8;
    source.qmnode(b) = -2.0;
    variables.h(b) = 7e8;
    source.qmnode(c) = 0.0;
    source.qhnode(c) = 99.0;
    fdeq.dqhsrc_dh(c) = 5.0;  // a source gone since the last call
    wellallo();
    EXPECT_EQ(source.qmsrc(a), 3.0);
    EXPECT_EQ(source.qhnode(a), 1.5e9);
    EXPECT_EQ(source.qhsrc(a), 1.5e9);
    EXPECT_EQ(source.qmsrc(b), -2.0);
    EXPECT_EQ(source.qhnode(b), -1.4e9);
    EXPECT_EQ(fdeq.dqhsrc_dh(b), -2.0);
    EXPECT_EQ(fdeq.dqhsrc_dp(b), 0.0);
    EXPECT_EQ(source.qmsrc(c), 0.0);
    EXPECT_EQ(source.qhsrc(c), 0.0);
    EXPECT_EQ(fdeq.dqhsrc_dh(c), 0.0);
}

TEST_F(WellalloTest, SourceTermsAreRebuiltFromZeroAtEveryCall)
{
    three_layer_well(1, 8.5, 1e9);
    wellallo();
    source.wellq(1) = 0.0;
    wellallo();
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(source.qmsrc(cell_of(1, 1, k)), 0.0);
        EXPECT_EQ(source.qhsrc(cell_of(1, 1, k)), 0.0);
    }
}

// ---------------------------------------------------------------- two-phase

// A saturation line of the test's own: every quantity a quadratic in
// u = P / 1e8 (water and steam enthalpy, density and viscosity).
struct Quadratic {
    double c0, c1, c2;
    double at(double p) const
    {
        const double u = p / 1e8;
        return c0 + u * (c1 + u * c2);
    }
};
constexpr Quadratic line_hw{4e9, 4e9, -1e9}, line_hs{2.8e10, -1e9, -2e9};
constexpr Quadratic line_rw{0.95, -0.1, 0.05}, line_rs{0.001, 0.05, 0.02};
constexpr Quadratic line_mw{2e-3, -1e-3, 0.2e-3}, line_ms{1.2e-4, 0.5e-4, 0.1e-4};

double satw_at(double p, double h)
{
    const double rs = line_rs.at(p) * (line_hs.at(p) - h);
    return rs / (line_rw.at(p) * (h - line_hw.at(p)) + rs);
}

// Enthalpy of the two-phase state of water saturation sw at p.
double h_of_satw(double p, double sw)
{
    const double rw = line_rw.at(p), rs = line_rs.at(p);
    return (rs * line_hs.at(p) * (1.0 - sw) + sw * rw * line_hw.at(p)) / (sw * rw + (1.0 - sw) * rs);
}

double flowing(double hw, double hs, double krw, double krs, double rw, double rs, double mw, double ms)
{
    return (hw * krw * rw * ms + hs * krs * rs * mw) / (krw * rw * ms + krs * rs * mw);
}

void kr_at(double sw, double& krw, double& krs)
{
    double d = 0.0;
    relperm(0, 0.0, sw, 0.0, 0.0, krw, d, d, krs, d, d);
}

struct TwoPhaseCase {
    const char* name;
    double p;
    double sw;
    double h_factor;  // the enthalpy step that must be taken
    double p_factor;  // the pressure step that must be taken
};

class TwoPhaseTest : public WellalloTest, public ::testing::WithParamInterface<TwoPhaseCase> {
protected:
    void SetUp() override
    {
        WellalloTest::SetUp();
        auto set = [&](test::SynthCurve& curve, int q, const Quadratic& f) { curve.set_cubic(q, f.c0, f.c1, f.c2, 0.0, 1e8); };
        set(data.satw, 0, line_hw);
        set(data.sats, 0, line_hs);
        set(data.satw, 1, line_rw);
        set(data.sats, 1, line_rs);
        set(data.satw, 7, line_mw);
        set(data.sats, 7, line_ms);
        guard = std::make_unique<test::PropDataGuard>(data);
    }
    void TearDown() override
    {
        guard.reset();
        WellalloTest::TearDown();
    }

    // Cell n two-phase at (p, sw), with relative permeabilities of the
    // linear function for the residual saturations now set.
    static void two_phase(int n, double p, double sw)
    {
        variables.ind(n) = 2;
        variables.p(n) = p;
        variables.h(n) = h_of_satw(p, sw);
        variables.satw(n) = sw;
        variables.denw(n) = line_rw.at(p);
        variables.dens(n) = line_rs.at(p);
        variables.visw(n) = line_mw.at(p);
        variables.viss(n) = line_ms.at(p);
        kr_at(sw, parameters.krw(n), parameters.krs(n));
    }

    // Puts the kink of the relative permeabilities between the cell's
    // saturation and the saturation `sw_step`: the cell and the step away
    // from `sw_step` lie on the flat side, so only a step towards it moves
    // the relative permeabilities.
    static void kink_between(double sw_cell, double sw_step)
    {
        const double mid = 0.5 * (sw_cell + sw_step);
        ctl.swr = sw_step > sw_cell ? mid : 0.0;
        ctl.ssr = sw_step > sw_cell ? 0.0 : 1.0 - mid;
    }

    // Heat of rate r from the cell, by hand, at (p, h) with the cell's or
    // the line's phase properties.
    static double heat(double r, double p_line, double sw, double rw, double rs, double mw, double ms)
    {
        double krw = 0.0, krs = 0.0;
        kr_at(sw, krw, krs);
        return flowing(line_hw.at(p_line), line_hs.at(p_line), krw, krs, rw, rs, mw, ms) * r;
    }
    static double dq_dh(double r, double p, double h, double f)
    {
        const double rw = line_rw.at(p), rs = line_rs.at(p), mw = line_mw.at(p), ms = line_ms.at(p);
        const double q = heat(r, p, satw_at(p, h), rw, rs, mw, ms);
        const double h1 = h * f;
        const double sw1 = rs * (line_hs.at(p) - h1) / (rw * (h1 - line_hw.at(p)) + rs * (line_hs.at(p) - h1));
        return (heat(r, p, sw1, rw, rs, mw, ms) - q) / (h1 - h);
    }
    static double dq_dp(double r, double p, double h, double f)
    {
        const double q = heat(r, p, satw_at(p, h), line_rw.at(p), line_rs.at(p), line_mw.at(p), line_ms.at(p));
        const double p2 = p * f;
        const double q2 = heat(r, p2, satw_at(p2, h), line_rw.at(p2), line_rs.at(p2), line_mw.at(p2), line_ms.at(p2));
        return (q2 - q) / (p2 - p);
    }

    test::SynthData data;
    std::unique_ptr<test::PropDataGuard> guard;
};

constexpr double up_h = 1.0000001, down_h = 0.999999;
constexpr double up_p = 1.0000001, down_p = 0.9999999;

TEST_P(TwoPhaseTest, ProductionTakesTheFlowingEnthalpyWithDerivativesStepwiseInTheRuleDirection)
{
    const TwoPhaseCase& c = GetParam();
    const int n = cell_of(2, 1, 2);
    const double r = -2.0;
    source.isrc(n) = 1;
    source.qmnode(n) = r;
    const double h = h_of_satw(c.p, c.sw);
    const double wrong_h = c.h_factor == up_h ? down_h : up_h;
    const double wrong_p = c.p_factor == up_p ? down_p : up_p;

    // Heat: the flowing enthalpy of the two phases.
    ctl.swr = ctl.ssr = 0.0;
    two_phase(n, c.p, c.sw);
    wellallo();
    const double want_q = heat(r, c.p, c.sw, line_rw.at(c.p), line_rs.at(c.p), line_mw.at(c.p), line_ms.at(c.p));
    EXPECT_NEAR(source.qhnode(n), want_q, 1e-9 * std::abs(want_q));
    EXPECT_NEAR(source.qhsrc(n), want_q, 1e-9 * std::abs(want_q));
    EXPECT_EQ(source.qmsrc(n), r);

    // Enthalpy derivative, with the kink on the side of the step to take.
    kink_between(c.sw, satw_at(c.p, h * c.h_factor));
    two_phase(n, c.p, c.sw);
    wellallo();
    const double want_dh = dq_dh(r, c.p, h, c.h_factor);
    EXPECT_NEAR(fdeq.dqhsrc_dh(n), want_dh, 1e-6 * std::abs(want_dh));
    EXPECT_GT(std::abs(want_dh - dq_dh(r, c.p, h, wrong_h)), 1e-3 * std::abs(want_dh));

    // Pressure derivative, likewise.
    kink_between(c.sw, satw_at(c.p * c.p_factor, h));
    two_phase(n, c.p, c.sw);
    wellallo();
    const double want_dp = dq_dp(r, c.p, h, c.p_factor);
    EXPECT_NEAR(fdeq.dqhsrc_dp(n), want_dp, 1e-6 * std::abs(want_dp));
    EXPECT_GT(std::abs(want_dp - dq_dp(r, c.p, h, wrong_p)), 1e-3 * std::abs(want_dp));
}

INSTANTIATE_TEST_SUITE_P(Cases, TwoPhaseTest,
                         ::testing::Values(TwoPhaseCase{"DryAtModeratePressure", 5e7, 0.05, down_h, up_p},
                                           TwoPhaseCase{"WetAtModeratePressure", 5e7, 0.5, up_h, down_p},
                                           TwoPhaseCase{"WetAtLowPressure", 5.5e5, 0.5, up_h, up_p},
                                           TwoPhaseCase{"DryAtHighPressure", 1e8, 0.05, down_h, down_p}),
                         [](const ::testing::TestParamInfo<TwoPhaseCase>& i) { return std::string(i.param.name); });

TEST_F(TwoPhaseTest, ProducingWellInATwoPhaseCellTakesTheFlowingEnthalpyOnItsShare)
{
    ctl.swr = ctl.ssr = 0.0;
    three_layer_well(1, -8.5, 0.0);
    const int n = cell_of(1, 1, 1);
    two_phase(n, 5e7, 0.5);
    // The two-phase cell's mobility differs from the others': the shares change.
    const double mob = parameters.krw(n) * variables.denw(n) / variables.visw(n) +
                       parameters.krs(n) * variables.dens(n) / variables.viss(n);
    const double w1 = 2.5 * mob / 1000.0;
    const double share = -8.5 * w1 / (w1 + 4.0 + 4.0);
    wellallo();
    EXPECT_NEAR(source.qmwell(n), share, 1e-12);
    const double want = heat(share, 5e7, 0.5, line_rw.at(5e7), line_rs.at(5e7), line_mw.at(5e7), line_ms.at(5e7));
    EXPECT_NEAR(source.qhwell(n), want, 1e-9 * std::abs(want));
    EXPECT_NE(fdeq.dqhsrc_dh(n), 0.0);
}

}  // namespace
}  // namespace vk
