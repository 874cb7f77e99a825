/*
 * Judges one Newton-Raphson iteration from the largest residuals left in run by calc_residuals and
 * from the changes passed in. The tests run in a fixed order, so the residuals decide before the
 * changes do.
 */
#include "control/convergence_criterion.h"

#include <cmath>

#include "model/controls.h"
#include "model/run.h"

namespace vk {

namespace {

constexpr double conv_dp = 1.0;    // dyne/cm^2, fixed
constexpr double conv_dh = 100.0;  // erg/g, fixed
constexpr int conv_abs_itnr = 5;
constexpr int conv_pct_itnr = 4;
constexpr double conv_pct_resid = 100.0;  // residual tolerances relaxed by this factor

}  // namespace

int convergence_criterion(const IterationChanges& c)
{
    // The maxima keep their signs, so without the magnitude a residual of -3 would pass a
    // tolerance of 1.
    const double rm = std::abs(run.resm_max), re = std::abs(run.rese_max);
    if (rm <= ctl.tol_resm && re <= ctl.tol_rese) {
        return 1;
    }
    if (run.itnr >= conv_abs_itnr && std::abs(c.dp) <= conv_dp && std::abs(c.dh) <= conv_dh) {
        return 2;
    }
    const double dp = ctl.unconfined ? std::abs(c.dp) : std::abs(c.dp_pct);
    if (run.itnr >= conv_pct_itnr && run.nphchg_step > 0 && dp <= ctl.tol_dp && std::abs(c.dh_pct) <= ctl.tol_dh &&
        rm <= conv_pct_resid * ctl.tol_resm && re <= conv_pct_resid * ctl.tol_rese) {
        return 3;
    }
    return 0;
}

}  // namespace vk
