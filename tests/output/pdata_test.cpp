// The printout driver: the shared records (heading, title, step-0 node
// coordinates), which sections run when, the vertical averages, tnext and
// the failure of the scratch allocation.
#include "output/pdata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/file_units.h"
#include "output/pdata_sections.h"
#include "platform/array.h"
#include "tests/output/pdata_fixture.h"
#include "tests/support/capture.h"
#include "tests/support/errflags.h"

namespace vk {
namespace {

using test::count_lines;
using test::find_line;

// Checks printout output by reading the text files back, first for the record writers called
// directly, then for whole calls of pdata. The tests share the global run state: make_run builds
// the grid, connects the files and makes every output due at 3600 with an interval of 3600, so a
// test changes switches, schedules or times after that call and before the one it checks. A file
// grows from call to call, so counts taken after a second pdata call include the first. Lines are
// compared exactly, leading and trailing blanks included.
const std::string kBlank30(30, ' ');

class PdataRecords : public test::PrintoutTest {};

TEST_F(PdataRecords, HeadingShowsStepAndTimeInTheRunsUnit)
{
    make_run(2, 1, 1);
    PrintContext pc;
    run.istep = 12;
    // write_heading prints time_out as it is given. Changing itunit below swaps the label from (s)
    // to (yr) but converts nothing, so the time must already be in the run's unit.
    pc.time_out = 7200.0;
    write_heading(unit_density, pc);
    ctl.itunit = 2;
    pc.time_out = 2.5;
    write_heading(unit_density, pc);
    EXPECT_EQ(lines_of("Out_density"), (std::vector<std::string>{
                                            "",
                                            "     Time Step No.    12; Simulation time:   7200.000     (s)",
                                            "",
                                            "     Time Step No.    12; Simulation time:   2.500000     (yr)",
                                        }));
}

TEST_F(PdataRecords, TitleKeepsTheWholeLabelAndEndsWithoutOne)
{
    make_run(2, 1, 1);
    // The label's padding stays in the line, hence the blanks after (u11). An empty label still
    // leaves the two blanks that follow the closing dashes.
    write_title(unit_density, "Water Density Values", units.unitlab(11));
    write_title(unit_density, "Steam Relative Permeability", {});
    EXPECT_EQ(lines_of("Out_density"), (std::vector<std::string>{
                                            "",
                                            "          --- Water Density Values ---  (u11)        ",
                                            "",
                                            "          --- Steam Relative Permeability ---  ",
                                        }));
}

TEST_F(PdataRecords, CoordinateBlockListsEachAxisInItsInputUnit)
{
    make_run(3, 2, 2);
    // The factor divides on output: x = 100, 200, 300 prints as 1.00, 2.00, 3.00. The y and z
    // factors stay 1, so those axes print 10.00 and 5.00 onwards unchanged.
    units.unitfac(12) = 100.0;
    units.unitlab(12) = pad_label("(m)");
    PrintContext pc;
    pc.mask.allocate(mesh.nxz, mesh.ny);
    pc.coord = 'X';
    write_coordinates(unit_density, pc, coord_xtitle(unit_pressure));
    const std::vector<std::string> expected = {
        "",
        "",
        kBlank30 + "X-Direction Node Coordinates   (m)",
        "",
        "           1           2           3",
        "           1.00        2.00        3.00",
        "",
        "",
        "",
        "",
        kBlank30 + "Y-Direction Node Coordinates  (u13)",
        "",
        "           1           2",
        "          10.00       20.00",
        "",
        "",
        "",
        "",
        kBlank30 + "Z-Direction Node Coordinates   (u14)",
        "",
        "           1           2",
        "           5.00       10.00",
        "",
        "",
    };
    EXPECT_EQ(lines_of("Out_density"), expected);
}

TEST_F(PdataRecords, CylindricalRunsHaveRCoordinatesAndNoY)
{
    make_run(2, 1, 2);
    ctl.cylind = true;
    PrintContext pc;
    pc.mask.allocate(mesh.nxz, mesh.ny);
    pc.coord = 'R';
    write_coordinates(unit_density, pc, coord_xtitle(unit_density));
    const std::vector<std::string> lines = lines_of("Out_density");
    // Two blank lines open the block, so the first title is at index 2. For this file the r title
    // is singular and has one blank before the unit label, unlike the Cartesian form.
    EXPECT_EQ(lines[2], kBlank30 + "R-Direction Node Coordinate (u12)");
    EXPECT_EQ(count_lines(lines, "Y-Direction"), 0);
    EXPECT_EQ(count_lines(lines, "Z-Direction"), 1);
}

TEST_F(PdataRecords, XTitleFollowsTheFileAndTheCoordinates)
{
    struct Case {
        int unit;
        bool cylind;
        std::string title;
    };
    // The axis letter is not part of the result; it comes from pc.coord. The trailing blanks are
    // part of it, because the unit label is appended directly. Going cylindrical costs the
    // pressure title one blank, while the saturation title turns singular and gains one.
    const Case cases[] = {
        {unit_pressure, false, "-Direction Node Coordinates   "},
        {unit_pressure, true, "-Direction Node Coordinates  "},
        {unit_pressure_change, false, "-Direction Node Coordinates   "},
        {unit_enthalpy, false, "-Direction Node Coordinates  "},
        {unit_temperature, true, "-Direction Node Coordinates  "},
        {unit_saturation, false, "-Direction Node Coordinates  "},
        {unit_saturation, true, "-Direction Node Coordinate   "},
        {unit_residual, false, "-Direction Node Coordinates  "},
        {unit_velocity, true, "-Direction Node Coordinate "},
        {unit_bcflow2, true, "-Direction Node Coordinate "},
        {unit_dimensionless, false, "-Direction Node Coordinates  "},
    };
    for (const Case& c : cases) {
        ctl.cylind = c.cylind;
        EXPECT_EQ(coord_xtitle(c.unit), c.title) << "unit " << c.unit << " cylind " << c.cylind;
    }
}

// ------------------------------------------------------------------ driver

// The files of the cell-array sections that carry a coordinate block.
const char* const kCoordFiles[] = {
    "Out_pressure", "Out_pressure_change", "Out_enthalpy", "Out_temperature", "Out_saturation",
    "Out_residual", "Out_density",         "Out_viscosity", "Out_potential",  "Out_porosity",
    "Out_permeability", "Out_pmthermprop",
};

// The parameter picks the grid and is also the number of axes with a coordinate block: 2 for r and
// z, 3 for x, y and z. Tests use it directly as an expected count.
class Pdata : public test::PrintoutTest, public ::testing::WithParamInterface<int> {
protected:
    // The 2-D (r-z) or the 3-D grid of the parameter.
    void make()
    {
        if (GetParam() == 2) {
            make_run(3, 1, 2);
            ctl.cylind = true;
        } else {
            make_run(2, 2, 2);
        }
    }
    std::string xaxis() const { return kBlank30 + (GetParam() == 2 ? "R" : "X") + "-Direction"; }
    // Counts over the whole file, so the expected number rises by one with each pdata call that
    // writes the section.
    static int headings(const char* file) { return count_lines(lines_of(file), "Time Step No."); }
};

TEST_P(Pdata, StepZeroWritesCoordinatesBeforeEveryHeading)
{
    make();
    prt.prt_pchg = 1;
    pdata(0);
    for (const char* f : kCoordFiles) {
        const std::vector<std::string> lines = lines_of(f);
        const int x = find_line(lines, xaxis());
        const int z = find_line(lines, kBlank30 + "Z-Direction");
        const int head = find_line(lines, "     Time Step No.     0");
        // Index 2 follows from the two blank lines that open a coordinate block, so nothing else
        // may come before it.
        EXPECT_EQ(x, 2) << f;
        EXPECT_EQ(find_line(lines, kBlank30 + "Y-Direction") >= 0, GetParam() == 3) << f;
        // find_line gives -1 for a missing line. With x at 2, a missing Z title or heading
        // therefore breaks this chain as well as a wrong order does.
        EXPECT_TRUE(x < z && z < head) << f;
    }
    // The phase table has a heading but no coordinates.
    const std::vector<std::string> phase = lines_of("Out_phase");
    EXPECT_EQ(find_line(phase, "     Time Step No.     0"), 1);
    EXPECT_EQ(count_lines(phase, "Direction"), 0);

    // Later headings come without coordinates.
    at_step(1, 3600.0);
    // Time 3600 reaches the first print time, so the sections run again. The coordinate count must
    // stay at what step 0 left, while the headings go from one to two.
    pdata(0);
    for (const char* f : kCoordFiles) {
        const std::vector<std::string> lines = lines_of(f);
        EXPECT_EQ(count_lines(lines, "-Direction Node"), GetParam()) << f;
        EXPECT_EQ(count_lines(lines, "Time Step No."), 2) << f;
    }
}

TEST_P(Pdata, SectionsRunOnlyWhenDue)
{
    make();
    prt.prtint(2) = 0.0;        // enthalpy: never
    prt.prtint(3) = -2.0;       // temperature: every second step
    // An interval counted in steps has no print time of its own, so its next time is parked at the
    // period end, where it cannot make the output due early.
    prt.prtnext(3) = run.period_end;
    pdata(0);
    // Step 0 prints although time 0 is before the print time of 3600, and it leaves that time in
    // place: the call at 3600 still finds pressure due.
    EXPECT_EQ(headings("Out_pressure"), 1);
    EXPECT_EQ(headings("Out_enthalpy"), 0);
    EXPECT_EQ(headings("Out_temperature"), 1);

    at_step(1, 1800.0);  // neither a print time nor an even step
    pdata(0);
    EXPECT_EQ(headings("Out_pressure"), 1);
    EXPECT_EQ(headings("Out_temperature"), 1);

    // The two outputs are due for different reasons: pressure because 3600 is reached, which moves
    // its next time to 7200, and temperature because step 2 is a multiple of 2.
    at_step(2, 3600.0);
    pdata(0);
    EXPECT_EQ(headings("Out_pressure"), 2);
    EXPECT_EQ(headings("Out_temperature"), 2);
    EXPECT_DOUBLE_EQ(prt.prtnext(1), 7200.0);

    at_step(3, 5400.0);  // the final print after an error forces all but interval 0
    // Time 5400 is before 7200 and step 3 is odd, so the stop code alone brings out both sections.
    pdata(2);
    EXPECT_EQ(headings("Out_pressure"), 3);
    EXPECT_EQ(headings("Out_temperature"), 3);
    EXPECT_EQ(headings("Out_enthalpy"), 0);
    EXPECT_TRUE(lines_of("Out_enthalpy").empty());
}

TEST_P(Pdata, SelectionGatesWholeSectionsOrSingleArrays)
{
    make();
    prt.prtsel(2) = 0;   // enthalpy section: gated off whole
    prt.prtsel(7) = 0;   // density section: heading without water density
    prt.prtsel(13) = 0;  // ... nor steam density
    pdata(0);
    EXPECT_TRUE(lines_of("Out_enthalpy").empty());
    const std::vector<std::string> density = lines_of("Out_density");
    EXPECT_EQ(count_lines(density, "Time Step No."), 1);
    // write_title sets dashes around an array's name. None in the file means that neither array
    // was printed, although the heading shows that the section ran.
    EXPECT_EQ(count_lines(density, "---"), 0);
}

TEST_P(Pdata, TnextIsTheEarliestOfAllOutputsAndThePeriodEnd)
{
    make();
    prt.prtnext(14) = 900.0;  // the balance, which pdata does not write
    at_step(1, 100.0);
    // Nothing is due at time 100, yet tnext is still updated: the smallest of 3600, 900 and the
    // period end of 1e9 is 900. In the second call the shortened period end of 500 wins over 900.
    pdata(0);
    EXPECT_DOUBLE_EQ(run.tnext, 900.0);
    run.period_end = 500.0;
    at_step(2, 200.0);
    pdata(0);
    EXPECT_DOUBLE_EQ(run.tnext, 500.0);
}

// The lambda names the instances 2D and 3D. Other values would choose the 3-D grid but break the
// checks that use the parameter as a number of axes.
INSTANTIATE_TEST_SUITE_P(Grids, Pdata, ::testing::Values(2, 3),
                         [](const ::testing::TestParamInfo<int>& p) { return std::to_string(p.param) + "D"; });

class PdataDriver : public test::PrintoutTest {};

TEST_F(PdataDriver, DimensionlessNumbersFollowOnlyTheirScheduleAndNeverAfterErrors)
{
    struct Case {
        int istop;
        double simtime;  // 7200 is a print time, 5400 is not
        bool pressure, dimensionless;
    };
    // Stop codes 2 and 5 force pressure at 5400, before its print time, but not the dimensionless
    // numbers. Code 1 at 7200 holds those back even though they are due, and their next time still
    // moves to 10800. Code 6 at 7200 gives the same result as 0.
    const Case cases[] = {
        {0, 5400.0, false, false}, {0, 7200.0, true, true},  {1, 7200.0, true, false},
        {2, 5400.0, true, false},  {5, 5400.0, true, false}, {6, 7200.0, true, true},
    };
    for (const Case& c : cases) {
        // Each case needs files that start empty: the third expects no dimensionless heading right
        // after the second has written one.
        make_run(2, 1, 2);
        for (int n = 1; n <= noutputs; ++n) {
            prt.prtnext(n) = 7200.0;
        }
        at_step(3, c.simtime);
        pdata(c.istop);
        const auto written = [](const char* f) { return count_lines(lines_of(f), "Time Step No.") > 0; };
        EXPECT_EQ(written("Out_pressure"), c.pressure) << c.istop << " " << c.simtime;
        EXPECT_EQ(written("Out_dimensionless"), c.dimensionless) << c.istop << " " << c.simtime;
        // The schedule is asked whether or not the output is forced.
        EXPECT_DOUBLE_EQ(prt.prtnext(16), c.simtime == 7200.0 ? 10800.0 : 7200.0);
    }
}

TEST_F(PdataDriver, VerticalAveragesWeighByLayerThicknessAndSkipCellsWithoutNode)
{
    make_run(2, 2, 2);  // dz = 1, 2
    prt.prt_vavg = 1;
    // Cells are numbered along x first, then z, then y, so (1, 2, 1) is cell 5 and (2, 2, 1) is
    // cell 6. The pressures in the expected averages follow from that order.
    test::deactivate(cell_of(2, 2, 1));
    test::deactivate(cell_of(2, 2, 2));  // column (2, 2) has no node at all
    test::deactivate(cell_of(1, 2, 2));  // column (1, 2) has only its bottom cell
    pdata(0);
    const std::vector<std::string> lines = lines_of("Out_pressure");
    const int t = find_line(lines, "          --- Vertically Averaged Pressure ---  (dyne/cm^2)");
    // Stops the test on a missing title, since an index of -1 would make the checks below read
    // from the top of the file.
    ASSERT_GE(t, 0);
    // Column (1, 1): (1*1 + 2*3)/3 MPa; (2, 1): (1*2 + 2*4)/3; (1, 2): cell 5 alone; (2, 2): 0.
    EXPECT_EQ(lines[static_cast<std::size_t>(t + 1)], " 2.333E+06 3.333E+06");
    // The second line is row j = 2. Column (1, 2) is divided by the thickness of its active cell
    // alone, 5*1/1 and not 5*1/3, and a column with no active thickness prints zero.
    EXPECT_EQ(lines[static_cast<std::size_t>(t + 2)], " 5.000E+06  0.00    ");
}

TEST_F(PdataDriver, FailedScratchAllocationWritesNothingAndKeepsTnext)
{
    // Each pass makes a different allocation fail, so the result must be the same however many
    // arrays were already obtained.
    for (int k = 1; k <= 8; ++k) {
        make_run(2, 1, 2);
        // A marker value that no schedule here would produce, so any update of tnext shows.
        run.tnext = 123.0;
        std::string screen;
        // Armed after make_run so that the allocations of the setup are not counted, and disarmed
        // before the checks and the next pass allocate again.
        alloc_test::arm(k);
        screen = test::terminal_output([] { pdata(0); });
        alloc_test::arm(0);
        EXPECT_EQ(screen, " ARRAY ALLOCATION FAILED: pdata\n") << "allocation " << k;
        EXPECT_EQ(test::set_errflags(), std::vector<int>{188}) << "allocation " << k;
        EXPECT_DOUBLE_EQ(run.tnext, 123.0);
        EXPECT_TRUE(lines_of("Out_pressure").empty());
        EXPECT_DOUBLE_EQ(prt.prtnext(1), 3600.0);
        fio::close_all();
    }
}

}  // namespace
}  // namespace vk
