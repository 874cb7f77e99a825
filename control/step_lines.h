// The progress lines of a time step on the terminal and in "Calc_log", by
// print level: begin line, per-iteration lines, the summary of a converged
// step and its completion.
#pragma once

namespace vk {

// A cell as (i, j, k); 0, 0, 0 when no cell was measured.
struct CellIjk {
    int i = 0, j = 0, k = 0;
};

// Largest changes of one iteration (largest_changes).
struct IterationChanges {
    double dp = 0.0, dp_pct = 0.0, dh = 0.0, dh_pct = 0.0;
    CellIjk c_dp, c_dh, c_dp_pct, c_dh_pct;
};

// Largest changes over the step (step_change_limits): water saturation,
// pressure (percent, absolute in unconfined runs), percent enthalpy.
struct StepChanges {
    double dsw = 0.0, dp = 0.0, dh = 0.0;
    CellIjk c_sw, c_p, c_h;
};

// A time of the progress lines in the run's time unit (years when itunit is
// 2), and its unit text " (s)" or " (yr)".
double step_time(double seconds);
const char* step_time_unit();

// "--- Begin Time Step No." on the terminal, and in "Calc_log" at level 1, 2.
void write_begin_line();
// The iteration header, at level 1 and 2.
void write_iteration_header();
// The under-relaxation factors of an unconfined run, to "Calc_log" at 1, 2.
void write_relaxation_line();
// "Max Diff:" and "Max %diff:" (or, unconfined, a second "Max Diff:"), and
// "Max Resid:", to "Calc_log" at level 1 and 2.
void write_change_lines(const IterationChanges& c);
void write_residual_line();
// The summary of a converged step: the compact line at level 0, the
// convergence line and the changes over the step at 1 and 2.
void write_step_summary(const StepChanges& c, int ncut);
// The largest saturation change and the steam in place, at level 1 and 2,
// when either is above 0.
void write_saturation_lines(const StepChanges& c, double steam);
// The step length on the terminal and "Step Number ... completed" on the
// terminal, and in "Calc_log" at level 1 and 2.
void write_step_completed();

}  // namespace vk
