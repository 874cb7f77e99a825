// The velocity printout (interstitial velocities, mass fluxes with their
// maxima, face Darcy fluxes) and the dimensionless-number printout, written
// through pdata.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/bc.h"
#include "model/fdeq.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/print_controls.h"
#include "model/variables.h"
#include "output/pdata.h"
#include "platform/fio.h"
#include "tests/output/pdata_fixture.h"

namespace vk {
namespace {

using test::count_lines;
using test::find_line;

// The helpers are static and keep no state: titles() reduces a printed file to the order of its
// sections, and maximum_line() builds the text expected under a heading. What gets printed is set
// by each test in the global model data before it calls pdata.
class FlowPrintouts : public test::PrintoutTest {
protected:
    // The titles of a file, in order (the text between "--- " and " ---").
    static std::vector<std::string> titles(const std::vector<std::string>& lines)
    {
        std::vector<std::string> t;
        for (const std::string& l : lines) {
            // A line without the opening mark gives a = npos, and a + 4 then wraps round to 3. The
            // search for b still runs, but the test of a below drops the line.
            const std::size_t a = l.find("--- ");
            const std::size_t b = l.find(" ---", a + 4);
            if (a != std::string::npos && b != std::string::npos) {
                // The four characters of "--- " are skipped at the front and taken off the length:
                // for "--- X ---", a = 0 and b = 5, which leaves one character, "X". Text after
                // the closing mark, such as a unit, is lost.
                t.push_back(l.substr(a + 4, b - a - 4));
            }
        }
        return t;
    }
    static std::string maximum_line(double v) { return fio::format("(5X,'Maximum value ... ',1P,G11.4)", {v}); }
};

TEST_F(FlowPrintouts, EveryVelocityFlagThreeWritesWaterThenSteamUnderOneHeading)
{
    make_run(2, 2, 2);
    only(8);
    // Code 3 asks for velocity and fluxes together. The sections come out by quantity rather than
    // by flag: the velocities in X, Y, Z, then the mass fluxes, then the Darcy fluxes, first for
    // water and then for steam.
    for (int f : {9, 10, 11, 15, 16, 17}) prt.prtsel(f) = 3;
    // Twelve different maxima make a wrong index visible: the line under "X Water Mass Flux" must
    // show velmax(8), 8.0000E-03.
    for (int m = 1; m <= 12; ++m) variables.velmax(m) = m * 1e-3;
    at_step(1, 3600.0);
    pdata(0);

    const std::vector<std::string> l = lines_of("Out_velocity");
    EXPECT_EQ(count_lines(l, "Time Step No."), 1);
    EXPECT_EQ(count_lines(l, "Direction Node Coordinates"), 0);  // only at step 0
    struct Want {
        const char* title;
        int vmax;  // 0: no maximum line
    };
    // Rows stand in the expected print order. In velmax the steam entries have the odd indices and
    // the water entries the even ones, with velocities in 1 to 6 and mass fluxes in 7 to 12.
    const Want want[] = {
        {"X Water Interstitial Velocity", 2},
        {"Y Water Interstitial Velocity", 4},
        {"Z Water Interstitial Velocity (-=down, +=up)", 6},
        {"X Water Mass Flux", 8},
        {"Y Water Mass Flux", 10},
        {"Z Water Mass Flux (-=down, +=up)", 12},
        {"X Water Darcy Flux at cell face between x(i-1) and x(i) (cm^3/s-cm^2)", 0},
        {"Y Water Darcy Flux at cell face between y(j-1) and y(j) (cm^3/s-cm^2)", 0},
        {"Z Water Darcy Flux at cell face between z(k-1) and z(k) (-=down, +=up)", 0},
        {"X Steam Interstitial Velocity", 1},
        {"Y Steam Interstitial Velocity", 3},
        {"Z Steam Interstitial Velocity (-=down, +=up)", 5},
        {"X Steam Mass Flux", 7},
        {"Y Steam Mass Flux", 9},
        {"Z Steam Mass Flux (-=down, +=up)", 11},
        {"X Steam Darcy Flux at cell face between x(i-1) and x(i) (cm^3/s-cm^2)", 0},
        {"Y Steam Darcy Flux at cell face between y(j-1) and y(j) (cm^3/s-cm^2)", 0},
        {"Z Steam Darcy Flux at cell face between z(k-1) and z(k) (-=down, +=up)", 0},
    };
    std::vector<std::string> want_titles;
    for (const Want& w : want) want_titles.emplace_back(w.title);
    // This stops the test on a missing, extra or misplaced section before the loop below looks at
    // the line after each heading.
    ASSERT_EQ(titles(l), want_titles);
    int at = 0;
    for (const Want& w : want) {
        // The search resumes after the previous heading, so the sections must be met in table
        // order. The closing mark is left out of the search text because Z Darcy lines carry their
        // unit behind it.
        at = find_line(l, "          --- " + std::string(w.title), at);
        ASSERT_GE(at, 0) << w.title;
        if (w.vmax > 0) {
            EXPECT_EQ(l[at + 1], maximum_line(w.vmax * 1e-3)) << w.title;
        } else {
            EXPECT_EQ(l[at + 1].find("Maximum"), std::string::npos) << w.title;
        }
        ++at;
    }
    // A literal text is compared here because maximum_line() uses the same formatter as the
    // printout and could share an error with it.
    EXPECT_EQ(l[find_line(l, "          --- X Water Interstitial") + 1], "     Maximum value ...  2.0000E-03");
    // The Z heading has its unit outside the marks and the X heading has it inside, which is why
    // the Z titles in the table above lack it. The trailing blanks count, as whole lines are
    // compared.
    EXPECT_EQ(l[find_line(l, "          --- Z Water Darcy")],
              "          --- Z Water Darcy Flux at cell face between z(k-1) and z(k) (-=down, +=up) ---  "
              "(cm^3/s-cm^2)");
    EXPECT_EQ(l[find_line(l, "          --- X Water Darcy")],
              "          --- X Water Darcy Flux at cell face between x(i-1) and x(i) (cm^3/s-cm^2) ---  ");
}

TEST_F(FlowPrintouts, EachVelocityCodeSelectsItsPrintoutsAndStepZeroAddsCoordinates)
{
    struct Case {
        int code;
        std::vector<std::string> titles;
    };
    // The codes add up: 1 selects the velocity, 2 the mass flux and the Darcy flux, 3 = 1 + 2 both
    // groups, and 0 neither.
    const Case cases[] = {
        {1, {"X Water Interstitial Velocity"}},
        {2, {"X Water Mass Flux", "X Water Darcy Flux at cell face between x(i-1) and x(i) (cm^3/s-cm^2)"}},
        {3,
         {"X Water Interstitial Velocity", "X Water Mass Flux",
          "X Water Darcy Flux at cell face between x(i-1) and x(i) (cm^3/s-cm^2)"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        make_run(2, 1, 1);
        only(8);
        // The other direction and phase flags are cleared so that flag 9 alone decides the titles.
        for (int f = 9; f <= 17; ++f) prt.prtsel(f) = 0;
        prt.prtsel(9) = c.code;
        at_step(0, 0.0);
        pdata(0);
        const std::vector<std::string> l = lines_of("Out_velocity");
        EXPECT_EQ(titles(l), c.titles);
        // Coordinates, then the heading, even with nothing selected.
        const int coord = find_line(l, std::string(30, ' ') + "X-Direction Node Coordinates  ");
        const int head = find_line(l, "     Time Step No.");
        EXPECT_GE(coord, 0);
        // This also catches a missing heading: a negative result from find_line cannot exceed
        // coord, which was just checked to be at least 0.
        EXPECT_GT(head, coord);
        fio::close_all();
    }
}

TEST_F(FlowPrintouts, FaceFluxesPrintOneValuePerFaceWithTheFaceMasks)
{
    // With nx = 2 and nz = 2 there are 3 x-faces in each of 2 rows and 2 z-faces in each of 3
    // levels, so both arrays hold six values.
    make_run(2, 1, 2);
    only(8);
    for (int f = 9; f <= 17; ++f) prt.prtsel(f) = 0;
    prt.prtsel(9) = 2;
    prt.prtsel(11) = 2;
    // x-faces of row k: (k-1)*3 + 1..3; z-faces of column i: i + 2*(k'-1).
    for (int f = 1; f <= 6; ++f) variables.darcyw_x(f) = f * 1e-6;
    // The different powers of ten tell the two arrays apart if one were printed under the other's
    // heading.
    for (int f = 1; f <= 6; ++f) variables.darcyw_z(f) = f * 1e-7;
    // Face 3 of row 2 has the index (2-1)*3 + 3 = 6, so the flux 6.0000E-06 must be replaced by
    // twelve blanks.
    mesh.fmaskx(6, 1) = -1;  // the high face of row 2
    at_step(1, 3600.0);
    pdata(0);
    const std::vector<std::string> l = lines_of("Out_velocity");

    const int x = find_line(l, "          --- X Water Darcy");
    ASSERT_GE(x, 0);
    EXPECT_EQ(l[x + 2], "           1           2           3");
    // Rows are printed from the top down, so row 2 with faces 4 and 5 comes before row 1.
    EXPECT_EQ(l[x + 3], "  2  4.0000E-06  5.0000E-06" + std::string(12, ' '));
    EXPECT_EQ(l[x + 4], "  1  1.0000E-06  2.0000E-06  3.0000E-06");

    const int z = find_line(l, "          --- Z Water Darcy");
    ASSERT_GE(z, 0);
    EXPECT_EQ(l[z + 2], "           1           2");
    // The z table has nz + 1 = 3 rows. Its top row starts with face 1 + 2*(3-1) = 5.
    EXPECT_EQ(l[z + 3], "  3  5.0000E-07  6.0000E-07");
    EXPECT_EQ(l[z + 4], "  2  3.0000E-07  4.0000E-07");
    EXPECT_EQ(l[z + 5], "  1  1.0000E-07  2.0000E-07");
}

TEST_F(FlowPrintouts, PecletShowsOnlyInLiquidCellsAndNusseltInEveryActiveCell)
{
    make_run(4, 1, 1);
    only(16);
    prt.prtsel(27) = 1;
    prt.prtsel(28) = 1;
    // Unit properties and zero porosity keep the divisors at 1. Position and temperature both grow
    // by 10 per cell, so the temperature gradient is 1.
    for (int n = 1; n <= 4; ++n) {
        variables.x(n) = 10.0 * n;
        variables.t(n) = 10.0 * n;
        variables.mfxw(n) = 1e-3;
        mesh.dx(n) = 10.0;
        parameters.thcond(n) = 1.0;
        parameters.rhorock(n) = 1.0;
        parameters.cprock(n) = 1.0;
        parameters.phi(n) = 0.0;
        fdeq.dt_dh(n) = 1.0;
    }
    variables.ind(2) = 2;
    // Without cell 4, cell 3 has an active neighbour on one side only, and its Nusselt number
    // becomes 0.000 instead of a computed value.
    test::deactivate(4);
    at_step(1, 3600.0);
    pdata(0);
    const std::vector<std::string> l = lines_of("Out_dimensionless");

    // Peclet: (1e-3 / 1) * 10 / 1 in cells 1 and 3; cell 2 two-phase and cell 4 inactive blank.
    const int pe = find_line(l, "          --- Cell Thermal Peclet Number ---  (-)");
    ASSERT_GE(pe, 0);
    EXPECT_EQ(l[pe + 3], "  1  1.0000E-02              1.0000E-02" + std::string(12, ' '));
    // Nusselt: only cell 2 lies between two active cells; conduction alone gives
    // (1e-3 * h + 1) / 1 there with h = 2e9.
    const int nu = find_line(l, "          --- Cell Nusselt Number ---  (-)");
    ASSERT_GE(nu, 0);
    // Cells 1 and 3 show a zero while inactive cell 4 is blank. The exact value in cell 2 is
    // 2000001, whose conduction part of 1 disappears in the printed digits.
    EXPECT_EQ(l[nu + 3], "  1   0.000      2.0000E+06   0.000    " + std::string(12, ' '));
}

}  // namespace
}  // namespace vk
