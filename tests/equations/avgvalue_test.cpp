// Face averages of the water and steam properties: each rule of the mean
// state and the phases of the two cells, against the tables and the
// saturation line at the mean pressure; failures; the face arrays of a small
// grid with an inactive cell; the halved derivatives.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "model/run.h"
#include "equations/avgvalue.h"
#include "model/controls.h"
#include "properties/phsbndy.h"
#include "properties/supercrit_split.h"
#include "properties/tblookup.h"
#include "tests/properties/log_capture.h"
#include "tests/support/capture.h"
#include "tests/support/small_grid.h"
#include "tests/support/text_lines.h"

namespace vk::test {
namespace {

// SetUp copies this value into ctl.grav, and expect_of uses it directly, so both sides of a
// comparison work with the same gravity. A test that changes ctl.grav can't compare against
// expect_of until it is set back.
constexpr double g = 980.665;

// Density, viscosity and their slopes with pressure (rp, mp) and enthalpy (rh, mh) for one phase.
// The defaults describe an absent phase: density 0 over viscosity 1e20 gives mobility 0 without
// dividing by zero, and all slopes vanish.
struct Ph {
    double rho = 0, mu = 1e20, rp = 0, mp = 0, rh = 0, mh = 0;
};

Ph table(double p, double h)
{
    // The temperature and its slopes are taken only because the lookup returns them; no face
    // average uses them.
    Ph r;
    double t, tp, th;
    // Starts as true so that a lookup which never clears the flag fails the expectation below.
    bool ierr = true;
    // For density and viscosity alike, the enthalpy slope comes before the pressure slope, the
    // reverse of the field order in Ph.
    tblookup(p, h, r.rho, r.rh, r.rp, t, th, tp, r.mu, r.mh, r.mp, ierr);
    EXPECT_FALSE(ierr);
    return r;
}

// Saturated water and steam at p, with their slopes along the line.
void sat(double p, Ph& w, Ph& s, double& hw, double& hs)
{
    double dhw, dhs, t, dt, d2t;
    // The reset matters for rh and mh, which phsbndy3 does not fill. They must be 0 because values
    // on the saturation line vary with pressure alone.
    w = s = Ph{};
    phsbndy3(p, hw, hs, dhw, dhs, w.rho, w.rp, w.mu, w.mp, s.rho, s.rp, s.mu, s.mp, t, dt, d2t);
}

using Out = std::array<double, 16>;

Out expect_of(const Ph& w, const Ph& s)
{
    Out o{};
    auto put = [&](const Ph& q, int b) {
        o[b + 0] = q.rho;
        o[b + 1] = q.mu;
        o[b + 2] = q.rho / q.mu;
        // Quotient rule on density over viscosity. The factor 0.5 is there because a change in one
        // cell moves the mean of the two by half as much.
        o[b + 3] = 0.5 * (q.rp / q.mu - q.rho * q.mp / (q.mu * q.mu));
        o[b + 4] = 0.5 * (q.rh / q.mu - q.rho * q.mh / (q.mu * q.mu));
        o[b + 5] = q.rho * g * q.rho / q.mu;
        // Derivative of g * rho^2 / mu with the common factor g * rho / mu taken out; the 0.5 is
        // again the share of one cell in the mean.
        o[b + 6] = (q.rho * g * 0.5 / q.mu) * (2 * q.rp - q.mp * q.rho / q.mu);
        o[b + 7] = (q.rho * g * 0.5 / q.mu) * (2 * q.rh - q.mh * q.rho / q.mu);
    };
    put(w, 0);
    put(s, 8);
    return o;
}

Out average(int na, int nb)
{
    Out o;
    // No expected value is -7, so an output that avgvalue leaves unwritten shows up in the
    // comparison.
    o.fill(-7.0);
    avgvalue(na, nb, o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7], o[8], o[9], o[10], o[11], o[12], o[13], o[14],
             o[15]);
    return o;
}

// Labels for failure messages, in the argument order of avgvalue, which is also the layout of Out.
const char* const kOut[16] = {"denw", "visw", "mobw", "dmobw_dp", "dmobw_dh", "gmobw", "dgmobw_dp", "dgmobw_dh",
                              "dens", "viss", "mobs", "dmobs_dp", "dmobs_dh", "gmobs", "dgmobs_dp", "dgmobs_dh"};

void expect_same(const Out& got, const Out& want)
{
    for (int q = 0; q < 16; ++q) {
        // The tolerance is relative, at the level of round-off. The added 1e-300 gives an expected
        // zero a bound that is not itself zero but still admits no real difference.
        EXPECT_NEAR(got[q], want[q], 1e-12 * std::abs(want[q]) + 1e-300) << kOut[q];
    }
}

class AvgvalueTest : public LogTest {
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        // Two cells in one row share a single inner face, which is all that average(2, 1) needs.
        make_small_grid(2, 1, 1);
        ctl.grav = g;
    }
    void TearDown() override
    {
        ctl.grav = 0.0;
        reset_modules();
        LogTest::TearDown();
    }
    // Cell 2 is na (the higher index), cell 1 nb.
    static void cells(int ia, double pa, double ha, int ib, double pb, double hb)
    {
        variables.ind(2) = ia;
        variables.p(2) = pa;
        variables.h(2) = ha;
        variables.ind(1) = ib;
        variables.p(1) = pb;
        variables.h(1) = hb;
    }
};

