// Whole runs of a small heated slice from its input deck on every solver
// path: the slice solver, and the whole-grid solver with ILUT and with ILU(k)
// at levels 0 to 2. Each gets through the set-up and the period and ends at
// the state the others reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "control/time_step_vk.h"
#include "model/ilupc.h"
#include "model/mesh.h"
#include "model/run.h"
#include "model/variables.h"
#include "platform/fio.h"
#include "tests/support/capture.h"
#include "tests/support/run_in_process.h"

namespace vk::test {
namespace {

class SolverPaths : public InProcessRun {};

TEST_F(SolverPaths, EveryPathRunsTheSliceToTheSameState)
{
    const struct {
        const char* what;
        const char* solver;
        const char* controls;  // GM_NSAVE GM_TOL GM_MAXIT ILU_TYPE LFIL DROPTOL
    } paths[] = {
        {"slice", "1", "0  0  0"},
        {"ILUT", "2", "0  0  0  1  5  0"},
        {"ILU(0)", "2", "0  0  0  2  0  0"},
        {"ILU(1)", "2", "0  0  0  2  1  0"},
        {"ILU(2)", "2", "0  0  0  2  2  0"},
    };
    std::vector<double> dp0, dh0;
    double dp_big = 0.0, dh_big = 0.0;
    double end_time = 0.0;
    for (const auto& path : paths) {
        SCOPED_TRACE(path.what);
        // Three columns under a constant-state row, heated from below, more
        // on one side, over a century.
        RunProblem pr;
        pr.dims = "3  1  4  0.0  1";
        pr.codes = {"TOP", "-1  -1  -1", "1  1  1", "1  1  1", "1  1  1"};
        pr.arrays[pr.arrays.size() - 2] = "CALC";
        pr.arrays.back() = "1  2000.  100.";  // basal heat flux (mW/m^2) across the slice
        pr.periods = {"3.0e9  1.0e7  0  F  0", "0.  0.  0  F  0"};
        pr.solver = path.solver;
        pr.solver_controls = path.controls;
        ASSERT_EQ(start(pr), 0) << screen();
        std::vector<double> p_start, h_start;
        for (int n = 1; n <= mesh.nxyz; ++n) {
            p_start.push_back(variables.p(n));
            h_start.push_back(variables.h(n));
        }
        const bool whole_grid = path.solver[0] == '2';
        EXPECT_EQ(ilupc.alu.allocated(), whole_grid);
        int istop = 0;
        const std::string steps = terminal_output([&] {
            for (int step = 1; step <= 200 && istop == 0; ++step) {
                time_step_vk(istop);
            }
        });
        ASSERT_EQ(istop, 99) << "the run ends with its period\n" << steps;
        EXPECT_EQ(run.nitgm_tot > 0, whole_grid);
        // The changes over the period, compared against the largest change.
        std::vector<double> dp, dh;
        for (int n = 1; n <= mesh.nxyz; ++n) {
            dp.push_back(variables.p(n) - p_start[n - 1]);
            dh.push_back(variables.h(n) - h_start[n - 1]);
        }
        fio::close_all();
        if (dp0.empty()) {
            dp0 = dp;
            dh0 = dh;
            end_time = run.simtime;
            for (std::size_t n = 0; n < dp.size(); ++n) {
                dp_big = std::max(dp_big, std::abs(dp[n]));
                dh_big = std::max(dh_big, std::abs(dh[n]));
            }
            continue;
        }
        EXPECT_DOUBLE_EQ(run.simtime, end_time);
        for (std::size_t n = 0; n < dp.size(); ++n) {
            EXPECT_NEAR(dp[n], dp0[n], 1e-6 * dp_big) << "cell " << n + 1;
            EXPECT_NEAR(dh[n], dh0[n], 1e-6 * dh_big) << "cell " << n + 1;
        }
    }
}

}  // namespace
}  // namespace vk::test
