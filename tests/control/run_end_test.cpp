// Runs that end before their first time step, through the built program: the
// messages and the exit status of each stop point of the initialisation, and
// which files the close table keeps; and runs that a later period stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "control/error_table.h"
#include "tests/input/definition/program_runner.h"
#include "tests/support/run_problem.h"

namespace vk::test {
namespace {

namespace fs = std::filesystem;

// The indents are part of the expected text: title lines of the stop messages start at column 11
// and their follow-up lines at column 16, and the comparisons count blanks.
const std::string T10(10, ' ');
const std::string T15(15, ' ');

// Compares whole lines, so leading and trailing blanks count. Use it where the layout of a message
// is part of what is tested, and has_text where a fragment is enough.
bool has_line(const std::vector<std::string>& lines, const std::string& want)
{
    return std::find(lines.begin(), lines.end(), want) != lines.end();
}

// Finds a fragment anywhere within a single line; text that spans two lines is not found. An empty
// fragment matches any line, so callers need a non-empty one.
bool has_text(const std::vector<std::string>& lines, const std::string& want)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(want) != std::string::npos; });
}

// The table text of error k (the error list pads and indents it).
std::string error_text(int k)
{
    // The numbers listed in the test tables must be rows of the error table: an unknown one gives
    // an empty string, which says nothing about the output it is searched for in.
    const ErrorRow* row = error_row(k);
    return row == nullptr ? std::string() : std::string(row->text);
}

// Files of the run with identifier "t" that remain, without the suffix.
std::set<std::string> remaining_files()
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(".")) {
        const std::string n = e.path().filename().string();
        // The size test leaves out a file called just ".t", whose name without the suffix would be
        // empty. "Calc_log.t" becomes "Calc_log", while "problem.dat" and "Dat.strip" do not end
        // in ".t" and are passed over.
        if (n.size() > 2 && n.ends_with(".t")) {
            names.insert(n.substr(0, n.size() - 2));
        }
    }
    return names;
}

// Runs the built program in the test's directory. The second argument, "t", is the identifier that
// becomes the suffix of the output files, which is why the tests read "Calc_log.t" and
// remaining_files looks for ".t".
class RunEnd : public TmpDirTest {
protected:
    ProgramRun run(const RunProblem& p)
    {
        write_file("problem.dat", p.lines());
        return run_program({"problem.dat", "t"});
    }
};