// One row of the rule table: phase index, pressure and enthalpy of the two cells, with a function
// that fills in the phases expected at their mean. The a values go to cell 2 and the b values to
// cell 1.
struct Rule {
    const char* what;
    int ia;
    double pa, ha;
    int ib;
    double pb, hb;
    // The expected water and steam from the mean state (pm, hm) and the
    // saturation line there.
    std::function<void(double pm, double hm, const Ph& sw, const Ph& ss, double hw, double hs, Ph& w, Ph& s)> want;
};

// Returns only the krs result of the split, from which the blended case below derives its weight.
double split_krs(double p, double h)
{
    double krw = 0.5, a, b, krs, c, d;
    supercrit_split(p, h, krw, a, b, krs, c, d);
    return krs;
}

TEST_F(AvgvalueTest, EachRuleOfTheMeanStateAndThePhases)
{
    double hw7, hs7;
    Ph a7, b7;
    // The enthalpies of the line at 1e7 let the rows place cells a chosen distance to either side
    // of it.
    sat(1e7, a7, b7, hw7, hs7);
    // What selects a rule is the region of the mean as well as the phases of the cells, and the
    // two may disagree. In the first row pb is 1.413e8, so the mean pressure is 2.2065e8, just
    // above the 2.2055e8 limit, although cell b lies well below it. In the second, hw7 - 5e8 and
    // hw7 + 1.5e9 average to hw7 + 5e8, a two-phase mean of two cells marked as water.
    const Rule rules[] = {
        {"supercritical mean", 4, 3e8, 2.5e10, 4, 2.2055e8 * 2 - 3e8 + 2e5, 2.6e10,
         [](double pm, double hm, const Ph&, const Ph&, double, double, Ph& w, Ph& s) { w = s = table(pm, hm); }},
        // Saturated values with their slopes along the line, not the liquid
        // table's beside it: the derivatives of the values given.
        {"two-phase mean, both water", 1, 1e7, hw7 - 5e8, 1, 1e7, hw7 + 1.5e9,
         [](double, double, const Ph& sw, const Ph& ss, double, double, Ph& w, Ph& s) {
             w = sw;
             s = ss;
         }},
        // Steam just beside the line, its pressure slopes along hs.
        {"two-phase mean, both steam", 3, 1e7, hs7 + 1e9, 3, 1e7, hs7 - 3e9,
         [](double pm, double, const Ph&, const Ph&, double, double hs, Ph& w, Ph& s) {
             double hw3, hs3, dhw, dhs, a, b, c, d, e, f, g2, h2, t, dt, d2t;
             // Called again only for dhs, the slope of the steam enthalpy along the line; the
             // other results are discarded.
             phsbndy3(pm, hw3, hs3, dhw, dhs, a, b, c, d, e, f, g2, h2, t, dt, d2t);
             w = Ph{};
             // The enthalpy is held 1e4 above the line, whatever the mean enthalpy, so the lookup
             // falls on the steam side.
             s = table(pm, hs + 1e4);
             // Chain rule: the lookup enthalpy follows hs as pressure changes, so the total
             // pressure slope is the table's own plus its enthalpy slope times dhs.
             s.rp += s.rh * dhs;
             s.mp += s.mh * dhs;
             // The mean enthalpy no longer enters the result, so these slopes are zero. They must
             // be cleared after the two lines above, which still need them.
             s.rh = s.mh = 0.0;
         }},
        {"two-phase mean, other phases", 2, 1e7, 1.5e10, 1, 1e7, 5e9,
         [](double, double, const Ph& sw, const Ph& ss, double, double, Ph& w, Ph& s) {
             w = sw;
             s = ss;
         }},
        {"liquid mean, both water", 1, 1e7, 4e9, 1, 1.2e7, 5e9,
         [](double pm, double hm, const Ph&, const Ph&, double, double, Ph& w, Ph& s) {
             w = table(pm, hm);
             s = Ph{};
         }},
        {"liquid mean, water and air-water", 5, 7e5, 4e8, 1, 1e6, 5e8,
         [](double pm, double hm, const Ph&, const Ph&, double, double, Ph& w, Ph& s) {
             w = table(pm, hm);
             s = Ph{};
         }},
        {"liquid mean, a near-critical water cell", 1, 2.205e8, 1e10, 1, 2.19e8, 1e10,
         [](double pm, double hm, const Ph&, const Ph&, double, double, Ph& w, Ph& s) { w = s = table(pm, hm); }},
        // The table's values at the mean with the table's slopes.
        {"liquid mean, both two-phase", 2, 1e7, hw7 - 5e4, 2, 1e7, hw7 - 5e4,
         [](double pm, double hm, const Ph&, const Ph& ss, double, double, Ph& w, Ph& s) {
             // Water comes from the table at the mean state, while steam, which has no state of
             // its own there, is taken from the saturation line.
             w = table(pm, hm);
             s = ss;
         }},
        {"liquid mean, two-phase and water", 2, 1e7, hw7 + 1e8, 1, 1e7, 5e9,
         [](double pm, double hm, const Ph&, const Ph& ss, double, double, Ph& w, Ph& s) {
             w = table(pm, hm);
             s = ss;
         }},
        {"liquid mean, steam and water", 1, 1e7, 3e9, 3, 1e7, 9e9,
         [](double pm, double hm, const Ph&, const Ph& ss, double, double, Ph& w, Ph& s) {
             // The cells average to (3e9 + 9e9) / 2 = 6e9, a liquid enthalpy, yet the steam cell
             // keeps a steam phase on the face.
             w = table(pm, hm);
             s = ss;
         }},
        {"liquid mean, supercritical and water", 4, 2.3e8, 2.1e10, 1, 1.5e8, 4e9,
         [](double pm, double hm, const Ph&, const Ph& ss, double, double, Ph& w, Ph& s) {
             w = table(pm, hm);
             // Maps a krs of 0.5 to 1 onto a weight of 0 to 1 for saturated steam, the rest going
             // to the water at the mean. A krs of 0.8 would give 0.6 saturated steam and 0.4
             // water.
             const double f = 2.0 * (split_krs(2.3e8, 2.1e10) - 0.5);
             // The weight has to lie strictly inside 0 to 1, or the case would test only one end
             // of the blend.
             EXPECT_GT(f, 0.0);
             EXPECT_LT(f, 1.0);
             s.rho = f * ss.rho + (1 - f) * w.rho;
             s.mu = f * ss.mu + (1 - f) * w.mu;
             s.rp = f * ss.rp + (1 - f) * w.rp;
             s.mp = f * ss.mp + (1 - f) * w.mp;
             // Saturated steam has no enthalpy slope, so only the water share contributes here.
             s.rh = (1 - f) * w.rh;
             s.mh = (1 - f) * w.mh;
         }},
        {"liquid mean, water above the critical pressure", 1, 2.3e8, 1e10, 1, 1.9e8, 8e9,
         [](double pm, double hm, const Ph&, const Ph&, double, double, Ph& w, Ph& s) { w = s = table(pm, hm); }},
        {"steam mean, both steam", 3, 1e6, 2.9e10, 3, 1.2e6, 3.0e10,
         [](double pm, double hm, const Ph&, const Ph&, double, double, Ph& w, Ph& s) {
             w = Ph{};
             s = table(pm, hm);
         }},
        {"steam mean, a near-critical steam cell", 3, 2.201e8, 3.5e10, 3, 2.19e8, 3.5e10,
         [](double pm, double hm, const Ph&, const Ph&, double, double, Ph& w, Ph& s) { w = s = table(pm, hm); }},
        {"steam mean, both two-phase", 2, 1e7, hs7 + 5e4, 2, 1e7, hs7 + 5e4,
         [](double pm, double hm, const Ph& sw, const Ph&, double, double, Ph& w, Ph& s) {
             w = sw;
             s = table(pm, hm);
         }},
        {"steam mean, two-phase and steam", 3, 1e7, 3.2e10, 2, 1e7, hs7 - 1e8,
         [](double pm, double hm, const Ph& sw, const Ph&, double, double, Ph& w, Ph& s) {
             w = sw;
             s = table(pm, hm);
         }},
        {"steam mean, water (na) and steam", 1, 1e6, 5e9, 3, 1e6, 5.15e10,
         [](double pm, double hm, const Ph& sw, const Ph&, double, double, Ph& w, Ph& s) {
             w = sw;
             s = table(pm, hm);
         }},
        {"steam mean, steam and water (nb)", 3, 1e6, 5.15e10, 1, 1e6, 5e9,
         [](double pm, double hm, const Ph& sw, const Ph&, double, double, Ph& w, Ph& s) {
             // The same two cells as in the row before with na and nb exchanged; the result must
             // not depend on which of them is steam.
             w = sw;
             s = table(pm, hm);
         }},
        // The water-like share of a water cell above the critical pressure is
        // at least 0.5, so the blend, held to 0..1, is the saturated water.
        {"steam mean, water above the critical pressure", 1, 2.3e8, 2.0e10, 3, 1.5e8, 4.5e10,
         [](double pm, double hm, const Ph& sw, const Ph&, double, double, Ph& w, Ph& s) {
             w = sw;
             s = table(pm, hm);
         }},
        {"steam mean, supercritical and steam", 4, 2.3e8, 3e10, 3, 1.5e8, 3e10,
         [](double pm, double hm, const Ph&, const Ph&, double, double, Ph& w, Ph& s) { w = s = table(pm, hm); }},
    };
    for (const auto& r : rules) {
        SCOPED_TRACE(r.what);
        cells(r.ia, r.pa, r.ha, r.ib, r.pb, r.hb);
        const double pm = (r.pa + r.pb) * 0.5, hm = (r.ha + r.hb) * 0.5;
        Ph sw, ss, w, s;
        double hw = 0, hs = 0;
        // At or above this pressure there is no saturation line to evaluate. Then sw and ss stay
        // absent and hw and hs stay 0, and the rules for such means do not use them.
        if (pm < 2.2055e8) {
            sat(pm, sw, ss, hw, hs);
            // Replaces the enthalpies that sat returned, so the hs passed to the rules is the one
            // from phsbndy1.
            phsbndy1(pm, hw, hs);
        }
        r.want(pm, hm, sw, ss, hw, hs, w, s);
        const Out o = average(2, 1);
        expect_same(o, expect_of(w, s));
        // A state that has a rule must not raise an error flag, even if its values happen to
        // agree.
        EXPECT_TRUE(flags().empty());

        // The faces of one layer get the same values without the gravity ones.
        double l[10];
        // Returns five water values followed by five steam values, so steam starts at 5 here but
        // at 8 in the full set; entries 5 to 7 and 13 to 15 have no counterpart.
        avgvalue_level(2, 1, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], l[9]);
        for (int q = 0; q < 5; ++q) {
            // Exact equality: the two routines must agree to the last bit, not just within
            // round-off.
            EXPECT_EQ(l[q], o[q]) << kOut[q];
            EXPECT_EQ(l[5 + q], o[8 + q]) << kOut[8 + q];
        }
    }
}

