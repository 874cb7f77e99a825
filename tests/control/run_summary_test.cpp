// The run summary in "Calc_log", as text.
#include "control/run_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/controls.h"
#include "model/file_units.h"
#include "model/mesh.h"
#include "model/run.h"
#include "model/variables.h"
#include "tests/input/definition/definition_fixture.h"
#include "tests/support/modules.h"

namespace vk::test {
namespace {

// Every test starts from zeroed run statistics and default controls, sets only the values whose
// lines it wants to see, and compares the text that summary() reads back from the log.
class RunSummary : public TmpDirTest {
protected:
    void SetUp() override
    {
        TmpDirTest::SetUp();
        reset_modules();
        ctl = Controls{};
        // Solver 1 is the starting point. The tests that expect or look for GMRES lines switch to
        // 2 themselves.
        ctl.isolver = 1;
        // These statistics live in a global that outlasts a test, so they are cleared by hand. The
        // zero step count is also what the test of a run stopped before its first step relies on,
        // since it never sets istep.
        vk::Run& r = run;
        r.istep = 0;
        r.nitnr_tot = r.nitnr_max = r.nitgm_tot = r.nitgm_max = 0;
        r.time_init = r.simtime = r.delt_used_max = r.delt_used_min = 0.0;
        r.nreason.fill(0);
        r.nconv.fill(0);
        r.resm_run = r.rese_run = 0.0;
        r.resm_run_step = r.rese_run_step = 0;
        r.nphchg_tot = 0;
    }
    std::vector<std::string> summary()
    {
        // run_summary() writes to a unit that is already open, so the log is opened here. Replace
        // drops any earlier text. The check is an EXPECT because an ASSERT cannot be used in a
        // function that returns a value.
        EXPECT_EQ(fio::open(unit_log, "Calc_log", fio::Status::Replace, fio::Action::Write), 0);
        run_summary();
        // The log is closed before it is read, so that all written text has reached the file.
        fio::close(unit_log);
        return read_file("Calc_log");
    }
};

// Compares the complete report line by line, blank lines and the order of the sections included.
// The inputs are mostly distinct, so that a line fed from the wrong variable shows a wrong number.
TEST_F(RunSummary, WholeBlockOfAnUnconfinedGmresRun)
{
    vk::Run& r = run;
    ctl.isolver = 2;
    ctl.unconfined = true;
    r.istep = 3;
    // The averages in the report follow from these values: 10 iterations over 3 steps give 3.3,
    // and 41 GMRES iterations over 10 Newton-Raphson iterations, one solve in each, give 4.1. The
    // average step is (400 - 100) / 3 = 100 s, so the initial time has to be subtracted first.
    r.nitnr_tot = 10;
    r.nitnr_max = 5;
    r.nitgm_tot = 41;
    r.nitgm_max = 12;
    r.time_init = 100.0;
    r.simtime = 400.0;
    r.delt_used_max = 150.0;
    r.delt_used_min = 50.0;
    // Counter k holds the value k, so each number in the expected text names the counter it came
    // from. Entries 17 and 19 are 0 to show that a reason that never occurred still gets its line.
    // Entry 0 only fills the array, as the counters start at 1.
    const int counts[22] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0, 18, 0, 20, 21};
    for (int k = 1; k <= 21; ++k) {
        r.nreason(k) = counts[k];
    }
    r.nconv(1) = 1;
    r.nconv(2) = 0;
    r.nconv(3) = 2;
    r.resm_run = 1.5e-13;
    r.resm_run_step = 2;
    // A negative maximum shows that the residual is reported with its sign, not as a magnitude.
    r.rese_run = -3.25e-3;
    r.rese_run_step = 3;
    r.nphchg_tot = 7;
    // Five cells in the model with phases 1, 2, 2, 5 and an uncounted 0.
    mesh.nnodelist = 5;
    // A failed allocation ends the test here, before the loop below writes into the arrays.
    ASSERT_EQ(mesh.nodelist.allocate(5), 0);
    ASSERT_EQ(variables.ind.allocate(5), 0);
    const int phase[5] = {1, 2, 2, 5, 0};
    for (int n = 1; n <= 5; ++n) {
        // List position and cell number are the same here. The model arrays count from 1 and the
        // plain array from 0, hence the n - 1 in the next line.
        mesh.nodelist(n) = n;
        variables.ind(n) = phase[n - 1];
    }

