// Aiming a step at the next output time and at the end of the period, shared
// by the first step of the run, the next step after a converged one and the
// retry after a cut.
#pragma once

#include <cmath>

#include "model/run.h"

namespace vk {

// The windows are the single-precision 0.1 and 0.2, widened as they are.
constexpr double aim_window_output = static_cast<double>(0.1f);
constexpr double aim_window_period = static_cast<double>(0.2f);

// True when a step of length dt from time t would pass `target` or end within
// `window` times its length of it, on either side.
inline bool step_reaches(double t, double dt, double target, double window)
{
    return window * dt >= std::abs(t + dt - target) || t + dt > target;
}

// Aims a step of length dt from time t first at run.tnext, then at
// run.period_end; sets run.output_step, run.newdata_step and, for each aim
// that applies, run.ltmcntl (8, then 7).
inline void aim_step(double t, double& dt)
{
    run.output_step = 0;
    if (step_reaches(t, dt, run.tnext, aim_window_output)) {
        dt = run.tnext - t;
        run.output_step = 1;
        run.ltmcntl = 8;
    }
    run.newdata_step = 0;
    if (step_reaches(t, dt, run.period_end, aim_window_period)) {
        dt = run.period_end - t;
        run.newdata_step = 1;
        run.ltmcntl = 7;
    }
}

}  // namespace vk