// The absent steam of two liquid cells is what the formulas give for density
// 0 and viscosity 1e20, to the sign of each zero, whatever the gravity.
TEST_F(AvgvalueTest, AbsentSteamOfALiquidFaceForAnyGravity)
{
    cells(1, 1.1e7, 4e9, 1, 1e7, 4.2e9);
    // The negative values and -0.0 matter because they turn the zero gravity terms into -0.0: 0 *
    // -980.665 is -0.0, and it stays so after the division by 1e20.
    for (const double grav : {g, 0.0, -0.0, -g}) {
        ctl.grav = grav;
        const Out o = average(2, 1);
        const double zero = 0.0, absent = 1e20;
        // Written out as full expressions instead of literal zeros, so that the arithmetic itself
        // settles the sign of each one.
        const double want[8] = {zero, absent, zero / absent, 0.5 * (zero / absent - zero * zero / (absent * absent)),
                                0.5 * (zero / absent - zero * zero / (absent * absent)), zero * grav * zero / absent,
                                (zero * grav * 0.5 / absent) * (2 * zero - zero * zero / absent),
                                (zero * grav * 0.5 / absent) * (2 * zero - zero * zero / absent)};
        for (int q = 0; q < 8; ++q) {
            EXPECT_EQ(o[8 + q], want[q]) << kOut[8 + q] << " grav " << grav;
            // EXPECT_EQ treats 0.0 and -0.0 as equal, so the sign needs its own check.
            EXPECT_EQ(std::signbit(o[8 + q]), std::signbit(want[q])) << kOut[8 + q] << " grav " << grav;
        }
        // Confirms that the face does carry water and that only its steam is absent.
        EXPECT_GT(o[2], 0.0);
    }
    ctl.grav = g;
}

