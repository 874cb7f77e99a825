// The problem-definition reader on the example input, through the built
// program: the echo of the run information and of the controls, and the
// stopping points.
#include "tests/input/definition/program_runner.h"

namespace vk::test {
namespace {

// The indent of the echoed items. Lines are compared whole, so its width matters.
const std::string T10(10, ' ');

class GdataRunTest : public TmpDirTest {
protected:
    // The example is read from the source tree through an absolute path, as the test itself works
    // in a temporary directory.
    std::vector<std::string> example()
    {
        const std::string path = std::string(VK_SOURCE_DIR) + "/examples/column1d/column1d.dat";
        return read_file(path);
    }
};

TEST_F(GdataRunTest, ExampleRunInformationAndControlsAreEchoed)
{
    // Copying the example into the working directory lets the run be given the bare name, which is
    // what the echo must then show.
    write_file("column1d.dat", example());
    const ProgramRun r = run_program({"column1d.dat", "demo"});
    const auto e = read_file("Out_Probdefine.demo");
    ASSERT_FALSE(e.empty()) << joined(r.screen);
    EXPECT_EQ(e[0], "***** VELKORANDI - Water, Steam, Two-phase, and Supercritical Flow Simulator *****");
    // Titles are echoed in 80-character fields, so the expected text is padded. The blank at its
    // start belongs to the title and comes on top of the two blanks put before the field.
    std::string title1 = " Column1D - vertical column of water heated from below";
    title1.resize(80, ' ');
    std::string title2 = "  ten cells, conductive heat flux at the base";
    title2.resize(80, ' ');
    const std::string dashes = "  " + std::string(76, '-');
    EXPECT_TRUE(contains_block(e, {dashes, "  " + title1, "  " + title2, dashes, "", "--- Run Information ---"}))
        << joined(e);
    // Guards the access to element 7 below.
    ASSERT_GE(e.size(), 8u);
    // Only the fixed part can be compared, since the date changes with each run: 10 blanks and 27
    // characters of text make 37, and the total of 57 leaves 20 for date and time.
    EXPECT_EQ(e[7].substr(0, 37), T10 + "Execution Date and Time:   ");
    EXPECT_EQ(e[7].size(), 57u);
    // The suffix stands in a 40-character field: ".demo" takes 5, hence the 35 blanks.
    EXPECT_TRUE(contains_block(e, {T10 + "Input filename:  column1d.dat", T10 + "Input format version:  VER3  te",
                                   T10 + "Output filename suffix for this run:  .demo" + std::string(35, ' '), "",
                                   "--- Program Version ---"}))
        << joined(e);
    EXPECT_TRUE(contains_block(e, {"          QRM permeability function: NOT USED", "",
                                   "--- Dimensions of Problem Domain and Starting Time ---"}))
        << joined(e);
    EXPECT_TRUE(contains_block(e, {T10 + "Initial Time ..........  0.000     (yr)",
                                   T10 + "All Time Variables Input in Years", "",
                                   "--- SSOR Linear Equation Solver selected"}))
        << joined(e);
    EXPECT_TRUE(contains_block(e, {T10 + "Rock Density (g/cm^3):              2.65     - Spatially uniform"}))
        << joined(e);

    // The log holds the run information with the date after the suffix.
    const auto lg = read_file("Calc_log.demo");
    // Guards the access to element 5, the last one looked at.
    ASSERT_GE(lg.size(), 6u) << joined(lg);
    EXPECT_EQ(lg[0], "");
    EXPECT_EQ(lg[1], "--- Run Information ---");
    EXPECT_EQ(lg[2], T10 + "Input filename:  column1d.dat");
    EXPECT_EQ(lg[5].substr(0, 37), T10 + "Execution Date and Time:   ");
    // The version line also goes to the terminal.
    bool version_on_screen = false;
    // A search that must succeed at position 0 tests for a line beginning, so the version number
    // itself stays free.
    for (const std::string& l : r.screen) {
        version_on_screen = version_on_screen || l.rfind(T10 + "VELKORANDI  Version:", 0) == 0;
    }
    EXPECT_TRUE(version_on_screen) << joined(r.screen);
}

TEST_F(GdataRunTest, UnknownFormatVersionStopsBeforeAnyRecordIsRead)
{
    write_file("bad.dat", {"# a comment first", "", "TITLE  bad version", "VER4 future format", "1 1 10 0 1"});
    const ProgramRun r = run_program({"bad.dat", "bad"});
    // The exit code tells the failure apart, because the closing screen line is the same as that
    // of a normal end.
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.screen.back(), "Simulation Completed");
    const auto e = read_file("Out_Probdefine.bad");
    // Banner only: no run information, no dimension echo.
    EXPECT_EQ(e.size(), 1u) << joined(e);
    const auto lg = read_file("Calc_log.bad");
    // The message quotes just the first 10 characters of the record, so "VER4 future format"
    // appears as "VER4 futur".
    EXPECT_TRUE(contains_block(lg, {"     ERROR: *** INVALID FORMAT VERSION OF INPUT FILE ***",
                                    "          Line 2 begins with: VER4 futur"}))
        << joined(lg);
    // The scratch copy is gone at the end of the run.
    EXPECT_FALSE(fio::exists("Dat.strip"));
}

TEST_F(GdataRunTest, Format2forSkipsTheHeadingLinesAndEchoesEachGroupInPlace)
{
    // From the third line on, each data record is preceded by one heading line. If a heading were
    // taken as data, or a record skipped, every later group would shift, and the echoes checked
    // below would not match.
    write_file("old.dat", {
                              "TITLE two-format test",
                              "2FOR old style",
                              "NX NY NZ NBAND TSTART YEARS",
                              "3 1 2 0 0.0 F",
                              "MAXSTEP DTFAC DPMAX DHMAX DSWMAX - DELTMIN MAXCUT",
                              "100 1.2 5 5 0.05 0 1.0 5",
                              "MAXITNR TOLRESM TOLRESE MAXPHCHG",
                              "20 1e-10 1e-2 5",
                              "SSOR controls",
                              "50 1e-6 1.2",
                              "weighting",
                              "F 0 1",
                              "relative permeability",
                              "0 0.2 0.1",
                              "rock",
                              "1e7 2.6 0 980 F",
                              "coordinates",
                              "F 0 0",
                              "print controls",
                              "100 7 0 0 0 0 0",
                              "heading",
                              "1 1 1 0 0 0",
                              "heading",
                              "0 0 0 0 0 0",
                              "heading",
                              "0 0 0 0 0 0",
                          });
    // The result of the run is not looked at: the records stop after the print controls, and the
    // test is about the echo up to there.
    run_program({"old.dat", "old"});
    const auto e = read_file("Out_Probdefine.old");
    // The F at the end of the dimension record selects seconds, and the 100 is the first number of
    // the time step record.
    EXPECT_TRUE(contains_block(e, {T10 + "All Time Variables Input in Seconds", "", "--- Time Step Control ---",
                                   T10 + "Maximum number of time steps:                        100"}))
        << joined(e);
    // The 5 is the last number of the time step record and the 20 the first of the iteration
    // record, so this block also shows that nothing was echoed between the two groups.
    EXPECT_TRUE(contains_block(e, {T10 + "Max number of time step cuts per time step:            5", "",
                                   "--- Newton-Raphson Iteration Convergence Criteria ---",
                                   T10 + "Max number of iterations per time step:               20"}))
        << joined(e);
    // The two limits of 0.1 are not read from the deck: the iteration record holds only 20, 1e-10,
    // 1e-2 and 5.
    EXPECT_TRUE(contains_block(e, {T10 + "Max % pressure change per NR iteration:            0.1",
                                   T10 + "Max % enthalpy change per NR iteration:            0.1", "",
                                   "--- SSOR Linear Equation Solver selected"}))
        << joined(e);
    EXPECT_TRUE(contains_block(e, {T10 + "Midpoint Weighting used for Enthalpy & Relative Permeabilty"}));
    // This comes from the record "0 0.2 0.1", which follows its own heading line.
    EXPECT_TRUE(contains_block(e, {T10 + "Linear Relative Permeabilty Function Selected"}));
    // Every record up to the print controls was taken from its own line.
    EXPECT_TRUE(contains_block(e, {"", "--- Node Sequence Numbers for the Mesh ---"})) << joined(e);
}

}  // namespace
}  // namespace vk::test
