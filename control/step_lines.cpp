/*
 * Puts the progress of a time step on the terminal and in the log, with prt.iprtlev deciding which
 * lines appear and in what detail. time_step_vk writes the begin line before the first try, the
 * iteration, relaxation, change and residual lines inside the Newton-Raphson loop, and the
 * summary, saturation and completion lines once the step has converged. The functions only read
 * the shared run, control, mesh and variable data as it stands at the call, so moving a call can
 * change what is printed.
 */
#include "control/step_lines.h"

#include <span>
#include <string>
#include <vector>

#include "model/controls.h"
#include "model/file_units.h"
#include "model/helpers.h"
#include "model/messages.h"
#include "model/mesh.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/variables.h"

namespace vk {

namespace {

// In these Fortran-style formats the edit descriptors take the items of a call in order, so a
// change here must be matched in the item list of the function that uses it.
constexpr char kBegin[] = "(/'--- Begin Time Step No. ',I5,' ---  Time Step Length: ',1P,G12.6,A)";
constexpr char kHeaderTerm[] = "(10X,'N-R Iteration',I3)";
constexpr char kHeaderLog[] = "(/10X,'Newton-Raphson Iteration',I3)";
constexpr char kRelax[] = "(I4,I3,' P under relaxation factor:',F6.2,'; H under relaxation factor:',F6.2)";
constexpr char kDiff[] = "(I4,I3,' Max Diff: ',1P,G11.3,' in P at ',3I4,'; ',G11.3,' in H at ',3I4)";
constexpr char kPctDiff[] = "(I4,I3,' Max %diff: ',1P,G11.3,' in P at ',3I4,';',G11.3,' in H at ',3I4)";
constexpr char kDiffUnconf[] = "(I4,I3,' Max Diff: ',1P,G11.3,' in P at ',3I4,';',G11.3,'% in H at ',3I4)";
constexpr char kResid[] = "(I4,I3,' Max Resid:',1P,E10.2,' g/s-cm^3 at',3I4,';',E11.2,' erg/s-cm^3 at',3I4)";
// The outer parentheses are left to write_step_summary, which joins this piece with the optional
// ones below; those start with a comma for that reason.
constexpr char kCompact[] = "I5,A,1P,G9.3,' Time: ',G10.4,I3,' NR iter ',A1,'-cntl ',A1,'-cnvrg;'";
constexpr char kCompactPhase[] = ",I2,' PhsChg',';'";
constexpr char kCompactCut[] = ",I2,' cut-',A1";
constexpr char kConv[] =
    "(I4,4X,'Convergence: criterion met- ',A,';',I3,' NR iters;',I3,' nodes changed to/from 2-phase')";
constexpr char kStepPct[] = "(I4,4X,'Max % change in P = ',F10.3,';  Max % change in H = ',F10.3)";
// 0P takes back the 1P set for the pressure; with 1P still on, F10.3 would print an enthalpy
// change of 2.5 percent as 25.000.
constexpr char kStepAbs[] = "(I4,4X,'Max change in P = ',1P,G11.4,';  Max % change in H = ',0P,F10.3)";
constexpr char kStepP2[] = "(I4,4X,'Max % change in P = ',F10.3,'; delta P = ',1P,G11.4,' at I,J,K ',3I4)";
constexpr char kStepP2Unconf[] = "(I4,4X,'Max delta P       = ',1P,G11.4,' at I,J,K ',3I4)";
constexpr char kStepH2[] = "(I4,4X,'Max % change in H = ',F10.3,'; delta H = ',1P,G11.4,' at I,J,K ',3I4)";
constexpr char kSat1[] = "(I4,4X,'Max Saturation change: ',F7.4,';  Steam in region: ',1P,G10.4,' (g)')";
constexpr char kSat2[] = "(I4,4X,'Max Saturation change: ',F8.5,' at I,J,K ',3I4)";
constexpr char kSteam2[] = "(I4,4X,'Steam in region: ',1P,G11.5,' (g)')";
constexpr char kLength[] = "(I4,25X,'Time Step Length: ',1P,G12.6,A)";
constexpr char kCompleted[] = "('Step Number',I5,' completed; Simulation time .................... ',1P,G12.6,A)";

bool in_years() { return ctl.itunit == 2; }

void log_only(std::string_view fmt, fio::OutList items)
{
    if (prt.iprtlev > 0) {
        msg_log(fmt, items);
    }
}

// The change of cell (i, j, k) since level n; 0 for a cell that was not
// measured (no cell to read).
double level_n_change(const Array1<double>& now, const Array1<double>& then, const CellIjk& c)
{
    // For (0, 0, 0) the formula below would give a negative index, -60 with nx 10 and nxz 50.
    if (c.i < 1) {
        return 0.0;
    }
    // i runs fastest, then k, then j: with nx 10 and nxz 50, cell (3, 2, 4) is 3 + 30 + 50 = 83.
    const int n = c.i + mesh.nx * (c.k - 1) + mesh.nxz * (c.j - 1);
    return now(n) - then(n);
}

}  // namespace

double step_time(double seconds) { return in_years() ? seconds_to_years(seconds) : seconds; }
const char* step_time_unit() { return in_years() ? " (yr)" : " (s)"; }

void write_begin_line()
{
    const fio::OutList items = {run.istep, step_time(run.delt), step_time_unit()};
    fio::write(iscreen, kBegin, items);
    log_only(kBegin, items);
}

void write_iteration_header()
{
    if (prt.iprtlev > 0) {
        fio::write(iscreen, kHeaderTerm, {run.itnr});
        msg_log(kHeaderLog, {run.itnr});
    }
}

void write_relaxation_line() { log_only(kRelax, {run.istep, run.itnr, run.relax_p, run.relax_h}); }

void write_change_lines(const IterationChanges& c)
{
    log_only(kDiff, {run.istep, run.itnr, c.dp, c.c_dp.i, c.c_dp.j, c.c_dp.k, c.dh, c.c_dh.i, c.c_dh.j, c.c_dh.k});
    // The second unconfined line repeats the absolute pressure change and turns only the enthalpy
    // change into percent, so dp_pct is not printed there.
    if (ctl.unconfined) {
        log_only(kDiffUnconf, {run.istep, run.itnr, c.dp, c.c_dp.i, c.c_dp.j, c.c_dp.k, c.dh_pct, c.c_dh_pct.i,
                               c.c_dh_pct.j, c.c_dh_pct.k});
    } else {
        log_only(kPctDiff, {run.istep, run.itnr, c.dp_pct, c.c_dp_pct.i, c.c_dp_pct.j, c.c_dp_pct.k, c.dh_pct,
                            c.c_dh_pct.i, c.c_dh_pct.j, c.c_dh_pct.k});
    }
}

void write_residual_line()
{
    log_only(kResid, {run.istep, run.itnr, run.resm_max, run.resm_i, run.resm_j, run.resm_k, run.rese_max, run.rese_i,
                      run.rese_j, run.rese_k});
}

void write_step_summary(const StepChanges& c, int ncut)
{
    const Variables& v = variables;
    if (prt.iprtlev == 0) {
        if (ctl.itunit == 1 || ctl.itunit == 2) {
            std::string fmt = std::string("(") + kCompact;
            // The items must follow the order of the format pieces. Of run.stepcode, place 0 is
            // the reason for the step length, place 1 the cut and place 2 the convergence
            // criterion.
            std::vector<fio::Out> items = {run.istep,
                                           in_years() ? " Time Step Length (yr): " : " Time Step Length (s): ",
                                           step_time(run.delt),
                                           step_time(run.simtime),
                                           run.itnr,
                                           std::string_view(run.stepcode).substr(0, 1),
                                           std::string_view(run.stepcode).substr(2, 1)};
            // A cut brings in the phase-change count even when it is 0, so the cut part follows
            // the same text each time: no phase change and two cuts give " 0 PhsChg; 2 cut-" and
            // the letter.
            if (run.nphchg_step >= 1 || ncut >= 1) {
                fmt += kCompactPhase;
                items.emplace_back(run.nphchg_step);
            }
            if (ncut >= 1) {
                fmt += kCompactCut;
                items.emplace_back(ncut);
                // Each cut overwrites this letter, so after several cuts it names the last one.
                items.emplace_back(std::string_view(run.stepcode).substr(1, 1));
            }
            fmt += ")";
            if (fio::is_open(unit_log)) {
                fio::write(unit_log, fmt, std::span<const fio::Out>(items));
            }
        }
        return;
    }
    msg_both(kConv, {run.istep, run.convlabel, run.itnr, run.nphchg_step});
    if (prt.iprtlev == 1) {
        if (ctl.unconfined) {
            msg_log(kStepAbs, {run.istep, c.dp, c.dh});
        } else {
            msg_log(kStepPct, {run.istep, c.dp, c.dh});
        }
        return;
    }
    const CellIjk& cp = c.c_p;
    const CellIjk& ch = c.c_h;
    if (ctl.unconfined) {
        // The difference is taken again from the arrays, so this must run while p_n and h_n still
        // hold the start of the step.
        msg_both(kStepP2Unconf, {run.istep, level_n_change(v.p, v.p_n, cp), cp.i, cp.j, cp.k});
    } else {
        msg_both(kStepP2, {run.istep, c.dp, level_n_change(v.p, v.p_n, cp), cp.i, cp.j, cp.k});
    }
    msg_both(kStepH2, {run.istep, c.dh, level_n_change(v.h, v.h_n, ch), ch.i, ch.j, ch.k});
}

void write_saturation_lines(const StepChanges& c, double steam)
{
    // dsw carries its sign: at -0.02 the steam mass alone decides whether anything is written.
    if (prt.iprtlev < 1 || !(c.dsw > 0.0 || steam > 0.0)) {
        return;
    }
    if (prt.iprtlev == 1) {
        msg_log(kSat1, {run.istep, c.dsw, steam});
    } else {
        msg_log(kSat2, {run.istep, c.dsw, c.c_sw.i, c.c_sw.j, c.c_sw.k});
        msg_log(kSteam2, {run.istep, steam});
    }
}

void write_step_completed()
{
    // This can be shorter than the length in the begin line, which was written before any cut. It
    // must come before next_step sets the length of the following step.
    fio::write(iscreen, kLength, {run.istep, step_time(run.delt), step_time_unit()});
    const fio::OutList items = {run.istep, step_time(run.simtime), step_time_unit()};
    fio::write(iscreen, kCompleted, items);
    log_only(kCompleted, items);
}

}  // namespace vk