TEST_F(AvgvalueTest, MeanStateAtTheCriticalPressureIsSupercritical)
{
    // The offsets of 1e5 cancel exactly, which puts the mean on 2.2055e8 itself. The limit belongs
    // to the supercritical side, where water and steam are the same fluid.
    cells(1, 2.2055e8 + 1e5, 1e10, 1, 2.2055e8 - 1e5, 1e10);
    const Out o = average(2, 1);
    for (int q = 0; q < 8; ++q) {
        EXPECT_EQ(o[q], o[q + 8]) << kOut[q];
    }
}

// Each failure names its face, the states of the two cells and their mean,
// on the terminal and in the log.
TEST_F(AvgvalueTest, PhasesWithoutARuleAndFailedLookups)
{
    const std::string face =
        "   at the face between cell        2 (I,J,K =    2    1    1) and cell        1 (I,J,K =    1    1    1)\n";
    // Liquid mean with a cell that failed its limits: no steam rule.
    cells(0, 1e7, 4e9, 1, 1e7, 4e9);
    // Begins a new pass so that the next failure is printed in full; within one pass, repeats are
    // only counted.
    avgvalue_pass_begin();
    std::string term = terminal_output([] {
        const Out o = average(2, 1);
        // The water state is an ordinary liquid one, but a missing steam rule leaves the water of
        // the face absent too.
        EXPECT_EQ(o[0], 0.0);
        EXPECT_EQ(o[1], 1e20);
    });
    const std::string steam_rule =
        " ERROR - Problem calculating average steam properties\n" + face +
        "   pressure and enthalpy of the cells:  1.00000E+07  4.00000E+09 and  1.00000E+07  4.00000E+09 (phase "
        "indices 0 and 1)\n"
        "   at their mean:  1.00000E+07 dyne/cm^2,  4.00000E+09 erg/g\n";
    EXPECT_EQ(term, steam_rule);
    EXPECT_EQ(flags(), std::vector<int>{121});
    // One log line for each of the four lines of the terminal message.
    EXPECT_EQ(log_lines().size(), 4u);

    // Without this the flags of the previous case would still be in the list compared next.
    clear_errflags();
    // A steam mean this time, so the missing rule is the one for water and the flag differs.
    cells(0, 1e6, 3e10, 3, 1e6, 3e10);
    avgvalue_pass_begin();
    term = terminal_output([] { average(2, 1); });
    EXPECT_EQ(term.substr(0, term.find('\n') + 1), " ERROR - Problem calculating average water properties\n");
    EXPECT_NE(term.find("(phase indices 0 and 3)"), std::string::npos) << term;
    EXPECT_EQ(flags(), std::vector<int>{74});

    clear_errflags();
    // Both cells are supercritical, which has a rule; here the property lookup at this pressure is
    // what fails, so water and steam are lost together and both flags are raised.
    cells(4, 1.5e10, 2e10, 4, 1.5e10, 2e10);
    avgvalue_pass_begin();
    term = terminal_output([] {
        const Out o = average(2, 1);
        EXPECT_EQ(o[0], 0.0);
        EXPECT_EQ(o[9], 1e20);
    });
    const std::string msg =
        "ERROR - Problem calculating average water and steam properties; Node numbers:      2     1\n";
    // Searching for the joined text also checks that the face line follows the message directly.
    EXPECT_NE(term.find(msg + face), std::string::npos) << term;
    EXPECT_EQ(flags(), (std::vector<int>{75, 123}));
    bool in_log = false;
    for (const auto& l : log_lines()) {
        // Log lines are held without their line ends, so one is added before comparing.
        in_log = in_log || l + "\n" == msg;
    }
    EXPECT_TRUE(in_log);
}

