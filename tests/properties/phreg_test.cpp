// The phase index on a synthetic saturation line whose enthalpies at the
// test pressures (knots, so exact) are Hw(1e6) = 2.98e9, Hs(1e6) = 2.85e10,
// Hw(1e7) = 7.3e9, Hs(1e7) = 2.75e10.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/run.h"
#include "model/controls.h"
#include "model/print_controls.h"
#include "log_capture.h"
#include "model/mesh.h"
#include "model/variables.h"
#include "platform/fio.h"
#include "properties/phreg.h"
#include "synthetic_props.h"

namespace vk::test {
namespace {

// A straight line in log10(p): at 1e7 the logarithm is 1, so this gives 2.98e9 + 4.32e9 = 7.3e9,
// and hs_of gives 2.85e10 - 1e9 = 2.75e10.
double hw_of(double p) { return 2.98e9 + 4.32e9 * std::log10(p / 1e6); }
double hs_of(double p) { return 2.85e10 - 1e9 * std::log10(p / 1e6); }

// Written out by hand, so a change to either function above has to be repeated here or the cases
// miss the line they probe.
constexpr double hw7 = 7.3e9, hs7 = 2.75e10;  // at 1e7

// The routine under test works on shared state (mesh, variables, ctl, prt, run), so the fixture
// sets the parts used here before each test and puts them back afterwards. A test calls set_grid,
// fills p and h, calls phreg and then looks at the index, the flags and the log.
class PhregTest : public LogTest {
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        // Piecewise linear splines (no second derivatives) through the knots.
        for (int k = 1; k <= nsat_knot; ++k) {
            // The values count knots from 1 and the pressures from 0, hence the k - 1.
            data.satw.val(0, k) = hw_of(data.satw.x[k - 1]);
            data.sats.val(0, k) = hs_of(data.sats.x[k - 1]);
        }
        // Near the critical point Hs - Hw < 1e5.
        data.satw.val(0, 133) = 2.085e10;
        // The gap of 5e4 at this knot is narrower than the 1e5 hysteresis band, which the last
        // case of the classification test needs.
        data.sats.val(0, 133) = 2.085e10 + 5e4;
        ctl.unconfined = false;
        ctl.pbub = 0.0;
        prt.iprtlev = 0;
        run.itnr = 0;
        run.istep = 0;
        // This counter goes up with each low pressure in an unconfined run and decides when a
        // warning is due, so it has to start from 0.
        run.nreason(20) = 0;
    }
    void TearDown() override
    {
        // The shared arrays are released and the sizes set to 0, so no later test finds the grid
        // of this one.
        set_grid(0);
        ctl.unconfined = false;
        ctl.pbub = 0.0;
        prt.iprtlev = 0;
        run.itnr = 0;
        run.nreason(20) = 0;
        LogTest::TearDown();
    }

    // A row of n cells (nx = n, ny = nz = 1), all active.
    void set_grid(int n)
    {
        // Freeing comes first, so the grid can be set again at another size; with n = 0 the
        // function stops at freeing and zeroing.
        mesh.nodeseq.deallocate();
        variables.ind.deallocate();
        variables.ind_nr.deallocate();
        mesh.nx = mesh.nxz = mesh.nxyz = n;
        mesh.ny = mesh.nz = n > 0 ? 1 : 0;
        if (n > 0) {
            mesh.nodeseq.allocate(n, 1);
            variables.ind.allocate(n);
            variables.ind_nr.allocate(n);
            for (int m = 1; m <= n; ++m) {
                // Cell m gets node number m. Tests overwrite single entries with 0 or a negative
                // number to get a cell without a node or one with a constant value.
                mesh.nodeseq(m, 1) = m;
                // No test expects -9 as an index, so a cell that phreg fails to set shows up.
                variables.ind(m) = -9;
            }
            p.deallocate();
            h.deallocate();
            p.allocate(n);
            h.allocate(n);
        }
    }

