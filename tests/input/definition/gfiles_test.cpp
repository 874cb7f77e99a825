// Cases 2 to 8 of the file opener: the files, their forms, the headings and
// the failures.
#include "input/definition/gfiles.h"

#include <filesystem>

#include "model/print_controls.h"
#include "model/mesh.h"
#include "tests/input/definition/definition_fixture.h"

namespace vk::test {
namespace {

// Every test starts from reset print controls, a grid with one cell in y, the suffix .t and fixed
// unit labels, because gfiles builds its file names and headings from this shared state. A test
// that needs other values sets them before it calls.
class GfilesTest : public DefinitionTest {
protected:
    void SetUp() override
    {
        DefinitionTest::SetUp();
        prt.reset();
        mesh.ny = 1;
        ctl.suffix = ".t";
        // Slots 11, 10 and 15 feed the pressure, enthalpy and temperature columns, slots 2, 3 and
        // 4 the x, y and z permeability columns. All six labels differ, so a heading that takes
        // the wrong slot fails the comparison.
        units.unitlab(11) = pad_label("(MPa)");
        units.unitlab(10) = pad_label("(kJ/kg)");
        units.unitlab(15) = pad_label("(Deg.C)");
        units.unitlab(2) = pad_label("(m^2)");
        units.unitlab(3) = pad_label("(darcy)");
        units.unitlab(4) = pad_label("(cm^2)");
    }
    int call(int nplace)
    {
        std::string name;
        // Starts at a value no test expects, so that a 0 or 6 returned from here was really set by
        // the call.
        int istop = -7;
        gfiles(nplace, name, istop);
        return istop;
    }
    // Makes `name` a directory, so that opening it as a file fails.
    static void block(const std::string& name) { std::filesystem::create_directory(name); }
};

const std::vector<std::string> kResultNames = {
    "Out_pressure",  "Out_enthalpy",     "Out_temperature", "Out_saturation",  "Out_phase",
    "Out_watertable", "Out_density",     "Out_viscosity",   "Out_potential",   "Out_velocity",
    "Out_bcflow",    "Out_bcflow2",      "Out_source",      "Out_pmthermprop", "Out_porosity",
    "Out_permeability", "Out_balance",   "Out_residual",    "Out_dimensionless", "Out_pressure_change"};

TEST_F(GfilesTest, ResultFilesOpenWithFluxHeadingsByPrintoutWidth)
{
    struct Case {
        int iprtwidth;
        int itunit;
        std::vector<std::string> head;
    };
    // The width picks the layout and itunit the time label: the first case expects the narrow
    // heading with (s), the second the wide one with (yr).
    const std::vector<Case> cases = {
        {0, 1,
         {std::string(38, ' ') + "(+ = flux in;  - = flux out of region)",
          "Step   Time     I  J   K  Type   MassFlo TotHeatFlo  AdvcFlo   CondFlo   Advec H",
          std::string(7, ' ') + "(s)  " + std::string(21, ' ') + " (g/s)    (erg/s)   (erg/s)   (erg/s)   (erg/g)"}},
        {2, 2,
         {std::string(44, ' ') + "(+ = flux in;  - = flux out of region)   (# adj nodes)",
          " Step     Time     I   J   K   Type      MassFlow  Tot.HeatFlo   AdvecFlo    CondFlo     Advec H",
          std::string(9, ' ') + "(yr) " + std::string(27, ' ') +
              "  (g/s)     (erg/s)     (erg/s)     (erg/s)     (erg/g)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iprtwidth);
        prt.iprtwidth = c.iprtwidth;
        ctl.itunit = c.itunit;
        EXPECT_EQ(call(3), 0);
        // The units are closed before the files are read back; the next round opens the same names
        // again.
        fio::close_all();
        for (const std::string& n : kResultNames) {
            EXPECT_TRUE(fio::exists(n + ".t")) << n;
        }
        EXPECT_EQ(read_file("Out_source.t"), c.head);
        EXPECT_EQ(read_file("Out_bcflow.t"), c.head);
        // The pressure file is created but stays empty at this stage, unlike the two flux files
        // above.
        EXPECT_TRUE(read_file("Out_pressure.t").empty());
    }
    // Any width but 0 takes the wide headings, a negative one too.
    for (int width : {-1, 3}) {
        prt.iprtwidth = width;
        ctl.itunit = 2;
        EXPECT_EQ(call(3), 0);
        fio::close_all();
        // The second case was built with itunit 2 as well, so its text can serve here, (yr) label
        // included.
        EXPECT_EQ(read_file("Out_source.t"), cases[1].head) << width;
        EXPECT_EQ(read_file("Out_bcflow.t"), cases[1].head) << width;
    }
}

TEST_F(GfilesTest, AResultFileThatDoesNotOpenStopsTheInputWithoutHeadings)
{
    // A directory under the fourth name of the list makes this one open fail, while the names
    // before and after it can still be opened.
    block("Out_saturation.t");
    testing::internal::CaptureStdout();
    EXPECT_EQ(call(3), 6);
    // The screen unit is flushed before the capture ends, since a message still held in a buffer
    // would be missing from the captured text.
    fio::flush(iscreen);
    const std::string screen = testing::internal::GetCapturedStdout();
    EXPECT_NE(screen.find("ERROR: Error opening one or more output files in gfiles "), std::string::npos);
    fio::close_all();
    // The files after it are opened all the same; none gets its headings.
    EXPECT_TRUE(fio::exists("Out_pressure_change.t"));
    EXPECT_TRUE(read_file("Out_source.t").empty());
}

TEST_F(GfilesTest, TimeSeriesHeadings)
{
    const std::string head1 = " Step   Time      I  J  K   ";
    const std::string p = pad_label("(MPa)"), h = pad_label("(kJ/kg)"), t = pad_label("(Deg.C)");
    const std::string x = pad_label("(m^2)"), y = pad_label("(darcy)"), z = pad_label("(cm^2)");
    struct Case {
        int iprtwidth;
        int ny;
        bool cylind;
        bool qrm;
        std::string line1;
        std::string line2;
    };
    // Units line up to the temperature label, the same for each case. The gap that follows depends
    // on the width: 13 blanks in the narrow layout and 27 in the wide one, which leaves room for
    // the Water Mass Frac column, printed without a unit.
    const std::string lead = std::string(8, ' ') + "(s)  " + std::string(14, ' ') + p + h + t;
    // The y-perm column needs more than one cell in y and a grid that is not cylindrical: ny = 3
    // with cylind set drops it just as ny = 1 does. qrm_on adds a heading to the first line and
    // nothing to the units line.
    const std::vector<Case> cases = {
        {0, 3, false, false,
         head1 + "Pressure    Enthalpy  Temperature  Saturation     P - P_init      x-perm          y-perm        z-perm",
         lead + std::string(13, ' ') + p + "  " + x + "  " + y + "  " + z},
        {0, 1, false, false,
         head1 + "Pressure    Enthalpy  Temperature  Saturation     P - P_init      x-perm        z-perm",
         lead + std::string(13, ' ') + p + "  " + x + "  " + z},
        {1, 3, true, false,
         head1 + "Pressure    Enthalpy  Temperature  Saturation Water Mass Frac    P - P_init      x-perm        z-perm",
         lead + std::string(27, ' ') + p + "  " + x + "  " + z},
        {2, 3, false, true,
         head1 + "Pressure    Enthalpy  Temperature  Saturation Water Mass Frac    P - P_init      x-perm          "
                 "y-perm        z-perm     qrm_control",
         lead + std::string(27, ' ') + p + "  " + x + "  " + y + "  " + z},
        // A negative width: the narrow layout.
        {-1, 3, false, false,
         head1 + "Pressure    Enthalpy  Temperature  Saturation     P - P_init      x-perm          y-perm        z-perm",
         lead + std::string(13, ' ') + p + "  " + x + "  " + y + "  " + z},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line1);
        // Width -1 gives the narrow layout here, although the flux headings of case 3 take the
        // wide one for it, so the two width checks cannot be merged.
        prt.iprtwidth = c.iprtwidth;
        mesh.ny = c.ny;
        ctl.cylind = c.cylind;
        run.qrm_on = c.qrm;
        EXPECT_EQ(call(8), 0);
        fio::close(unit_timeseries);
        EXPECT_EQ(read_file("Plot_timeseries.t"), (std::vector<std::string>{c.line1, c.line2}));
    }
}

TEST_F(GfilesTest, PlotFilesByPlotType)
{
    struct Case {
        int nplace;
        int iplot;
        bool unconfined;
        bool binary;
    };
    // With case 7, plot types 2, 4 and 9 must accept a binary record and types 3 and 8 must not.
    // The second scalar file depends on unconfined, which is therefore set once among the binary
    // types and once among the others.
    for (const Case& c : {Case{6, 1, false, false}, Case{7, 9, true, true}, Case{7, 2, false, true},
                          Case{7, 4, false, true}, Case{7, 3, true, false}, Case{7, 8, false, false}}) {
        SCOPED_TRACE(std::to_string(c.nplace) + " iplot " + std::to_string(c.iplot));
        // A file left by an earlier round would make the existence check below pass or fail for
        // the wrong reason.
        std::filesystem::remove("Plot_scalar2.t");
        prt.iplot = c.iplot;
        ctl.unconfined = c.unconfined;
        EXPECT_EQ(call(c.nplace), 0);
        EXPECT_TRUE(fio::is_open(unit_plot_scalar));
        EXPECT_TRUE(fio::is_open(unit_plot_vector));
        EXPECT_EQ(fio::is_open(unit_plot_scalar2), c.unconfined);
        EXPECT_EQ(fio::exists("Plot_scalar2.t"), c.unconfined);
        // A binary record goes only to a file opened unformatted.
        EXPECT_EQ(fio::write_unformatted(unit_plot_vector, {1}) == 0, c.binary);
        fio::close(unit_plot_scalar);
        fio::close(unit_plot_scalar2);
        fio::close(unit_plot_vector);
    }
}

TEST_F(GfilesTest, SingleFilesAndTheirFailures)
{
    EXPECT_EQ(call(4), 0);
    EXPECT_TRUE(fio::is_open(unit_ic));
    EXPECT_TRUE(fio::exists("IC_pressporo.t"));
    EXPECT_EQ(call(5), 0);
    EXPECT_TRUE(fio::exists("Out_restartdump.t"));
    fio::close_all();

    struct Case {
        int nplace;
        std::string blocked;
        std::string message;
    };
    // Cases 4, 5 and 8 open a single file and name it in the message; cases 6 and 7 open several
    // and report the failure only in general terms.
    const std::vector<Case> cases = {
        {4, "IC_pressporo.t", "ERROR: Error opening file IC_pressporo.t"},
        {5, "Out_restartdump.t", "ERROR: Error opening file Out_restartdump.t"},
        {8, "Plot_timeseries.t", "ERROR: Error opening file Plot_timeseries.t"},
        {6, "Plot_vector.t", "ERROR: Error opening one or more output files in gfiles "},
        {7, "Plot_scalar.t", "ERROR: Error opening one or more plot output files in gfiles "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocked);
        // The calls above have left regular files under two of these names, and create_directory
        // cannot make a directory where a file exists.
        std::filesystem::remove(c.blocked);
        block(c.blocked);
        prt.iplot = 3;
        testing::internal::CaptureStdout();
        EXPECT_EQ(call(c.nplace), 6);
        fio::flush(iscreen);
        const std::string screen = testing::internal::GetCapturedStdout();
        EXPECT_NE(screen.find(c.message), std::string::npos) << screen;
        fio::close_all();
    }
    // A failed open is reported through the return value 6 and the screen message alone; no error
    // flag is raised for it.
    EXPECT_FALSE(any_errflag());
}

TEST_F(GfilesTest, InvalidCaseRaisesError4)
{
    // An unknown case still returns 0, so the stop code does not show the mistake; error flag 4
    // and the log do.
    EXPECT_EQ(call(9), 0);
    EXPECT_TRUE(run.errflag(4));
    EXPECT_TRUE(contains_block(log(), {"     *** ERROR: Invalid value of NPLACE in gfiles ***"}));
}

}  // namespace
}  // namespace vk::test