// A state without a rule at every face of a column: one report with its
// face and states, and the count of the other faces, not a line per face.
TEST_F(AvgvalueTest, FailuresOfOnePassOverTheFacesAreReportedOnce)
{
    // Eight cells in a column have seven inner faces, all of which fail in the same way.
    make_small_grid(1, 1, 8);
    double hw, hs;
    phsbndy1(3e5, hw, hs);
    for (int n = 1; n <= 8; ++n) {
        variables.ind(n) = 5;  // air-water with a steam enthalpy: no water rule
        variables.p(n) = 3e5;
        variables.h(n) = hs + 1e9;
    }
    // The second pass must give the same full report, which shows that avgvalue_faces starts its
    // count afresh on each call.
    for (int pass = 1; pass <= 2; ++pass) {
        clear_errflags();
        const std::string term = terminal_output([] { avgvalue_faces(); });
        EXPECT_EQ(flags(), std::vector<int>{74});
        const std::vector<std::string> lines = split_lines(term);
        // Stops the test here if lines are missing, since the checks below index into the list.
        ASSERT_EQ(lines.size(), 5u) << term;
        EXPECT_EQ(lines[0], " ERROR - Problem calculating average water properties");
        EXPECT_EQ(lines[1],
                  "   at the face between cell        2 (I,J,K =    1    1    2) and cell        1 (I,J,K =    1"
                  "    1    1)");
        EXPECT_NE(lines[2].find("(phase indices 5 and 5)"), std::string::npos) << lines[2];
        EXPECT_NE(lines[3].find("   at their mean:  3.00000E+05 dyne/cm^2,"), std::string::npos) << lines[3];
        // Seven failing faces less the one reported in full.
        EXPECT_EQ(lines[4], "   the same at        6 other faces");
    }
}