    SynthData data;
    // Has to follow data: members are built in order and destroyed in reverse, so the guard
    // receives a finished object and is gone before it.
    PropDataGuard guard{data};
    Array1<double> p, h;
};

TEST_F(PhregTest, EdgeCasesOfTheClassification)
{
    // The defaults describe a confined run in its first iteration with a quiet log, so a case
    // names only what differs. Designated initialisers must keep the order of the members.
    struct Case {
        const char* what;
        double p, h;
        int seq = 1;
        bool unconfined = false;
        double pbub = 0.0;
        int itnr = 1, ind_nr = 1, iprtlev = 0;
        // The index expected: 0 for a cell not classified, 1 water, 2 two-phase, 3 steam, 4
        // supercritical, 5 air-water. The same numbers serve for ind_nr, the previous index.
        int ind;
        // The whole list is compared, so it must be in increasing order and name each flag that is
        // raised.
        std::vector<int> flags = {};
        const char* note = nullptr;  // region words of the note, when one is due
    };
    // Most cases sit just beside a limit, to fix which side equality belongs to. From the fourth
    // iteration former water stays water up to Hw + 1e5: at 7.3e9 + 5e4 it is still 1, at 7.3e9 +
    // 1e5 it turns 2. Former steam mirrors this down to Hs - 1e5. In the last case the band
    // reaches past Hs: H is 7e4 above Hw but also 2e4 above Hs, and the steam side wins.
    const std::vector<Case> cases = {
        {.what = "no node number: nothing tested", .p = 0.0, .h = 1e11, .seq = 0, .ind = 0},
        {.what = "constant-value cell is classified", .p = 1e6, .h = 1e9, .seq = -1, .ind = 1},
        {.what = "critical pressure, H = 2.086e10 is water", .p = 2.2055e8, .h = 2.086e10, .ind = 1},
        {.what = "critical pressure, above 2.086e10 supercritical", .p = 2.2055e8, .h = 2.08601e10, .ind = 4},
        {.what = "above 2.804e10 steam", .p = 1e6, .h = 2.80401e10, .ind = 3},
        {.what = "H = 2.804e10 is not steam by that test", .p = 1e6, .h = 2.804e10, .ind = 2},
        {.what = "H = 3e9 is not water by that test", .p = 1e6, .h = 3e9, .ind = 2},
        {.what = "below 3e9 water", .p = 1e6, .h = 2.99e9, .ind = 1},
        {.what = "below the log line water", .p = 1e7, .h = 7.2e9, .ind = 1},
        {.what = "first iterations: saturation line decides", .p = 1e7, .h = hw7 - 1.0, .itnr = 3, .ind = 1},
        {.what = "first iterations: saturation line decides", .p = 1e7, .h = hw7 + 5e4, .itnr = 3, .ind = 2},
        {.what = "first iterations: saturation line decides", .p = 1e7, .h = hs7 + 1.0, .itnr = 3, .ind = 3},
        {.what = "unconfined: at pbub not air-water", .p = 1e6, .h = 1e9, .unconfined = true, .pbub = 1e6, .ind = 1},
        {.what = "unconfined: below pbub air-water", .p = 9.99e5, .h = 1e9, .unconfined = true, .pbub = 1e6, .ind = 5},
        {.what = "air-water is not limit-tested", .p = 1e3, .h = 1e11, .unconfined = true, .pbub = 1e6, .ind = 5},
        {.what = "low pressure, confined", .p = 4.99e5, .h = 1e9, .ind = 0, .flags = {71, 135}},
        {.what = "low pressure, unconfined: counted", .p = 4.99e5, .h = 1e9, .unconfined = true, .ind = 1},
        {.what = "high pressure and low enthalpy", .p = 1.1e10, .h = 1e8, .ind = 0, .flags = {71, 123, 132}},
        {.what = "high enthalpy", .p = 1e7, .h = 5.21e10, .ind = 0, .flags = {71, 124}},
        {.what = "low enthalpy at 2.4e8", .p = 2.4e8, .h = 4.9e8, .ind = 0, .flags = {71, 132}},
        {.what = "NaN pressure", .p = std::nan(""), .h = 1e9, .ind = 0, .flags = {71, 123, 135}},
        // From the fourth iteration: hysteresis against the previous index.
        {.what = "was water, just above Hw", .p = 1e7, .h = hw7 + 5e4, .itnr = 4, .ind_nr = 1, .iprtlev = 1, .ind = 1,
         .note = "2-PHASE WATER"},
        {.what = "was water, just above Hw, quiet", .p = 1e7, .h = hw7 + 5e4, .itnr = 4, .ind_nr = 1, .ind = 1},
        {.what = "was water, Hw + 1e5", .p = 1e7, .h = hw7 + 1e5, .itnr = 4, .ind_nr = 1, .iprtlev = 1, .ind = 2},
        {.what = "was water, above Hs", .p = 1e7, .h = hs7 + 1.0, .itnr = 4, .ind_nr = 1, .ind = 3},
        // A two-phase cell leaves at the line: just below Hw its saturation
        // would be clipped to 1, a state whose storage does not follow H.
        {.what = "was two-phase, just below Hw", .p = 1e7, .h = hw7 - 5e4, .itnr = 4, .ind_nr = 2, .iprtlev = 2,
         .ind = 1},
        {.what = "was two-phase, at Hw", .p = 1e7, .h = hw7, .itnr = 4, .ind_nr = 2, .iprtlev = 1, .ind = 2},
        {.what = "was two-phase, below Hw - 1e5", .p = 1e7, .h = hw7 - 1e5 - 1.0, .itnr = 4, .ind_nr = 2,
         .iprtlev = 1, .ind = 1},
        {.what = "was two-phase, at Hs", .p = 1e7, .h = hs7, .itnr = 4, .ind_nr = 2, .iprtlev = 1, .ind = 2},
        {.what = "was two-phase, just above Hs", .p = 1e7, .h = hs7 + 5e4, .itnr = 4, .ind_nr = 2, .iprtlev = 1,
         .ind = 3},
        {.what = "was steam, just below Hs", .p = 1e7, .h = hs7 - 5e4, .itnr = 4, .ind_nr = 3, .iprtlev = 1,
         .ind = 3, .note = "2-PHASE STEAM"},
        {.what = "was steam, Hs - 1e5", .p = 1e7, .h = hs7 - 1e5, .itnr = 4, .ind_nr = 3, .iprtlev = 1, .ind = 2},
        {.what = "was steam, below Hw", .p = 1e7, .h = hw7 - 1.0, .itnr = 4, .ind_nr = 3, .ind = 1},
        {.what = "was supercritical", .p = 1e7, .h = hw7 + 5e4, .itnr = 4, .ind_nr = 4, .iprtlev = 1, .ind = 2},
        {.what = "was supercritical, above Hs", .p = 1e7, .h = hs7 + 1.0, .itnr = 4, .ind_nr = 4, .ind = 3},
        {.what = "was air-water, below Hw", .p = 1e7, .h = hw7 - 5e4, .itnr = 4, .ind_nr = 5, .ind = 1},
        {.what = "was air-water, in the band", .p = 1e7, .h = hw7 + 5e4, .itnr = 4, .ind_nr = 5, .ind = 2},
        {.what = "was inactive, above Hs", .p = 1e7, .h = hs7 + 5e5, .itnr = 4, .ind_nr = 0, .ind = 3},
        {.what = "Hs - Hw < 1e5: former water above Hs is steam", .p = 2.2053e8, .h = 2.085e10 + 7e4, .itnr = 4,
         .ind_nr = 1, .iprtlev = 1, .ind = 3, .note = "2-PHASE WATER"},
    };
    set_grid(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one grid and one set of flags, so without this the flags of an earlier
        // case would be counted again.
        clear_errflags();
        mesh.nodeseq(1, 1) = c.seq;
        ctl.unconfined = c.unconfined;
        ctl.pbub = c.pbub;
        run.itnr = c.itnr;
        variables.ind_nr(1) = c.ind_nr;
        prt.iprtlev = c.iprtlev;
        p(1) = c.p;
        h(1) = c.h;
        phreg(p, h);
        EXPECT_EQ(variables.ind(1), c.ind);
        EXPECT_EQ(flags(), c.flags);
        // Fetching the lines also restarts the log, so this is done in each case, even when no
        // message is expected; otherwise old lines would turn up in the next one.
        const std::vector<std::string> lines = log_lines();
        if (c.note != nullptr) {
            const std::string words(c.note);
            // The note is split at its first blank: "2-PHASE WATER" gives the region entered,
            // "2-PHASE", and the treatment kept, "WATER".
            const std::string into = words.substr(0, words.find(' '));
            const std::string as = words.substr(words.find(' ') + 1);
            // Stops here if the note is absent, since the next check reads lines[0].
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_NE(lines[0].find("Node just into " + into + " region, but still treated as " + as + " at"),
                      std::string::npos)
                << lines[0];
        } else if (c.flags.empty() && !(c.unconfined && c.p < 5e5 && c.ind != 5)) {
            // With no flag and no note due, the log must be empty. Unconfined cells below 5e5 are
            // exempt because a low pressure may write a warning, but those classed as air-water
            // (5) are not, as they skip the limit tests.
            EXPECT_TRUE(lines.empty()) << lines.front();
        }
    }
}

TEST_F(PhregTest, MessagesOfACellOutsideTheLimits)
{
    set_grid(1);
    // The pressure is too high and the enthalpy too low at once, so one cell has to produce both
    // messages and then a single closing report with its position.
    p(1) = 1.1e10;
    h(1) = 1e8;
    phreg(p, h);
    // Expected numbers go through the formatter that the library offers, so this test fixes the
    // wording and the number of digits, not how a G field is laid out.
    auto g14 = [](double x) { return fio::format("(1P,G14.7)", {x}); };
    const std::vector<std::string> expect = {
        " *****ERROR: Pressure too high for limits of the table, for P= " + g14(1.1e10) + "(dyne/cm^2) *****",
        "",
        " *****ERROR: Enthalpy too low for limits of the table, for H= " + g14(1e8) + "(erg/g)",
        "          and P= " + g14(1.1e10) + "(dyne/cm^2) *****",
        " ***ERROR: P or H Outside Limits of Table  at I, J, K   1  1  1",
        "           P= " + fio::format("(1P,G14.5)", {1.1e10}) + " H= " + fio::format("(1P,G14.5)", {1e8}),
    };
    EXPECT_EQ(log_lines(), expect);
}

TEST_F(PhregTest, HysteresisNoteLayout)
{
    set_grid(1);
    run.istep = 12;
    run.itnr = 5;
    // The note is written only from print level 1 on; at 0 the same cell is kept as water without
    // a word.
    prt.iprtlev = 1;
    variables.ind_nr(1) = 1;
    p(1) = 1e7;
    // Half the band above the line: far enough to be two-phase by the table, near enough to stay
    // water in iteration 5.
    h(1) = hw7 + 5e4;
    phreg(p, h);
    const std::vector<std::string> expect = {
        "  12  5   Node just into 2-PHASE region, but still treated as WATER at  1  1  1",
        "            P & H of node = " + fio::format("(1P,2D13.6)", {1e7, hw7 + 5e4}) + "  at P, H" +
            fio::format("(1P,D13.6)", {hw7}),
    };
    EXPECT_EQ(log_lines(), expect);
}

TEST_F(PhregTest, EveryFailingCellIsReportedInOnePass)
{
    set_grid(4);
    // Cell 1 is in range, cell 2 has too high a pressure and cell 3 too high an enthalpy. Cell 4
    // would be steam.
    const double ps[] = {1e7, 2e10, 1e7, 1e7};
    const double hs[] = {1e9, 1e9, 6e10, 3e10};
    for (int n = 1; n <= 4; ++n) {
        p(n) = ps[n - 1];
        h(n) = hs[n - 1];
    }
    // Without a node number cell 4 is passed over: it gets index 0 like the failing cells, but no
    // report.
    mesh.nodeseq(4, 1) = 0;
    phreg(p, h);
    EXPECT_EQ(variables.ind(1), 1);
    EXPECT_EQ(variables.ind(2), 0);
    EXPECT_EQ(variables.ind(3), 0);
    EXPECT_EQ(variables.ind(4), 0);
    // Flag 71 is common to both failures, 123 comes from the pressure of cell 2 and 124 from the
    // enthalpy of cell 3.
    EXPECT_EQ(flags(), (std::vector<int>{71, 123, 124}));
    int outside = 0;
    for (const std::string& l : log_lines()) {
        // The comparison adds 1 for each line that holds the phrase.
        outside += l.find("Outside Limits of Table") != std::string::npos;
    }
    EXPECT_EQ(outside, 2);
}

TEST_F(PhregTest, LowPressuresOfUnconfinedRunsWarnAtEveryThousandth)
{
    set_grid(1);
    ctl.unconfined = true;
    p(1) = 3e5;
    h(1) = 1e9;
    int warnings = 0;
    // 2001 calls are the fewest that reach a third warning, after those at 1 and 1001.
    for (int n = 1; n <= 2001; ++n) {
        phreg(p, h);
        ASSERT_EQ(variables.ind(1), 1);
        // The log is emptied in each pass, so a warning found here belongs to call n and can be
        // matched against it.
        for (const std::string& l : log_lines()) {
            if (l.find("Low limit will be used; occurrence ") != std::string::npos) {
                ++warnings;
                EXPECT_TRUE(n == 1 || n == 1001 || n == 2001) << n;
                EXPECT_EQ(l, "          Low limit will be used; occurrence " + fio::format("(I8)", {n}) + " *****");
            }
        }
    }
    EXPECT_EQ(warnings, 3);
    // Each call is counted, also the 1998 that wrote nothing.
    EXPECT_EQ(run.nreason(20), 2001);
    // In an unconfined run a low pressure is only a warning; the confined case above raises 71 and
    // 135 for it.
    EXPECT_TRUE(flags().empty());
}

}  // namespace
}  // namespace vk::test
