// The convergence criteria of an iteration at their bounds.
#include <gtest/gtest.h>

#include <limits>

#include "control/convergence_criterion.h"
#include "model/controls.h"
#include "model/run.h"

namespace vk::test {
namespace {

// Feeds rows of iteration outcomes through convergence_criterion and checks which criterion it
// reports: 1 for R, 2 for C, 3 for % and 0 for none. The iteration number, phase-change count,
// largest residuals, tolerances and unconfined flag reach it through the shared run and ctl, the
// changes of the iteration through an IterationChanges. Each row sets its inputs anew, and the
// shared ones are reset at the end.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct Case {
    const char* what;
    int itnr, nphchg_step;
    double resm, rese, dp, dp_pct, dh, dh_pct;
    bool unconfined;
    int want;
};

TEST(ConvergenceCriterion, FirstCriterionMetInOrderWithBoundsIncluded)
{
    ctl.tol_resm = 1e-12;
    ctl.tol_rese = 0.01;
    ctl.tol_dp = 0.1;
    ctl.tol_dh = 0.1;
    // The residual bounds of % are 100 times the tolerances: 100 * 1e-12 = 1e-10 passes and
    // 1.01e-10 does not. Those of C are fixed: an enthalpy change of 100.0 passes and 100.5 does
    // not. Magnitudes count, hence the negative entries.
    const Case cases[] = {
        {"R at the tolerances, first iteration", 1, 0, -1e-12, 0.01, 5e5, 5.0, 1e8, 9.0, false, 1},
        {"R misses by the energy residual", 1, 0, 0.0, 0.0100001, 0.0, 0.0, 0.0, 0.0, false, 0},
        {"C at its fixed bounds from iteration 5", 5, 0, 1.0, 1.0, -1.0, 1e-5, 100.0, 1e-5, false, 2},
        {"C not before iteration 5", 4, 0, 1.0, 1.0, 1.0, 1e-5, 100.0, 1e-5, false, 0},
        {"C misses by the enthalpy change", 6, 0, 1.0, 1.0, 1.0, 0.0, 100.5, 0.0, false, 0},
        {"% after a phase change, relaxed residuals", 4, 1, 1e-10, -1.0, 50.0, -0.1, 1e4, 0.1, false, 3},
        {"% needs a phase change in the step", 4, 0, 1e-10, 1.0, 50.0, 0.1, 1e4, 0.1, false, 0},
        {"% not before iteration 4", 3, 1, 1e-10, 1.0, 50.0, 0.1, 1e4, 0.1, false, 0},
        {"% misses by the relaxed mass residual", 4, 1, 1.01e-10, 1.0, 50.0, 0.1, 1e4, 0.1, false, 0},
        {"% misses by the percent pressure change", 4, 1, 1e-10, 1.0, 0.0, 0.11, 0.0, 0.1, false, 0},
        {"% unconfined: the absolute pressure change", 4, 1, 1e-10, 1.0, 0.1, 50.0, 1e4, 0.1, true, 3},
        {"% unconfined misses by it", 4, 1, 1e-10, 1.0, 0.2, 0.0, 1e4, 0.1, true, 0},
        {"NaN residuals fail R and %", 4, 1, nan, nan, 0.0, 0.0, 0.0, 0.0, false, 0},
        {"C looks at the changes alone", 5, 1, nan, nan, 0.0, 0.0, 0.0, 0.0, false, 2},
        {"NaN changes meet nothing", 9, 1, 1.0, 1.0, nan, nan, nan, nan, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run.itnr = c.itnr;
        run.nphchg_step = c.nphchg_step;
        run.resm_max = c.resm;
        run.rese_max = c.rese;
        ctl.unconfined = c.unconfined;
        IterationChanges it;
        it.dp = c.dp;
        it.dp_pct = c.dp_pct;
        it.dh = c.dh;
        it.dh_pct = c.dh_pct;
        EXPECT_EQ(convergence_criterion(it), c.want);
    }
    // A failed EXPECT_EQ does not leave the loop, so this reset is reached whatever the rows give.
    run.itnr = run.nphchg_step = 0;
    run.resm_max = run.rese_max = 0.0;
    ctl.unconfined = false;
    ctl.tol_resm = ctl.tol_rese = ctl.tol_dp = ctl.tol_dh = 0.0;
}

}  // namespace
}  // namespace vk::test