// A face value depends on the mean of the two cells: its derivative with
// respect to either cell is half that with respect to the mean, as stored.
TEST_F(AvgvalueTest, StoredDerivativesAreThoseWithRespectToOneCell)
{
    double hw7, hs7;
    phsbndy1(1e7, hw7, hs7);
    const struct {
        const char* what;
        int ia;
        double pa, ha;
        int ib;
        double pb, hb;
    } cases[] = {{"liquid", 1, 1e7, 4e9, 1, 1.2e7, 5e9}, {"steam", 3, 1e6, 2.9e10, 3, 1.2e6, 3.0e10},
                 {"supercritical", 4, 3e8, 2.5e10, 4, 3.2e8, 2.6e10},
                 {"two water cells with a two-phase mean", 1, 1e7, hw7 - 5e8, 1, 1.02e7, hw7 + 1.5e9},
                 {"two two-phase cells with a water mean", 2, 1e7, hw7 - 1e9, 2, 1.02e7, hw7 - 1e9},
                 {"two two-phase cells with a steam mean", 2, 1e7, hs7 + 1e9, 2, 1.02e7, hs7 + 1e9},
                 {"two steam cells with a two-phase mean", 3, 1e7, hs7 + 1e9, 3, 1.02e7, hs7 - 3e9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cells(c.ia, c.pa, c.ha, c.ib, c.pb, c.hb);
        const Out base = average(2, 1);
        // Varies the pressure of cell 1 first and then its enthalpy, leaving cell 2 fixed, so the
        // difference measures the effect of one cell only.
        for (int which = 0; which < 2; ++which) {
            Array1<double>& x = which == 0 ? variables.p : variables.h;
            const double x0 = x(1);
            // A step of one millionth of the value, such as 12 for a pressure of 1.2e7.
            const double d = x0 * 1e-6;
            x(1) = x0 + d;
            const Out up = average(2, 1);
            x(1) = x0 - d;
            const Out dn = average(2, 1);
            // Restores the stored value itself; adding the step back could leave a rounding error
            // in the next difference.
            x(1) = x0;
            for (int ph = 0; ph < 2; ++ph) {
                const int b = 8 * ph;
                // An absent phase has nothing to differentiate.
                if (base[b] == 0.0) {
                    continue;
                }
                // Central difference over a change of 2d in the cell, which is a change of only d
                // in the mean; this is where the stored half comes from.
                const double dmob = (up[b + 2] - dn[b + 2]) / (2 * d);
                const double dgmob = (up[b + 5] - dn[b + 5]) / (2 * d);
                // The offset by which picks the pressure slope or the enthalpy slope. Where the
                // stored slope is 0, as for saturated values against enthalpy, the tolerance is 0
                // too and the difference must vanish exactly.
                EXPECT_NEAR(dmob, base[b + 3 + which], 2e-4 * std::abs(base[b + 3 + which]));
                EXPECT_NEAR(dgmob, base[b + 6 + which], 2e-4 * std::abs(base[b + 6 + which]));
            }
        }
    }
}

TEST_F(AvgvalueTest, FaceArraysOfAGridWithAnInactiveCell)
{
    make_small_grid(2, 2, 2);
    ctl.grav = g;
    // Liquid everywhere, cell (2, 2, 2) inactive.
    for (int n = 1; n <= 8; ++n) {
        variables.ind(n) = 1;
        // Every cell gets different values, so a face that reads the wrong neighbour gives a wrong
        // number.
        variables.p(n) = 1e7 + 1e6 * n;
        variables.h(n) = 4e9 + 1e8 * n;
        variables.denw(n) = 0.9 + 0.01 * n;
        variables.visw(n) = 1e-3 * n;
        variables.dens(n) = 0.0;
        variables.viss(n) = 1e20;
    }
    // A zero in nodeseq marks the cell as inactive. The first index runs over i and then k, so (2,
    // 2, 2) is entry 4 of slice 2.
    mesh.nodeseq(2 + 2 * (2 - 1), 2) = 0;
    // A negative marker tells a face that was never written from one that was written as zero.
    for (auto* a : {&fdeq.denw_x, &fdeq.denw_y, &fdeq.denw_z, &fdeq.gmobw_z, &fdeq.dmobw_dp_x}) {
        a->fill(-1.0);
    }
    avgvalue_faces();
    // Face numbering runs over i, then k, then j, with one extra face in the direction of flow. In
    // this 2 by 2 by 2 grid, xf(3, 2, 2) = 3 + 3 * (1 + 2) = 12 is the last x face, and zf(2, 1,
    // 2) = 2 + 2 * 1 = 4.
    auto xf = [](int i1, int j, int k) { return i1 + 3 * ((k - 1) + 2 * (j - 1)); };
    auto yf = [](int i, int j1, int k) { return i + 2 * (k - 1) + 4 * (j1 - 1); };
    auto zf = [](int i, int j, int k1) { return i + 2 * ((k1 - 1) + 3 * (j - 1)); };
    auto check_interior = [&](Array1<double>& den, int face, int na, int nb, bool z) {
        // Recomputes the face from its two cells, with na the one of higher index along the
        // direction, and expects the stored values to match exactly.
        const Out o = average(na, nb);
        EXPECT_EQ(den(face), o[0]);
        if (z) {
            EXPECT_EQ(fdeq.gmobw_z(face), o[5]);
            EXPECT_EQ(fdeq.dgmobw_dh_z(face), o[7]);
            EXPECT_EQ(fdeq.mobs_z(face), 0.0);
        }
    };
    check_interior(fdeq.denw_x, xf(2, 1, 1), cell_of(2, 1, 1), cell_of(1, 1, 1), false);
    check_interior(fdeq.denw_y, yf(1, 2, 2), cell_of(1, 2, 2), cell_of(1, 1, 2), false);
    check_interior(fdeq.denw_z, zf(2, 1, 2), cell_of(2, 1, 2), cell_of(2, 1, 1), true);
    EXPECT_EQ(fdeq.dmobw_dp_x(xf(2, 1, 1)), average(cell_of(2, 1, 1), cell_of(1, 1, 1))[3]);
    // Faces next to the inactive cell are not written.
    EXPECT_EQ(fdeq.denw_x(xf(2, 2, 2)), -1.0);
    // The inactive cell is the upper neighbour in all three directions, so each of these faces has
    // an active cell on its other side and is still skipped.
    EXPECT_EQ(fdeq.denw_y(yf(2, 2, 2)), -1.0);
    EXPECT_EQ(fdeq.denw_z(zf(2, 2, 2)), -1.0);
    // Boundary faces carry their cell's values; no derivatives.
    const int c = cell_of(1, 2, 1);
    EXPECT_EQ(fdeq.denw_x(xf(1, 2, 1)), variables.denw(c));
    EXPECT_EQ(fdeq.mobw_x(xf(1, 2, 1)), variables.denw(c) / variables.visw(c));
    EXPECT_EQ(fdeq.mobs_x(xf(1, 2, 1)), 0.0);
    // Still the marker from the fill, so the boundary pass stores no slope here.
    EXPECT_EQ(fdeq.dmobw_dp_x(xf(1, 2, 1)), -1.0);
    const int top = cell_of(1, 1, 2);
    EXPECT_EQ(fdeq.denw_z(zf(1, 1, 3)), variables.denw(top));
    // The factors keep this order because the comparison is exact and another order could round
    // differently.
    EXPECT_EQ(fdeq.gmobw_z(zf(1, 1, 3)), g * variables.denw(top) * variables.denw(top) / variables.visw(top));
    EXPECT_EQ(fdeq.denw_y(yf(1, 3, 1)), variables.denw(cell_of(1, 2, 1)));
    EXPECT_EQ(fdeq.denw_y(yf(1, 1, 1)), variables.denw(cell_of(1, 1, 1)));
    // The boundary faces of the inactive cell get an absent fluid.
    EXPECT_EQ(fdeq.denw_x(xf(3, 2, 2)), 0.0);
    // All cells were given a water density above 0.9 and a finite viscosity, so these values show
    // that the stored properties of the inactive cell are not used.
    EXPECT_EQ(fdeq.visw_x(xf(3, 2, 2)), 1e20);
    EXPECT_EQ(fdeq.gmobw_z(zf(2, 2, 3)), 0.0);
    EXPECT_TRUE(flags().empty());
}

}  // namespace
}  // namespace vk::test
