/*
 * Writes the closing statistics to the log from counters and extremes gathered in `run` during the
 * simulation, changing none of them. The tables of step factors and cut causes pair a text with an
 * index into run.nreason, so their row order sets the print order and the index picks the count.
 * The phase distribution is counted here from the cells' current phase indices. Nothing is written
 * when the log is not open, and averages over zero steps or iterations are left out or given as 0.
 */
#include "control/run_summary.h"

#include <string_view>

#include "model/controls.h"
#include "model/file_units.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/run.h"
#include "model/variables.h"
#include "platform/fio.h"

namespace vk {

namespace {

// The index is the subscript into run.nreason, not the row's position: the first step-factor row
// holds 2 and so prints nreason(2). Rows can be reordered freely, but an index must stay with its
// text.
struct Counted {
    int index;
    std::string_view text;
};

// Counts of the step-length reason codes, in the order of the summary.
constexpr Counted kStepFactors[] = {
    {2, " - (P) Maximum pressure change"},
    {3, " - (H) Maximum enthalpy change"},
    {1, " - (W) Maximum water saturation change"},
    {4, " - (M) Maximum time step increase"},
    {7, " - (D) Time to read new input data"},
    {8, " - (O) Time to write output data"},
    {9, " - (R) Reset to value before reading new data"},
    {5, " - (R) Reset to value before writing output data"},
    {6, " - (I) Value for initial time step"},
    {10, " - (M) Maximum time step allowed"},
};

// Counts of the cut causes (and of the pressures below the tables).
constexpr Counted kCutReasons[] = {
    {12, " - (P) Pressure change exceeded maximum allowed"},
    {13, " - (H) Enthalpy change exceeded maximum allowed"},
    {11, " - (W) Saturation change exceeded maximum allowed"},
    {14, " - (C) Excessive multiple nodes changed phase in a N-R iteration"},
    {15, " - (C) Excessive multiple nodes changed phase in a time step"},
    {16, " - (I) Maximum N-R iterations reached without convergence"},
    {17, " - (N) Newton-Raphson iterations stalled out"},
    {18, " - (T) Pressure or enthalpy exceeded limits of enthalpy tables"},
    {20, " - (T) Pressure below limits of enthalpy tables"},
    {19, " - (L) Pressure exceeded lithostatic limit"},
    {21, " - (G) GMRES solver failed to converge"},
};

// Entry c - 1 describes run.nconv(c), so the order here must follow the numbering of the criteria.
constexpr std::string_view kConvergence[] = {
    " - (R) Mass and energy residuals (input)",
    " - (C) Absolute changes in pressure and enthalpy (hard coded)",
    " - (%) Percent changes in pressure and enthalpy from previous step (input)",
};

// Entry ph - 1 belongs to phase index ph: compressed water (1) is entry 0 and air-water (5) is
// entry 4.
constexpr std::string_view kPhases[] = {
    "Number of Compressed Water Nodes ....",
    "Number of 2-phase Water/Steam Nodes .",
    "Number of Superheated Steam Nodes ...",
    "Number of Supercritical Fluid Nodes .",
    "Number of Air-Water Nodes ...........",
};

constexpr std::string_view kFmtCount = "(I17,A)";
constexpr std::string_view kFmtTime = "(10X,A,25X,1P,G14.7,A)";

// The phase of every cell of the model at the end; nothing before the cell
// list and the phases exist.
void count_phases(int (&count)[5])
{
    const Mesh& m = mesh;
    const Variables& v = variables;
    if (!m.nodelist.allocated() || !v.ind.allocated()) {
        return;
    }
    // The list's own size bounds the loop as well, so an nnodelist larger than the allocated list
    // reads nothing past its end.
    for (int e = 1; e <= m.nnodelist && e <= m.nodelist.size(); ++e) {
        const int n = m.nodelist(e);
        if (n < 1 || n > v.ind.size()) {
            continue;
        }
        const int ph = v.ind(n);
        // Other indices are passed over, so the five counts can add up to less than nnodelist.
        if (ph >= 1 && ph <= 5) {
            ++count[ph - 1];
        }
    }
}

// A single-precision quotient, as the averages are written.
double average(int total, int count)
{
    // A count of 0 gives 0 instead of a division by zero. Widening keeps the single-precision
    // rounding: 10 / 3 becomes about 3.33333325.
    return count > 0 ? static_cast<double>(static_cast<float>(total) / static_cast<float>(count)) : 0.0;
}

}  // namespace

void run_summary()
{
    constexpr int u = unit_log;
    if (!fio::is_open(u)) {
        return;
    }
    const Run& r = run;
    // The times in `run` are in seconds; itunit 2 changes only how they are printed here.
    const bool years = ctl.itunit == 2;
    const std::string_view unit = years ? " (yr)" : " (s)";
    auto shown = [years](double t) { return years ? seconds_to_years(t) : t; };

    fio::write(u, "(/10X,A)", {"--- Summary data for completed simulation ---"});
    fio::write(u, "(/10X,A,I7)", {"Total number of time steps:                         ", r.istep});
    fio::write(u, "(10X,A,I7)", {"Total number of Newton-Raphson iterations:          ", r.nitnr_tot});
    fio::write(u, kFmtTime, {"Initial Time:        ", shown(r.time_init), unit});
    fio::write(u, kFmtTime, {"Ending Time:         ", shown(r.simtime), unit});
    // Without a completed step there is no length to average, and the line is left out.
    if (r.istep > 0) {
        // The time difference is converted before it is divided, by a single-precision count.
        const double avg = (shown(r.simtime) - shown(r.time_init)) / static_cast<double>(static_cast<float>(r.istep));
        fio::write(u, kFmtTime, {"Avg Time Step Length:", avg, unit});
    }
    fio::write(u, kFmtTime, {"Maximum Time Step:   ", shown(r.delt_used_max), unit});
    fio::write(u, kFmtTime, {"Minimum Time Step:   ", shown(r.delt_used_min), unit});
    fio::write(u, "(10X,A,I3)", {"Maximum number of Newton-Raphson iterations for a time step: ", r.nitnr_max});
    if (r.istep > 0) {
        fio::write(u, "(10X,A,F5.1)",
                   {"Average number of Newton-Raphson iterations per time step: ", average(r.nitnr_tot, r.istep)});
    }
    if (ctl.isolver == 2) {
        fio::write(u, "(10X,A,I3)", {"Maximum number of GMRES iterations for a solve:              ", r.nitgm_max});
        if (r.istep > 0) {
            // The divisor is the total of Newton-Raphson iterations, which takes one solve for
            // each: 120 GMRES iterations over 40 of them print as 3.0.
            fio::write(u, "(10X,A,F5.1)",
                       {"Average number of GMRES iterations per solve:              ", average(r.nitgm_tot, r.nitnr_tot)});
        }
    }

    fio::write(u, "(/10X,A)", {"Factors Controlling Time Step Length:"});
    // Code 0, an unchanged step length, has no row, so these counts need not add up to the number
    // of steps.
    for (const Counted& c : kStepFactors) {
        fio::write(u, kFmtCount, {r.nreason(c.index), c.text});
    }
    fio::write(u, "(/10X,A)", {"Reasons for Cutting the Time Step Length:"});
    for (const Counted& c : kCutReasons) {
        fio::write(u, kFmtCount, {r.nreason(c.index), c.text});
    }
    fio::write(u, "(/10X,A)", {"Convergence Criteria Satisfied:"});
    for (int c = 1; c <= 3; ++c) {
        fio::write(u, kFmtCount, {r.nconv(c), kConvergence[c - 1]});
    }
    fio::write(u, "(18X,A,A,1X,1P,E9.2,A,I5)",
               {"Maximum residual for ", "Mass:  ", r.resm_run, "; at Time Step", r.resm_run_step});
    fio::write(u, "(18X,A,A,1X,1P,E9.2,A,I5)",
               {"Maximum residual for ", "Energy:", r.rese_run, "; at Time Step", r.rese_run_step});

    fio::write(u, "(/10X,A)", {"Distribution of Phases at End of Simulation: "});
    // count_phases only adds to what it is given, so the counts must start at 0; they stay 0 when
    // it returns early.
    int count[5] = {0, 0, 0, 0, 0};
    count_phases(count);
    for (int ph = 0; ph < 5; ++ph) {
        fio::write(u, "(12X,A,I5)", {kPhases[ph], count[ph]});
    }
    fio::write(u, "(/10X,A,I8/15X,A)",
               {"Number of nodes changing phase during simulation:", r.nphchg_tot,
                "(to/from 2-phase or air-water phases only)"});
    // This is the same counter as the row with index 20 among the cut reasons, repeated for
    // unconfined runs only.
    if (ctl.unconfined) {
        fio::write(u, "(10X,A,I8)", {"Number of values of pressure less than 0.5 atm:  ", r.nreason(20)});
    }
}

}  // namespace vk