// Each problem differs from the default in one respect, and each must end with exit status 1, the
// input-error text on screen and in the log, and the error rows listed for it.
TEST_F(RunEnd, InitialisationStopsEndWithTheirMessagesAndAFailingExitStatus)
{
    struct Case {
        const char* name;
        RunProblem problem;
        std::vector<int> errors;  // the rows of the error list
    };
    RunProblem bad_relperm;
    bad_relperm.relperm = "9  0.3  0.05";
    // The first period has a step of 0 and must raise two errors, 38 and 91. The second period,
    // with end time 0, is the usual end of the list.
    RunProblem zero_step;
    zero_step.periods = {"1000.  0.  0  F  0", "0.  0.  0  F  0"};
    RunProblem unreadable_period;
    unreadable_period.periods = {"end  100.  0  F  0"};
    RunProblem missing_ic;
    // The closing T makes the run take its initial conditions from the file named in ic_file,
    // which does not exist here.
    missing_ic.rock = "1.0e7  2.65  0.0  980.665  T";
    missing_ic.ic_file = "no_such_file";
    const Case cases[] = {
        {"input error", bad_relperm, {20}},
        {"refused first period", zero_step, {38, 91}},
        {"unreadable first period", unreadable_period, {103}},
        {"file of initial conditions missing", missing_ic, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun r = run(c.problem);
        EXPECT_EQ(r.exit_code, 1) << joined(r.screen);
        // Must stay an ASSERT: back() on an empty vector is undefined, so the case has to stop
        // here if the program printed nothing.
        ASSERT_FALSE(r.screen.empty());
        EXPECT_EQ(r.screen.back(), "Simulation Completed");
        EXPECT_TRUE(contains_block(r.screen, {"", "", T10 + "*** Job Aborted Due To Input Errors ***",
                                              T15 + "Please examine Calc_log file and Out_Probdefine file", ""}))
            << joined(r.screen);
        // The log's wording differs from the screen's: "Due to" instead of "Due To", and one file
        // to examine instead of two. The two blocks cannot share one expected text.
        const std::vector<std::string> log = read_file("Calc_log.t");
        EXPECT_TRUE(contains_block(log, {"", "", T10 + "*** Job Aborted Due to Input Errors ***",
                                         T15 + "Please examine Out_Probdefine file", ""}))
            << joined(log);
        EXPECT_TRUE(has_text(log, "**** The Following Errors Were Detected ****"));
        EXPECT_TRUE(has_text(log, "--- Summary data for completed simulation ---"));
        for (int k : c.errors) {
            EXPECT_TRUE(has_text(r.screen, error_text(k))) << k << "\n" << joined(r.screen);
            EXPECT_TRUE(has_text(log, error_text(k))) << k;
        }
        EXPECT_FALSE(fs::exists("Dat.strip"));
        // The asterisks matter. The plain line "Simulation Completed" also ends an aborted run, as
        // checked above; the form with asterisks belongs to the block of a normal end.
        EXPECT_FALSE(has_text(r.screen, "Simulation Completed *****"));
        // rfind with position 0 can match only at the start of the name, so this is a prefix test.
        // "fort.N" is the customary name of a Fortran unit written without a named file.
        for (const auto& e : fs::directory_iterator(".")) {
            EXPECT_EQ(e.path().filename().string().rfind("fort.", 0), std::string::npos) << e.path();
        }
        // Without this the next case could find the expected messages in the log of this one.
        fs::remove_all("Calc_log.t");
    }
}

// Unlike the stops above, this one gives no "Simulation Completed" line. The status is only
// required to be non-zero.
TEST_F(RunEnd, UnreadableQrmParameterFileStopsTheProgramAtOnce)
{
    struct Case {
        const char* name;
        std::vector<std::string> file;
        std::string message;
    };
    const Case cases[] = {
        {"switch not a logical value", {"QRM switch", "perhaps"}, "ERROR: Cannot read the file perm_qrm.in at line 2"},
        {"parameters missing", {"QRM switch", "T  F  1.0e10"}, "ERROR: Cannot read the file perm_qrm.in at line 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file("perm_qrm.in", c.file);
        const ProgramRun r = run(RunProblem{});
        EXPECT_NE(r.exit_code, 0);
        EXPECT_TRUE(has_line(r.screen, c.message)) << joined(r.screen);
        EXPECT_FALSE(has_line(r.screen, "Simulation Completed"));
    }
}

TEST_F(RunEnd, OutputFileThatFailsToOpenEndsWithoutJobEndTextOrErrorList)
{
    fs::create_directory("Out_pressure.t");  // a directory cannot be opened as the file
    const ProgramRun r = run(RunProblem{});
    // Status 6 sets this stop apart from input errors (1) and execution errors (2). The closing
    // summary is still written to the log, but neither the abort text nor the error list.
    EXPECT_EQ(r.exit_code, 6);
    EXPECT_TRUE(has_line(r.screen, " ERROR: Error opening one or more output files in gfiles ")) << joined(r.screen);
    EXPECT_EQ(r.screen.back(), "Simulation Completed");
    EXPECT_FALSE(has_text(r.screen, "Job Aborted"));
    const std::vector<std::string> log = read_file("Calc_log.t");
    EXPECT_TRUE(has_text(log, "--- Summary data for completed simulation ---"));
    EXPECT_FALSE(has_text(log, "Job Aborted"));
    EXPECT_FALSE(has_text(log, "The Following Errors Were Detected"));
    EXPECT_FALSE(fs::exists("Dat.strip"));
}

TEST_F(RunEnd, FirstPeriodEndingAtZeroIsANormalEndWithoutAStep)
{
    RunProblem p;
    // Gives the pressure output an interval, so that Out_pressure.t is kept when the files are
    // closed and can be read below.
    p.print[0] = "1000.  0  0  0  0";
    // An end time of 0 marks the end of the periods. As the first period it ends the run at time 0
    // with step index 0, and the status is that of a normal end.
    p.periods = {"0.  0.  0  F  0"};
    const ProgramRun r = run(p);
    EXPECT_EQ(r.exit_code, 0) << joined(r.screen);
    EXPECT_EQ(r.screen.back(), "Simulation Completed");
    EXPECT_FALSE(has_text(r.screen, "Job Aborted"));
    const std::vector<std::string> completed = {
        "", "", std::string(40, ' ') + "***** Simulation Completed ***** ",
        T15 + "Last time value calculated ..........................................." + "  0.000      (s)",
        T15 + "Last time step index ................................................." + "       0"};
    for (const char* f : {"Calc_log.t", "Out_Probdefine.t", "Out_pressure.t"}) {
        EXPECT_TRUE(contains_block(read_file(f), completed)) << f << "\n" << joined(read_file(f));
    }
    const std::vector<std::string> log = read_file("Calc_log.t");
    EXPECT_TRUE(has_line(log, T10 + "Total number of time steps:                               0"));
    EXPECT_FALSE(has_text(log, "The Following Errors Were Detected"));
}

// A later period whose records are refused or set a flag: the period reader
// leaves the stop flag at 0 and the step that called it ends with 2, an
// execution error with the line of the step reached.
TEST_F(RunEnd, LaterPeriodThatSetsAFlagEndsTheRunAsAnExecutionError)
{
    struct Case {
        const char* name;
        std::string dims;
        std::vector<std::string> period;  // the records of the second period
        std::vector<int> errors;
        std::string time;  // of the step line
    };
    // Step 5 is where the first period reaches its end at 1000 s, so finding this line shows that
    // the first period was completed before the second was refused.
    const std::string at_1000 = "  Step Number    5   Simulation time =  1000.00     (s)";
    // A zero step raises 38 and 91, but a step of 0.5 only has 91 listed. In the last case 1.0e305
    // years, at about 3.16e7 s each, is some 3e312 s, beyond the largest double of about 1.8e308;
    // no error row is expected, only the abort text, the status and the time.
    const Case cases[] = {
        {"zero step", "1  1  4  0.0  1", {"2000.  0.  0  F  0"}, {38, 91}, at_1000},
        {"end before the start", "1  1  4  0.0  1", {"500.  10.  0  F  0"}, {39}, at_1000},
        {"step below the minimum", "1  1  4  0.0  1", {"2000.  0.5  0  F  0"}, {91}, at_1000},
        {"unknown source type", "1  1  4  0.0  1", {"2000.  -1  1  F  0", "PUMP (g/s) (erg/g)"}, {42}, at_1000},
        {"cell sizes anew", "1  1  4  0.0  1", {"2000.  -1  -1  F  1", "XSPA (m)", "CONS", "100."}, {43}, at_1000},
        {"end time beyond a real in years", "1  1  4  0.0  2", {"1.0e305  -1  0  F  0"}, {},
         "   Simulation time = 3.200000E-05 (yr)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunProblem p;
        p.dims = c.dims;
        // The last value of dims selects the time unit, 1 for seconds and 2 for years, so the
        // first period has to be restated in years: 3.2e-5 yr is about 1010 s and 3.2e-6 yr about
        // 101 s, close to the 1000 s and 100 s of the other cases.
        if (c.dims.back() == '2') {
            p.steps = "100  1.5  0  0  0  0  1.0e-9  0";  // DELT_MIN in years
            p.periods = {"3.2e-5  3.2e-6  0  F  0"};
        } else {
            p.periods = {"1000.  100.  0  F  0"};
        }
        // The order is that of the input file: a good period, the refused one with any array
        // records that belong to it, then the end mark, so that the input does not simply run out
        // after the second period.
        p.periods.insert(p.periods.end(), c.period.begin(), c.period.end());
        p.periods.push_back("0.  0.  0  F  0");
        const ProgramRun r = run(p);
        EXPECT_EQ(r.exit_code, 2) << joined(r.screen);
        EXPECT_TRUE(contains_block(r.screen, {"", "", T10 + "*** Job Aborted Due To Execution Errors ***",
                                              T15 + "Please examine Calc_log file and Out_Probdefine file", ""}))
            << joined(r.screen);
        const std::vector<std::string> log = read_file("Calc_log.t");
        EXPECT_TRUE(has_text(log, "*** Job Aborted Due To Execution Errors ***"));
        // The same mistakes in a first period give the input-error text; here it must not appear.
        EXPECT_FALSE(has_text(log, "Input Errors"));
        for (const auto* lines : {&r.screen, &log}) {
            EXPECT_TRUE(has_text(*lines, c.time)) << joined(*lines);
        }
        for (int k : c.errors) {
            EXPECT_TRUE(has_text(r.screen, error_text(k))) << k << "\n" << joined(r.screen);
            EXPECT_TRUE(has_text(log, error_text(k))) << k;
        }
        fs::remove_all("Calc_log.t");
    }
}

// Which result files a run keeps, by the close rules, on runs that end at once.
TEST_F(RunEnd, CloseTableKeepsTheFilesWhoseOutputsHaveAnInterval)
{
    struct Case {
        const char* name;
        RunProblem problem;
        std::set<std::string> kept;
    };
    const std::set<std::string> always = {"Calc_log", "Out_Probdefine"};
    // Adds to a copy of the two files that are kept even with all intervals at 0, so each case
    // lists just what its own setting brings.
    auto with = [&always](std::initializer_list<const char*> extra) {
        std::set<std::string> s = always;
        s.insert(extra.begin(), extra.end());
        return s;
    };

    RunProblem none;
    RunProblem every_five;  // -5: every five steps
    every_five.print[0] = "0  -5  0  0  0";
    RunProblem saturation;
    saturation.print[0] = "0  0  0  100.  1";
    RunProblem flows;
    flows.print[2] = "0  0  100.  0  0  0";
    // This pair differs only in the pressure interval: the change file needs both its own setting
    // and a pressure printout.
    RunProblem pchg_off;  // the pressure change without the pressure printout
    pchg_off.print_w = "0  0  0  1";
    RunProblem pchg_on;
    pchg_on.print_w = "0  0  0  1";
    pchg_on.print[0] = "100.  0  0  0  0";
    RunProblem unconfined;  // the water table whatever the pressure interval
    unconfined.unconfined = {"T  1.01325e6", "5.0e5"};
    unconfined.arrays.insert(unconfined.arrays.end(),
                             {"PREC (m/yr)", "CONS", "0.", "TFLU (C)", "CONS", "10."});
    RunProblem restart;
    restart.print[4] = "0  0  0  0  100.";

    const Case cases[] = {
        {"all intervals 0", none, always},
        {"interval -5", every_five, with({"Out_enthalpy"})},
        {"saturation with its phases", saturation, with({"Out_saturation", "Out_phase"})},
        {"boundary flows, both files", flows, with({"Out_bcflow", "Out_bcflow2"})},
        {"pressure change without pressure", pchg_off, always},
        {"pressure change with pressure", pchg_on, with({"Out_pressure", "Out_pressure_change"})},
        {"unconfined", unconfined, with({"Out_watertable"})},
        {"restart dump", restart, with({"Out_restartdump"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the directory before the run, since remaining_files would otherwise count files
        // left by the previous case. The input file goes too and is written again by run.
        for (const auto& e : fs::directory_iterator(".")) {
            fs::remove_all(e.path());
        }
        RunProblem p = c.problem;
        // The run ends before a step, so which files stay is decided by the intervals and not by
        // how much was printed.
        p.periods = {"0.  0.  0  F  0"};
        const ProgramRun r = run(p);
        ASSERT_EQ(r.exit_code, 0) << joined(r.screen);
        // Compares whole sets, so a file too many fails as well as a missing one.
        EXPECT_EQ(remaining_files(), c.kept);
        // Neither this name nor the input file ends in ".t", so the set above does not cover them
        // and they are checked separately.
        EXPECT_FALSE(fs::exists("Dat.strip"));
        EXPECT_TRUE(fs::exists("problem.dat"));
    }
}

TEST_F(RunEnd, NamedFileOfInitialConditionsIsKept)
{
    // "IC_pressporo" of a first run is the named file of a second.
    RunProblem first;
    first.rock = "1.0e7  2.65  1.0e-10  980.665  F";
    first.periods = {"0.  0.  0  F  0"};
    // Both conditions are needed before the rename, which throws if its source does not exist.
    ASSERT_EQ(run(first).exit_code, 0);
    ASSERT_TRUE(fs::exists("IC_pressporo.t"));
    // The new name lacks the ".t" suffix, so the file is now one the user named and not an output
    // of the second run, which has the same identifier.
    fs::rename("IC_pressporo.t", "start.ic");

    RunProblem second = first;
    second.rock = "1.0e7  2.65  1.0e-10  980.665  T";
    second.ic_file = "start.ic";
    // The end time 0 inherited from the first run lies before this start of 50, yet it is still
    // the end mark and not an end before the start, so status 0 is expected.
    second.dims = "1  1  4  50.0  1";  // a file of initial conditions needs a later start
    const ProgramRun r = run(second);
    EXPECT_EQ(r.exit_code, 0) << joined(r.screen);
    EXPECT_TRUE(fs::exists("start.ic"));
    EXPECT_FALSE(fs::exists("IC_pressporo.t"));
}

}  // namespace
}  // namespace vk::test
