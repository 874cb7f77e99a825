// The job-end lines of each stop flag, as text, with the files of a run open.
#include "control/end_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/controls.h"
#include "model/file_units.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "tests/input/definition/definition_fixture.h"
#include "tests/support/capture.h"

namespace vk::test {
namespace {

const std::string T10(10, ' ');
const std::string T15(15, ' ');

// Each test starts with five units open on real files, because job_end works on the files of a
// run: the tests read back what it wrote there and check which files it left. The controls, print
// controls, run state and error flags are globals shared by all tests.
class JobEnd : public TmpDirTest {
protected:
    void SetUp() override
    {
        TmpDirTest::SetUp();
        // Controls, print intervals and error flags are set back first, so that a case sees only
        // the values it sets itself.
        ctl = Controls{};
        prt.reset();
        clear_errflags();
        ctl.suffix = ".t";
        // Status Replace gives empty files, which the normal-end test relies on when it compares
        // whole files.
        for (int u : {unit_log, unit_echo, unit_pressure, unit_enthalpy, unit_strip}) {
            ASSERT_EQ(fio::open(u, name(u), fio::Status::Replace, fio::Action::Write), 0);
        }
    }
    void TearDown() override
    {
        // The tests raise flags 38 and 190 in global state; left set, they would reach whatever
        // test runs next in the process.
        clear_errflags();
        TmpDirTest::TearDown();
    }
    static std::string name(int u)
    {
        switch (u) {
        case unit_log: return "Calc_log.t";
        case unit_echo: return "Out_Probdefine.t";
        case unit_pressure: return "Out_pressure.t";
        case unit_enthalpy: return "Out_enthalpy.t";
        default: return "Dat.strip";
        }
    }
    // Runs job_end; returns what it wrote on the terminal as lines.
    std::vector<std::string> job_end_screen(int istop)
    {
        const std::string s = terminal_output([istop] { job_end(istop); });
        std::vector<std::string> lines;
        std::size_t a = 0;
        // Splits at newlines without a last empty entry for a closing newline: "\n\nx\n" gives "",
        // "", "x", and empty output gives no lines at all.
        while (a < s.size()) {
            const std::size_t b = s.find('\n', a);
            // Without a final newline b is npos; the count b - a is then huge and substr stops at
            // the end of the text.
            lines.push_back(s.substr(a, b - a));
            a = b == std::string::npos ? s.size() : b + 1;
        }
        return lines;
    }
};

TEST_F(JobEnd, InputErrorsAbortWithTheErrorList)
{
    run.errflag(38) = true;
    const std::vector<std::string> screen = job_end_screen(1);
    ASSERT_GE(screen.size(), 5u);
    EXPECT_EQ(screen[0], "");
    EXPECT_EQ(screen[1], "");
    EXPECT_EQ(screen[2], T10 + "*** Job Aborted Due To Input Errors ***");
    EXPECT_EQ(screen[3], T15 + "Please examine Calc_log file and Out_Probdefine file");
    EXPECT_EQ(screen[4], "");
    EXPECT_NE(screen[5].find("38 - SINK - Time step of zero specified"), std::string::npos) << screen[5];
    const std::vector<std::string> log = read_file("Calc_log.t");
    // The log has its own wording: "Due to" with a small t, and it points only to Out_Probdefine,
    // while the terminal names both files.
    EXPECT_TRUE(contains_block(log, {"", "", T10 + "*** Job Aborted Due to Input Errors ***",
                                     T15 + "Please examine Out_Probdefine file", ""}))
        << joined(log);
    EXPECT_TRUE(contains_block(log, {"", "", std::string(40, ' ') + "**** The Following Errors Were Detected ****"}))
        << joined(log);
}

TEST_F(JobEnd, ExecutionErrorsGiveTheStepAndTimeOfTheStop)
{
    struct Case {
        int itunit;
        std::string step_line;
    };
    // The same 3.5e7 s in both units: 3.5e7 / 3.15576e7 s per year = 1.10908 yr for itunit 2,
    // plain seconds for itunit 1.
    const Case cases[] = {
        {2, "  Step Number   17   Simulation time =  1.10908     (yr)"},
        {1, "  Step Number   17   Simulation time = 3.500000E+07 (s)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itunit);
        ctl.itunit = c.itunit;
        run.istep = 17;
        run.simtime = 3.5e7;
        run.errflag(190) = true;
        // The files are started anew for each case, so the log read below holds only this case's
        // lines.
        for (int u : {unit_log, unit_echo, unit_pressure, unit_enthalpy, unit_strip}) {
            fio::close(u);
            ASSERT_EQ(fio::open(u, name(u), fio::Status::Replace, fio::Action::Write), 0);
        }
        const std::vector<std::string> screen = job_end_screen(2);
        ASSERT_GE(screen.size(), 6u);
        EXPECT_EQ(screen[2], T10 + "*** Job Aborted Due To Execution Errors ***");
        EXPECT_EQ(screen[3], T15 + "Please examine Calc_log file and Out_Probdefine file");
        EXPECT_EQ(screen[5], c.step_line);
        EXPECT_NE(screen[6].find("190 -"), std::string::npos) << screen[6];
        const std::vector<std::string> log = read_file("Calc_log.t");
        EXPECT_TRUE(contains_block(log, {"", "", T10 + "*** Job Aborted Due To Execution Errors ***",
                                         T15 + "Please examine Out_Probdefine file", "", c.step_line}))
            << joined(log);
    }
}

TEST_F(JobEnd, NormalEndWritesTheCompletionLinesToEveryOpenResultFile)
{
    ctl.itunit = 1;
    // A nonzero interval 1 keeps the pressure file, which is read back below.
    prt.prtint(1) = 100.0;
    run.istep = 1234;
    run.simtime = 3.15576e10;
    const std::vector<std::string> screen = job_end_screen(99);
    EXPECT_EQ(screen, std::vector<std::string>{}) << joined(screen);
    // Compared exactly: the space after the closing asterisks counts, the time is rounded to four
    // decimals (3.15576e10 to 3.1558E+10) and the step index is right-aligned in eight columns.
    const std::vector<std::string> lines = {
        "", "", std::string(40, ' ') + "***** Simulation Completed ***** ",
        T15 + "Last time value calculated ..........................................." + " 3.1558E+10  (s)",
        T15 + "Last time step index ................................................." + "    1234"};
    // Equality with the whole file, not a search for a block: the completion lines must come once
    // and with nothing around them.
    for (const char* f : {"Calc_log.t", "Out_Probdefine.t", "Out_pressure.t"}) {
        EXPECT_EQ(read_file(f), lines) << f;
    }
    // Interval 2 is 0: that file goes.
    EXPECT_FALSE(fio::exists("Out_enthalpy.t"));
    // SetUp created this file, so its absence shows that job_end removed it.
    EXPECT_FALSE(fio::exists("Dat.strip"));
}

// Of the flags tried, 99, the normal end, becomes 0; the failures keep their own number as the
// status.
TEST_F(JobEnd, ExitStatusTellsAFailedRunFromAFinishedOne)
{
    EXPECT_EQ(exit_status(99), 0);
    EXPECT_EQ(exit_status(1), 1);
    EXPECT_EQ(exit_status(2), 2);
    EXPECT_EQ(exit_status(6), 6);
}

}  // namespace
}  // namespace vk::test
