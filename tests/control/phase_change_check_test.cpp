// Phase-change counts and the walk back across the saturation line, on cells
// whose phase indices are set by hand, against the saturation enthalpies of
// the compiled tables.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "control/phase_change_check.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "properties/phsbndy.h"
#include "tests/properties/log_capture.h"
#include "tests/support/capture.h"
#include "tests/support/small_grid.h"

namespace vk::test {
namespace {

double hw_at(double p)
{
    double hw, hs;
    phsbndy1(p, hw, hs);
    return hw;
}

double hs_at(double p)
{
    double hw, hs;
    phsbndy1(p, hw, hs);
    return hs;
}

struct Cell {
    int start, old, now;
    double p_n, h_n, p, h;
};

class PhaseChangeTest : public LogTest {
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        make_small_grid(9, 1, 1);
        prt.iprtlev = 0;
        run.istep = 3;
        run.itnr = 1;
    }
    void TearDown() override
    {
        prt.iprtlev = 0;
        run.istep = run.itnr = 0;
        run.nphchg_it = run.nphchg_step = 0;
        reset_modules();
        LogTest::TearDown();
    }
    static void set(int n, const Cell& c)
    {
        Variables& v = variables;
        v.ind_n(n) = c.start;
        v.ind_nr(n) = c.old;
        v.ind(n) = c.now;
        v.p_n(n) = c.p_n;
        v.h_n(n) = c.h_n;
        v.p(n) = c.p;
        v.h(n) = c.h;
    }
    // The cells of every kind of change, at 1e7 dyne/cm^2 (Hw 7.6e9, Hs 2.78e10).
    void every_change()
    {
        set(1, {1, 1, 2, 1e7, 7e9, 9e6, 9e9});        // water to two-phase, pressure falling
        set(2, {2, 2, 3, 1e7, 2e10, 1.2e7, 2.9e10});  // two-phase to steam
        set(3, {2, 2, 1, 1e7, 1e10, 1e7, 6e9});       // two-phase to water
        set(4, {3, 3, 2, 1e7, 2.9e10, 1e7, 2.5e10});  // steam to two-phase
        set(5, {1, 1, 3, 1e7, 7e9, 1e7, 2.9e10});     // water to steam: reported only
        set(6, {1, 1, 5, 1e6, 4e8, 8e5, 4e8});        // into air-water: counted, never adjusted
        set(7, {2, 1, 2, 1e7, 1e10, 1e7, 1.2e10});    // back in its start phase
        set(8, {1, 1, 2, 1e7, 7e9, 1e7, hw_at(1e7) - 1e3});  // iterate short of the line
        set(9, {1, 1, 2, 1e7, 7e9, 1e7, 9e9});        // inactive: skipped
        bc.ibc(9, 1) = -1;
    }
};

// The point of cell n lies on the line from its level-n state to the
// iterate (p1, h1) at a whole percent f, across the line by `across`, and the
// point one percent before is not.
void expect_first_point_across(int n, double p1, double h1, const std::function<bool(double, double)>& across)
{
    const Variables& v = variables;
    const double f = (v.h(n) - v.h_n(n)) / (h1 - v.h_n(n));
    const double k = std::round(100.0 * f);
    EXPECT_NEAR(100.0 * f, k, 1e-9) << n;
    EXPECT_NEAR(v.p(n), f * p1 + (1.0 - f) * v.p_n(n), 1e-6) << n;
    EXPECT_TRUE(across(v.p(n), v.h(n))) << n;
    if (k >= 1) {
        const double g = (k - 1) / 100.0;
        EXPECT_FALSE(across(g * p1 + (1 - g) * v.p_n(n), g * h1 + (1 - g) * v.h_n(n))) << n;
    }
}

TEST_F(PhaseChangeTest, FirstIterationCountsAndWalksBackAcrossTheLine)
{
    every_change();
    phase_change_check();
    EXPECT_EQ(run.nphchg_it, 7);    // cells 1, 2, 3, 4, 6, 7, 8
    EXPECT_EQ(run.nphchg_step, 6);  // not 5 (no two-phase), 7 (its start phase), 9 (inactive)

    expect_first_point_across(1, 9e6, 9e9, [](double p, double h) { return h >= hw_at(p); });
    expect_first_point_across(2, 1.2e7, 2.9e10, [](double p, double h) { return h > hs_at(p); });
    expect_first_point_across(3, 1e7, 6e9, [](double p, double h) { return hw_at(p) > h; });
    expect_first_point_across(4, 1e7, 2.5e10, [](double p, double h) { return hs_at(p) > h; });
    const Variables& v = variables;
    // Moved only a little way across: within one percent step of the line.
    EXPECT_LT(v.h(1) - hw_at(v.p(1)), 0.01 * (9e9 - 7e9));
    // Not adjusted: water to steam, air-water, the inactive cell.
    for (int n : {5, 6, 9}) {
        EXPECT_EQ(v.h(n), n == 5 ? 2.9e10 : n == 6 ? 4e8 : 9e9) << n;
    }
    EXPECT_EQ(v.p(6), 8e5);
    // Back in its start phase: the level-n state is the first point tested.
    EXPECT_EQ(v.p(7), 1e7);
    EXPECT_EQ(v.h(7), 1e10);
    // The walk ends at the iterate when no point is across.
    EXPECT_EQ(v.h(8), hw_at(1e7) - 1e3);
    // The phase indices stay.
    EXPECT_EQ(v.ind(1), 2);
    EXPECT_EQ(v.ind(2), 3);
    EXPECT_TRUE(log_lines().empty());  // print level 0: counting and walking only
}

TEST_F(PhaseChangeTest, LaterIterationsOnlyReport)
{
    every_change();
    run.itnr = 2;
    phase_change_check();
    EXPECT_EQ(run.nphchg_it, 7);
    EXPECT_EQ(run.nphchg_step, 6);
    EXPECT_EQ(variables.h(1), 9e9);
    EXPECT_EQ(variables.p(1), 9e6);
    EXPECT_EQ(variables.h(4), 2.5e10);
}

// A cell that crosses the line again within the try, in any iteration, is
// put from its previous iterate onto the line, on the side of its new phase:
// the two-step cycle of a cell whose water and two-phase Newton steps each
// lead across to the other side.
TEST_F(PhaseChangeTest, ASecondCrossingWithinATryIsPutOnTheLine)
{
    const struct {
        const char* what;
        int from, to;         // phases of the previous iterate and of the iterate
        double p0, h0, p, h;  // previous iterate and iterate
        std::function<double(double, double)> side;  // > 0 across into `to`
    } cases[] = {
        // The cycle of a boiling slice at 1 bar: 4.2e3 dyne/cm^2 of pressure
        // move the saturated-water enthalpy by 5e6 erg/g.
        {"two-phase to water", 2, 1, 1.000715e6, 4.180665e9, 1.004924e6, 4.179363e9,
         [](double p, double h) { return hw_at(p) - h; }},
        {"water to two-phase", 1, 2, 1.004924e6, 4.179363e9, 1.000715e6, 4.180665e9,
         [](double p, double h) { return h - hw_at(p); }},
        {"two-phase to steam", 2, 3, 1e7, 2.5e10, 0.9e7, 2.9e10, [](double p, double h) { return h - hs_at(p); }},
        {"steam to two-phase", 3, 2, 1e7, 2.9e10, 1.1e7, 2.6e10, [](double p, double h) { return hs_at(p) - h; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Iteration 1 of a try: the first crossing, the other way.
        run.itnr = 1;
        set(1, {c.from, c.to, c.from, c.p, c.h, c.p0, c.h0});
        variables.p_n(1) = variables.p(1);
        variables.h_n(1) = variables.h(1);
        phase_change_check();
        ASSERT_EQ(variables.ncross(1), 1);
        // Iteration 2: back across, from the previous iterate (p0, h0).
        run.itnr = 2;
        set(1, {c.from, c.from, c.to, c.p, c.h, c.p, c.h});
        variables.p_nr(1) = c.p0;
        variables.h_nr(1) = c.h0;
        phase_change_check();
        EXPECT_EQ(variables.ncross(1), 2);
        EXPECT_EQ(variables.ind(1), c.to);
        const double p = variables.p(1), h = variables.h(1);
        const double f = (h - c.h0) / (c.h - c.h0);
        EXPECT_GT(f, 0.0);
        EXPECT_LT(f, 1.0);
        EXPECT_NEAR(p, c.p0 + f * (c.p - c.p0), 1e-9 * c.p);
        // Across, and on the line to round-off: a little less of the step
        // would not be across.
        EXPECT_GE(c.side(p, h), 0.0);
        const double g = f - 1e-9;
        EXPECT_LT(c.side(c.p0 + g * (c.p - c.p0), c.h0 + g * (c.h - c.h0)), 0.0);
    }

    // A constant-value cell holds its state; a new try counts afresh.
    run.itnr = 2;
    variables.ncross(2) = 1;
    set(2, {2, 2, 1, 1.000715e6, 4.180665e9, 1.004924e6, 4.179363e9});
    bc.ibc(2, 1) = 11;
    phase_change_check();
    EXPECT_EQ(variables.p(2), 1.004924e6);
    EXPECT_EQ(variables.h(2), 4.179363e9);
    run.itnr = 1;
    set(1, {1, 1, 1, 1e7, 7e9, 1e7, 7e9});
    phase_change_check();
    EXPECT_EQ(variables.ncross(1), 0);
}

TEST_F(PhaseChangeTest, LinesAtPrintLevelOne)
{
    prt.iprtlev = 1;
    set(1, {1, 1, 2, 1e7, 7e9, 1e7, 9e9});
    set(2, {1, 1, 3, 1e7, 7e9, 1e7, 2.9e10});
    for (int n = 3; n <= 9; ++n) {
        set(n, {1, 1, 1, 1e7, 7e9, 1e7, 7e9});
    }
    std::string term = terminal_output([] { phase_change_check(); });
    const double h1 = variables.h(1);
    const std::string hw0 = fio::format("(1P,E13.6)", {hw_at(1e7)});
    EXPECT_EQ(term, "   3   1     Node Changed from Water to Two-Phase     at I,J,K=    1   1   1\n"
                    "   3   1     Node Changed from Water to Steam     at I,J,K=    2   1   1\n");
    const std::vector<std::string> want = {
        "   3   1     Node Changed from Water to Two-Phase     at I,J,K=    1   1   1",
        "            P & H of node:  1.000000E+07 9.000000E+09  ",
        "          P&H previous time step 1.000000E+07 7.000000E+09 ; At this P, HW=" + hw0,
        "          P&H will be adjusted from  1.000000E+07 9.000000E+09 ; At this P, HW=" + hw0,
        "                         to  1.000000E+07" + fio::format("(1P,E13.6)", {h1}) + " ; At this P, HW=" + hw0,
        "   3   1     Node Changed from Water to Steam     at I,J,K=    2   1   1",
        "            P & H of node:  1.000000E+07 2.900000E+10  ",
    };
    EXPECT_EQ(log_lines(), want);

    // A later iteration states the node against its saturation enthalpy at
    // the cell's first crossing of a try; a pair without a walk says so.
    variables.ncross.fill(0);
    run.itnr = 2;
    set(1, {2, 2, 3, 1e7, 2e10, 1e7, 2.9e10});
    set(2, {1, 1, 1, 1e7, 7e9, 1e7, 7e9});
    terminal_output([] { phase_change_check(); });
    std::vector<std::string> lines = log_lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "            P & H of node:  1.000000E+07 2.900000E+10 ; At this P, HS=" +
                            fio::format("(1P,E13.6)", {hs_at(1e7)}));
    // First iteration: air-water to two-phase from a water start is walked
    // (against HS); air-water back to water has no walk.
    run.itnr = 1;
    set(1, {1, 5, 2, 1e6, 4e8, 1e6, 9e9});
    set(2, {1, 5, 1, 1e6, 4e8, 1e6, 4e8});
    terminal_output([] { phase_change_check(); });
    lines = log_lines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[2].substr(0, 32), "          P&H previous time step");
    EXPECT_NE(lines[2].find("HS="), std::string::npos);
    EXPECT_EQ(lines[7], "            P & H of node:  1.000000E+06 4.000000E+08 no adjustment made");
    EXPECT_EQ(run.nphchg_it, 2);
}

}  // namespace
}  // namespace vk::test