    // The reasons are not listed in the order of their counters: the step length section runs 2,
    // 3, 1, 4, 7, 8, 9, 5, 6, 10. The phase counts add up to 4 for five cells because the cell
    // with phase 0 falls in no class. Counter 20 appears twice, as a reason for a cut and as the
    // number of low pressures in the last line. The blank after "End of Simulation:" is part of
    // the text and must stay.
    const std::vector<std::string> want = {
        "",
        "          --- Summary data for completed simulation ---",
        "",
        "          Total number of time steps:                               3",
        "          Total number of Newton-Raphson iterations:               10",
        "          Initial Time:                                   100.0000     (s)",
        "          Ending Time:                                    400.0000     (s)",
        "          Avg Time Step Length:                           100.0000     (s)",
        "          Maximum Time Step:                              150.0000     (s)",
        "          Minimum Time Step:                              50.00000     (s)",
        "          Maximum number of Newton-Raphson iterations for a time step:   5",
        "          Average number of Newton-Raphson iterations per time step:   3.3",
        "          Maximum number of GMRES iterations for a solve:               12",
        "          Average number of GMRES iterations per solve:                4.1",
        "",
        "          Factors Controlling Time Step Length:",
        "                2 - (P) Maximum pressure change",
        "                3 - (H) Maximum enthalpy change",
        "                1 - (W) Maximum water saturation change",
        "                4 - (M) Maximum time step increase",
        "                7 - (D) Time to read new input data",
        "                8 - (O) Time to write output data",
        "                9 - (R) Reset to value before reading new data",
        "                5 - (R) Reset to value before writing output data",
        "                6 - (I) Value for initial time step",
        "               10 - (M) Maximum time step allowed",
        "",
        "          Reasons for Cutting the Time Step Length:",
        "               12 - (P) Pressure change exceeded maximum allowed",
        "               13 - (H) Enthalpy change exceeded maximum allowed",
        "               11 - (W) Saturation change exceeded maximum allowed",
        "               14 - (C) Excessive multiple nodes changed phase in a N-R iteration",
        "               15 - (C) Excessive multiple nodes changed phase in a time step",
        "               16 - (I) Maximum N-R iterations reached without convergence",
        "                0 - (N) Newton-Raphson iterations stalled out",
        "               18 - (T) Pressure or enthalpy exceeded limits of enthalpy tables",
        "               20 - (T) Pressure below limits of enthalpy tables",
        "                0 - (L) Pressure exceeded lithostatic limit",
        "               21 - (G) GMRES solver failed to converge",
        "",
        "          Convergence Criteria Satisfied:",
        "                1 - (R) Mass and energy residuals (input)",
        "                0 - (C) Absolute changes in pressure and enthalpy (hard coded)",
        "                2 - (%) Percent changes in pressure and enthalpy from previous step (input)",
        "                  Maximum residual for Mass:    1.50E-13; at Time Step    2",
        "                  Maximum residual for Energy: -3.25E-03; at Time Step    3",
        "",
        "          Distribution of Phases at End of Simulation: ",
        "            Number of Compressed Water Nodes ....    1",
        "            Number of 2-phase Water/Steam Nodes .    2",
        "            Number of Superheated Steam Nodes ...    0",
        "            Number of Supercritical Fluid Nodes .    0",
        "            Number of Air-Water Nodes ...........    1",
        "",
        "          Number of nodes changing phase during simulation:       7",
        "               (to/from 2-phase or air-water phases only)",
        "          Number of values of pressure less than 0.5 atm:        20",
    };
    const std::vector<std::string> got = summary();
    EXPECT_EQ(got, want) << joined(got);
}

// With no steps and no iterations the averages would divide by zero, so their lines have to be
// missing, while the maxima are still printed as 0. The line on low pressures is absent as well in
// this run, which has none.
TEST_F(RunSummary, RunStoppedBeforeItsFirstStepOmitsTheAverages)
{
    // With the GMRES solver chosen, both average lines would be due, so their absence comes from
    // the zero counts and not from the solver.
    ctl.isolver = 2;
    const std::vector<std::string> got = summary();
    for (const std::string& l : got) {
        EXPECT_EQ(l.find("Avg Time Step Length"), std::string::npos);
        EXPECT_EQ(l.find("Average number"), std::string::npos) << l;
        EXPECT_EQ(l.find("pressure less than 0.5 atm"), std::string::npos);
    }
    // In the full report the average of the Newton-Raphson iterations stands between these two
    // lines. Here they follow each other directly.
    EXPECT_TRUE(contains_block(got, {"          Maximum number of Newton-Raphson iterations for a time step:   0",
                                     "          Maximum number of GMRES iterations for a solve:                0"}))
        << joined(got);
    // No cells are set up, yet the distribution of phases is still written, with a count of 0.
    EXPECT_TRUE(contains_block(got, {"            Number of Compressed Water Nodes ....    0"}));
}

TEST_F(RunSummary, TimesOfARunInYears)
{
    // Time unit 2 reports in years of 31557600 s. The run keeps its times in seconds, so every
    // value set below is a multiple of that number and must come out divided by it.
    ctl.itunit = 2;
    run.istep = 4;
    run.nitnr_tot = 8;
    run.time_init = 0.0;
    run.simtime = 31557600.0 * 10.0;
    run.delt_used_max = 31557600.0 * 4.0;
    run.delt_used_min = 31557600.0 * 0.5;
    const std::vector<std::string> got = summary();
    // The average is 10 years over 4 steps, 2.5. Values keep seven significant digits, so 0.5
    // needs seven decimals and its text starts one column further left than the others.
    EXPECT_TRUE(contains_block(got, {"          Initial Time:                                   0.000000     (yr)",
                                     "          Ending Time:                                    10.00000     (yr)",
                                     "          Avg Time Step Length:                           2.500000     (yr)",
                                     "          Maximum Time Step:                              4.000000     (yr)",
                                     "          Minimum Time Step:                             0.5000000     (yr)"}))
        << joined(got);
}

}  // namespace
}  // namespace vk::test
