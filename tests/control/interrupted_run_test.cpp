// Whole runs of the built program in a child process, ended from outside:
// by a stop signal in the middle of the run or at the terminal prompt, and
// by a file-size limit.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_program.h"
#include "tests/support/run_problem.h"
#include "tests/support/text_lines.h"
#include "tests/support/tmpdir.h"

namespace vk::test {
namespace {

class InterruptedRun : public TmpDirTest {
protected:
    // The default column for a million steps of 100 s that never grow, the
    // pressure printed every 10 steps: a run that goes on until it is stopped.
    static RunProblem endless()
    {
        RunProblem p;
        p.steps = "1000000  1.05  0  0  0  0  1.0  0";
        p.print[0] = "-10  0  0  0  0";
        p.periods = {"1.0e12  100.  0  F  0", "0.  0.  0  F  0"};
        return p;
    }
    static void write_run(const RunProblem& p)
    {
        write_file("problem.dat", p.lines());
        write_file("answers.txt", {"problem.dat", "t"});
    }
    static int count(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
            ++n;
        }
        return n;
    }
};

TEST_F(InterruptedRun, StopSignalEndsTheRunAtASafePointWithItsFilesClosed)
{
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        for (const auto& e : std::filesystem::directory_iterator(".")) {
            std::filesystem::remove(e.path());
        }
        write_run(endless());
        ChildProgram run;
        run.start("answers.txt");
        // Some steps are on disk: each step's printouts and log are written out.
        ASSERT_TRUE(run.wait_until([] { return count(file_text("Calc_log.t"), "Time Step Length") >= 20; }, 60.0))
            << run.screen();
        run.send(sig);
        ASSERT_TRUE(run.wait(60.0));
        EXPECT_EQ(run.term_signal(), 0);
        EXPECT_EQ(run.exit_code(), 128 + sig);

        const std::string text = "run interrupted by signal " + std::to_string(sig) + "\n";
        const std::string screen = run.screen();
        EXPECT_NE(screen.find("\n\n" + text), std::string::npos) << screen.substr(screen.size() - 300);
        const std::string log = file_text("Calc_log.t");
        ASSERT_GT(log.size(), text.size());
        // Whole lines to the end, the last one the message.
        EXPECT_EQ(log.substr(log.size() - text.size() - 1), "\n" + text);
        EXPECT_FALSE(std::filesystem::exists("Dat.strip"));
        EXPECT_NE(file_text("Out_Probdefine.t").find("--- Printing Controls ---"), std::string::npos);
        const std::string pressure = file_text("Out_pressure.t");
        EXPECT_GE(count(pressure, "Pressure"), 2) << pressure.substr(0, 500);
        EXPECT_EQ(pressure.back(), '\n');
        // The files of outputs that are off are deleted, as at any end.
        EXPECT_FALSE(std::filesystem::exists("Out_enthalpy.t"));
        EXPECT_FALSE(std::filesystem::exists("Out_restartdump.t"));
    }
}

// A column of 140,000 cells of 1 cm: its hydrostatic pressures and its
// enthalpies by the equation of state take seconds. A stop signal ends the
// reading there, not once the problem is read.
TEST_F(InterruptedRun, StopSignalEndsALongInitialisationWithinItsLoops)
{
    RunProblem p = endless();
    p.dims = "1  1  140000  0.0  1";
    p.codes = {"TOP", "-1"};
    p.codes.insert(p.codes.end(), 139999, "1");
    p.arrays[8] = "0.01";  // ZSPA (m)
    write_run(p);
    ChildProgram run;
    run.start("answers.txt");
    ASSERT_TRUE(run.wait_until([] { return std::filesystem::exists("Dat.strip"); }, 60.0));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    run.send(SIGTERM);
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_TRUE(run.wait(120.0));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    EXPECT_EQ(run.exit_code(), 143);
    EXPECT_LT(took, 2.0);
    const std::string log = file_text("Calc_log.t");
    EXPECT_EQ(log.find("Time Step Length"), std::string::npos);
    EXPECT_NE(log.find("\nrun interrupted by signal 15\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("Dat.strip"));
    EXPECT_FALSE(std::filesystem::exists("Out_enthalpy.t"));
}

TEST_F(InterruptedRun, StopSignalEndsARunWaitingAtThePrompt)
{
    ChildProgram run;
    run.start("");  // standard input that never answers
    ASSERT_TRUE(run.wait_until(
        [&] { return run.screen().find("Enter name of input data file") != std::string::npos; }, 30.0));
    run.send(SIGINT);
    ASSERT_TRUE(run.wait(30.0));
    EXPECT_EQ(run.term_signal(), 0);
    EXPECT_EQ(run.exit_code(), 130);
    EXPECT_EQ(run.screen(), " Enter name of input data file\n\nrun interrupted by signal 2\n");
    EXPECT_FALSE(std::filesystem::exists("Dat.strip"));
}

// Under a file-size limit the write that passes it fails with its message,
// rather than the kernel killing the run with its files empty.
TEST_F(InterruptedRun, FileSizeLimitIsAWriteErrorWithItsMessage)
{
    write_run(endless());
    ChildProgram run;
    run.start("answers.txt", {RLIM_INFINITY, 200000});
    ASSERT_TRUE(run.wait(60.0));
    EXPECT_EQ(run.term_signal(), 0);
    EXPECT_EQ(run.exit_code(), 2);
    const std::string screen = run.screen();
    EXPECT_NE(screen.find("Error writing file "), std::string::npos) << screen.substr(screen.size() - 300);
    EXPECT_NE(screen.find("File too large"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("Dat.strip"));
    EXPECT_NE(file_text("Out_Probdefine.t").find("--- Printing Controls ---"), std::string::npos);
}

}  // namespace
}  // namespace vk::test
