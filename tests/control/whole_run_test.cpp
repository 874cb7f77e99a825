// Whole runs: the seepage face of a column whose water table rises to the
// ground and falls back, step by step in process; and the run summary of a
// run with cuts of several kinds against its own step log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/time_step_vk.h"
#include "model/bc.h"
#include "model/mesh.h"
#include "tests/input/definition/program_runner.h"
#include "tests/support/run_in_process.h"

namespace vk::test {
namespace {

class WholeRun : public InProcessRun {
protected:
    // Runs the steps to the end; calls `after_step` after each one.
    template <class F>
    int run_steps(F&& after_step)
    {
        testing::internal::CaptureStdout();
        while (run.istop == 0) {
            time_step_vk(run.istop);
            after_step();
        }
        fio::flush();
        steps_screen_ = testing::internal::GetCapturedStdout();
        return run.istop;
    }
    std::string steps_screen_;
};

// An unconfined column of six 5 m cells over a cell that holds the initial
// water table 7 m down; rain for 10 years raises it to the ground, then it
// drains again.
RunProblem draining_column()
{
    RunProblem p;
    p.dims = "1  1  7  0.0  2";
    p.steps = "400  1.5  5.0e5  0  0  0  1.0e-8  0";
    p.relperm = "1  0.2  0.0";
    p.codes = {"TOP", "-51", "1", "1", "1", "1", "1", "-1"};
    p.unconfined = {"T  1.01325e6", "9.0e5"};
    p.arrays = {"XSPA (m)", "CONS", "10.", "YSPA (m)", "CONS", "10.", "ZSPA (m)", "CONS", "5.",
                "PORO (-)", "CONS", "0.25", "XPER (m^2)", "CONS", "1.0e-14", "YPER (m^2)", "CONS", "1.0e-14",
                "ZPER (m^2)", "CONS", "1.0e-14", "THER (W/m-K)", "CONS", "1.8", "PRES (bar)", "CALC", "1  0.3",
                "TEMP (C)", "CONS", "10.", "COND (W/m^2)", "CONS", "0.", "PREC (m/yr)", "CONS", "2.0",
                "TFLU (C)", "CONS", "10."};
    p.periods = {"10.  0.01  0  F  0", "30.  -1  -1  F  1", "PREC (m/yr)", "CONS", "0.", "0.  0.  0  F  0"};
    return p;
}

TEST_F(WholeRun, SeepageFaceSwitchesOnAsTheWaterTableRisesAndOffAsItFalls)
{
    ASSERT_EQ(start(draining_column()), 0) << screen();
    const int c = 1 + mesh.nx * (mesh.nz - 1);
    ASSERT_FALSE(bc.seeping(c, 1));
    std::vector<std::pair<double, bool>> switches;  // time (yr) and new state
    bool state = false;
    const int end = run_steps([&] {
        if (bc.seeping(c, 1) != state) {
            state = bc.seeping(c, 1);
            switches.emplace_back(run.simtime / 31557600.0, state);
        }
    });
    EXPECT_EQ(end, 99) << steps_screen_;
    std::string trace;
    for (const auto& [t, s] : switches) {
        trace += std::to_string(t) + (s ? " on\n" : " off\n");
    }
    // On once while it rains, off once after the rain has stopped.
    ASSERT_EQ(switches.size(), 2u) << trace;
    EXPECT_TRUE(switches[0].second);
    EXPECT_LT(switches[0].first, 10.0) << trace;
    EXPECT_FALSE(switches[1].second);
    EXPECT_GT(switches[1].first, 10.0) << trace;
}

// The 3-D boiling example with at most three Newton-Raphson iterations a try
// and the verbose log: its steps are cut for saturation changes, for phase
// changes and for the iteration limit.
std::vector<std::string> boiling_block_with_cuts()
{
    std::vector<std::string> l = read_file(std::string(VK_SOURCE_DIR) + "/examples/boiling3d/boiling3d.dat");
    for (std::size_t i = 0; i + 1 < l.size(); ++i) {
        if (l[i].rfind("# MAXITNR", 0) == 0) {
            l[i + 1] = "3  0  0  0  0  0";
        } else if (l[i].rfind("# IPRTWIDTH", 0) == 0) {
            l[i + 1] = "0  1  0  0";
        }
    }
    return l;
}

int count_lines(const std::vector<std::string>& lines, const std::string& text)
{
    int n = 0;
    for (const std::string& l : lines) {
        n += l.find(text) != std::string::npos ? 1 : 0;
    }
    return n;
}

// The count at the head of the summary line that ends with `text`.
int summary_count(const std::vector<std::string>& lines, const std::string& text)
{
    for (const std::string& l : lines) {
        if (l.size() > 17 && l.substr(17) == text) {
            return std::stoi(l.substr(0, 17));
        }
    }
    ADD_FAILURE() << "no summary line " << text;
    return -1;
}

class SummaryOfARun : public TmpDirTest {};

TEST_F(SummaryOfARun, CountsMatchTheStepLog)
{
    write_file("boil.dat", boiling_block_with_cuts());
    const ProgramRun r = run_program({"boil.dat", "t"});
    ASSERT_EQ(r.exit_code, 0) << joined(r.screen);
    const std::vector<std::string> log = read_file("Calc_log.t");

    // The reason for the length of every step, as the step wrote it.
    const std::pair<const char*, const char*> reasons[] = {
        {" - (P) Maximum pressure change", "Time step set for maximum Pressure change"},
        {" - (H) Maximum enthalpy change", "Time step set for maximum Enthalpy change"},
        {" - (W) Maximum water saturation change", "Time step set for maximum Water Saturation change"},
        {" - (M) Maximum time step increase", "Time step set by factor for maximum time step increase"},
        {" - (D) Time to read new input data", "Time step set to time for reading new input data"},
        {" - (O) Time to write output data", "Time step set to time for writing output data"},
        {" - (R) Reset to value before reading new data", "Time step reset to value before reading new data"},
        {" - (R) Reset to value before writing output data", "Time step reset to value before writing output"},
        {" - (I) Value for initial time step", "Time step set to input value for initial step"},
        {" - (M) Maximum time step allowed", "Time step set to maximum allowed value"},
    };
    int steps = 0;
    for (const auto& [summary, text] : reasons) {
        const int n = count_lines(log, "        " + std::string(text));
        EXPECT_EQ(summary_count(log, summary), n) << summary;
        steps += n;
    }
    const int not_adjusted = count_lines(log, "        Time step not adjusted");
    EXPECT_EQ(steps + not_adjusted, count_lines(log, "--- Begin Time Step No."));

    // Every cut, and those whose cause writes a line of its own.
    const int iter = count_lines(log, "*** MAXIMUM NUMBER of NEWTON-RAPHSON ITERATIONS REACHED WITHOUT CONVERGENCE ***");
    const int phase_iter = count_lines(log, " Nodes Changed Phase during one N-R iteration; EXCEEDS MAXIMUM ALLOWED");
    const int phase_step = count_lines(log, " Nodes Changed Phase over one time step; EXCEEDS MAXIMUM ALLOWED");
    EXPECT_EQ(summary_count(log, " - (I) Maximum N-R iterations reached without convergence"), iter);
    EXPECT_EQ(summary_count(log, " - (C) Excessive multiple nodes changed phase in a N-R iteration"), phase_iter);
    EXPECT_EQ(summary_count(log, " - (C) Excessive multiple nodes changed phase in a time step"), phase_step);
    int cuts = 0;
    for (const char* c : {" - (P) Pressure change exceeded maximum allowed", " - (H) Enthalpy change exceeded maximum allowed",
                          " - (W) Saturation change exceeded maximum allowed",
                          " - (C) Excessive multiple nodes changed phase in a N-R iteration",
                          " - (C) Excessive multiple nodes changed phase in a time step",
                          " - (I) Maximum N-R iterations reached without convergence",
                          " - (T) Pressure or enthalpy exceeded limits of enthalpy tables",
                          " - (G) GMRES solver failed to converge"}) {
        cuts += summary_count(log, c);
    }
    EXPECT_EQ(cuts, count_lines(log, "TIME STEP CUT,  new step length: "));
    // Cuts of several kinds took place.
    EXPECT_GT(iter, 0);
    EXPECT_GT(phase_iter, 0);
    EXPECT_GT(summary_count(log, " - (W) Saturation change exceeded maximum allowed"), 0);

    // Convergence criteria and iterations.
    EXPECT_EQ(summary_count(log, " - (R) Mass and energy residuals (input)"),
              count_lines(log, "Convergence: criterion met- Residuals"));
    EXPECT_EQ(summary_count(log, " - (C) Absolute changes in pressure and enthalpy (hard coded)"),
              count_lines(log, "Convergence: criterion met- AbsChgP&H"));
    EXPECT_EQ(summary_count(log, " - (%) Percent changes in pressure and enthalpy from previous step (input)"),
              count_lines(log, "Convergence: criterion met- %Chg P&H"));
    const int iterations = count_lines(log, "          Newton-Raphson Iteration");
    EXPECT_TRUE(contains_block(log, {"          Total number of Newton-Raphson iterations:     " +
                                     fio::format("(I12)", {iterations})}))
        << iterations;
}

}  // namespace
}  // namespace vk::test
