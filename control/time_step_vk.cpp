#include "control/time_step_vk.h"

#include <algorithm>
#include <cmath>

#include "control/calc_residuals.h"
#include "control/convergence_criterion.h"
#include "control/largest_changes.h"
#include "control/next_step.h"
#include "control/phase_change_check.h"
#include "control/restore_level_n.h"
#include "control/run_interrupt.h"
#include "control/step_change_limits.h"
#include "control/step_aim.h"
#include "control/step_codes.h"
#include "control/step_lines.h"
#include "control/step_table_limits.h"
#include "control/under_relax.h"
#include "control/update_cell_state.h"
#include "equations/face_flow_coef.h"
#include "equations/face_transmissivity.h"
#include "equations/mass_in_place.h"
#include "equations/storage_terms.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/helpers.h"
#include "model/ic.h"
#include "model/messages.h"
#include "model/mesh.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/variables.h"
#include "output/fluid_heat_balance.h"
#include "output/pdata.h"
#include "output/plot_writer.h"
#include "output/print_due.h"
#include "output/restart_dump.h"
#include "properties/phreg.h"
#include "properties/qrm_perm.h"
#include "solvers/gmres_asem_solve.h"
#include "solvers/ssor.h"

namespace vk {

namespace {

constexpr int err_step_limit = 190;
constexpr int err_cut_limit = 110;
constexpr int err_min_step = 111;
constexpr int err_reason_code = 125;

constexpr double cut_half = 0.5;     // GMRES limit, phase changes, iteration limit
constexpr double cut_tables = 0.1;   // a state outside the property tables

constexpr int limits_itnr = 9;     // change limits tested without convergence from here

constexpr char kCutLine[] = "(/I4,4X,'TIME STEP CUT,  new step length: ',1P,G12.6,A)";
constexpr char kCutLimit[] = "('*** TIME STEP CUT',I3,' TIMES - Simulation Stopped ***')";
constexpr char kMinCut[] = "(5X,'TIME STEP CUT TO  ',1P,G12.6,A)";
constexpr char kMinStep[] = "(5X,'MINIMUM TIME STEP ',1P,G12.6,A)";
constexpr char kTooSmall[] = "*** SIMULATION STOPPED - Time step too small ***";
constexpr char kBeyond[] =
    "(' *** P,H BEYOND LIMITS at IC =',I6,'     I,J,K = ',3I4,' ***'/10X,' P= ',1P,G12.5,'  H= ',1P,G12.5)";
constexpr char kPhaseIter[] =
    "(8X,I3,' Nodes Changed Phase during one N-R iteration; ','EXCEEDS MAXIMUM ALLOWED')";
constexpr char kPhaseStep[] = "(8X,I3,' Nodes Changed Phase over one time step; EXCEEDS MAXIMUM ALLOWED')";
constexpr char kItnrLimit[] =
    "('*** MAXIMUM NUMBER of NEWTON-RAPHSON ','ITERATIONS REACHED WITHOUT CONVERGENCE ***')";

// What one try of the step came to.
enum class Try { converged, cut, stop };

// The per-call values of a step.
struct Step {
    double t_n = 0.0;  // start time
    int ncut = 0;      // cuts so far
    int criterion = 0; // 1 R, 2 C, 3 %, 0 none
    StepChanges chg;   // largest changes over the step
};

CellIjk ijk_of(int n)
{
    CellIjk c;
    if (n >= 1) {
        n_to_ijk(n, c.i, c.j, c.k, mesh.nx, mesh.nz);
    }
    return c;
}

// Cuts the step by `factor` with the cut letter; the count is the caller's.
void cut(double factor, char letter)
{
    run.cutflag = true;
    run.stepcode[1] = letter;
    run.delt *= factor;
}

// The start of a retry after a cut: false when the cut limit or the minimum
// step ends the step (its flag is set).
bool retry(Step& s)
{
    clear_errflags();
    run.nitnr_max = std::max(run.nitnr_max, run.itnr);
    s.ncut += 1;
    if (s.ncut > ctl.maxcut) {
        msg_both(kCutLimit, {s.ncut});
        run.errflag(err_cut_limit) = true;
        return false;
    }
    if (run.delt < ctl.delt_min && run.istep > 1) {
        msg_log(kMinCut, {step_time(run.delt), step_time_unit()});
        msg_log(kMinStep, {step_time(ctl.delt_min), step_time_unit()});
        fio::write(iscreen, "(A)", {kTooSmall});
        msg_log("(/A)", {kTooSmall});
        run.errflag(err_min_step) = true;
        return false;
    }
    const fio::OutList line = {run.istep, step_time(run.delt), step_time_unit()};
    fio::write(iscreen, kCutLine, line);
    if (prt.iprtlev > 0) {
        msg_log(kCutLine, line);
    }
    run.newdata_step = 0;
    if (step_reaches(s.t_n, run.delt, run.tnext, aim_window_output)) {
        run.delt = run.tnext - s.t_n;
        run.output_step = 1;
    } else {
        run.output_step = 0;
    }
    run.simtime = s.t_n + run.delt;
    run.cutflag = false;
    run.itnr = 0;
    restore_level_n();
    return true;
}

// The table-limits test of the solved cells: every failing cell is reported
// (print level 1, 2) and cuts the step; true when all pass.
bool within_tables()
{
    const Variables& v = variables;
    bool pass = true;
    for (int l = 1; l <= mesh.nsolve; ++l) {
        const int n = mesh.nodelist(l);
        const double p = v.p(n), h = v.h(n);
        if (within_table_limits(p, h, ctl.unconfined)) {
            continue;
        }
        if (prt.iprtlev > 0) {
            const CellIjk c = ijk_of(n);
            msg_both(kBeyond, {n, c.i, c.j, c.k, p, h});
        }
        run.cutflag = true;
        run.stepcode[1] = 'T';
        if (pass) {
            run.nreason(nreason_cut_tables) += 1;
        }
        pass = false;
    }
    return pass;
}

void change_limits(Step& s)
{
    StepChanges& c = s.chg;
    step_change_limits(c.dsw, c.dp, c.dh, c.c_sw.i, c.c_sw.j, c.c_sw.k, c.c_p.i, c.c_p.j, c.c_p.k, c.c_h.i, c.c_h.j,
                       c.c_h.k, run.stepcode[1]);
}

// The Newton-Raphson iterations of one try.
Try iterate(Step& s)
{
    Variables& v = variables;
    run.itnr = 1;
    s.criterion = 0;
    if (ctl.maxitnr < 1) {
        return Try::converged;
    }
    for (;;) {
        end_if_interrupted();
        run.nitnr_tot += 1;
        write_iteration_header();
        for (int l = 1; l <= mesh.nsolve; ++l) {
            const int n = mesh.nodelist(l);
            v.p_nr(n) = v.p(n);
            v.h_nr(n) = v.h(n);
        }

        if (ctl.isolver == 2) {
            gmres_asem_solve();
        } else {
            ssor();
        }
        // After either solver: a failed solve must not be cleared by a cut of
        // the same iteration and vanish from the error list.
        if (any_errflag()) {
            return Try::stop;
        }
        if (run.cutflag) {  // GMRES reached its iteration limit (and counted it)
            cut(cut_half, 'G');
            return Try::cut;
        }

        for (int l = 1; l <= mesh.nsolve; ++l) {
            const int n = mesh.nodelist(l);
            v.ind_nr(n) = v.ind(n);
        }
        if (ctl.unconfined) {
            under_relax();
            write_relaxation_line();
        }
        for (int l = 1; l <= mesh.nsolve; ++l) {
            const int n = mesh.nodelist(l);
            v.p(n) = v.p_nr(n) + run.relax_p * v.delp(n);
            v.h(n) = v.h_nr(n) + run.relax_h * v.delh(n);
        }
        if (!within_tables()) {
            run.delt *= cut_tables;
            return Try::cut;
        }

        phreg(v.p, v.h);
        phase_change_check();
        if (any_errflag()) {
            return Try::stop;
        }
        update_cell_state(!run.qrm_prestep);
        storage_terms();

        IterationChanges c;
        int n_dp, n_dh, n_dp_pct, n_dh_pct;
        largest_changes(c.dp, c.dp_pct, c.dh, c.dh_pct, n_dp, n_dh, n_dp_pct, n_dh_pct);
        c.c_dp = ijk_of(n_dp);
        c.c_dh = ijk_of(n_dh);
        c.c_dp_pct = ijk_of(n_dp_pct);
        c.c_dh_pct = ijk_of(n_dh_pct);
        write_change_lines(c);
        calc_residuals();
        write_residual_line();

        s.criterion = convergence_criterion(c);
        if (s.criterion != 0) {
            return Try::converged;
        }
        if (run.itnr >= limits_itnr) {
            change_limits(s);
            if (run.cutflag) {
                return Try::cut;
            }
        }
        if (run.nphchg_it > ctl.maxphchg) {
            if (prt.iprtlev > 0) {
                msg_both(kPhaseIter, {run.nphchg_it});
            }
            run.nreason(nreason_cut_phase_iter) += 1;
            cut(cut_half, 'C');
            return Try::cut;
        }
        // One more is allowed over the step; counted wide, so that the
        // largest limit an integer holds is no limit rather than none allowed.
        if (run.nphchg_step > static_cast<long long>(ctl.maxphchg) + 1) {
            if (prt.iprtlev > 0) {
                msg_both(kPhaseStep, {run.nphchg_step});
            }
            run.nreason(nreason_cut_phase_step) += 1;
            cut(cut_half, 'C');
            return Try::cut;
        }
        if (run.itnr >= ctl.maxitnr) {
            if (prt.iprtlev > 0) {
                msg_both(kItnrLimit);
            }
            run.nreason(nreason_cut_itnr) += 1;
            cut(cut_half, 'I');
            return Try::cut;
        }
        run.itnr += 1;
    }
}

// The close of a converged step, up to the next step length.
void close_step(const Step& s, int& istop)
{
    Variables& v = variables;
    if (std::abs(run.resm_max) > std::abs(run.resm_run)) {
        run.resm_run = run.resm_max;
        run.resm_run_step = run.istep;
    }
    if (std::abs(run.rese_max) > std::abs(run.rese_run)) {
        run.rese_run = run.rese_max;
        run.rese_run_step = run.istep;
    }
    write_step_summary(s.chg, s.ncut);
    double steam, liquid, supercrit;
    mass_in_place(steam, liquid, supercrit);
    write_saturation_lines(s.chg, steam);
    fluid_heat_balance();
    write_step_completed();

    run.nphchg_tot += run.nphchg_step;
    run.delt_used_max = std::max(run.delt_used_max, run.delt);
    run.delt_used_min = std::min(run.delt_used_min, run.delt);
    run.nitnr_max = std::max(run.nitnr_max, run.itnr);

    if (face_flows_needed()) {
        face_flow_coef();
    }
    if (prt.prt_pchg == 1) {
        for (int n = 1; n <= mesh.nxyz; ++n) {
            v.pchange(n) = v.p(n) - ic.p_init(n);
        }
    }
    pdata(istop);
    if (prt.prtint(18) != 0.0 || prt.prtint(19) != 0.0) {
        plot_writer();
    }
    if (prt.prtint(15) != 0.0) {
        bool due = false;
        print_due(prt.prtint(15), run.simtime, run.istep, run.period_end, prt.prtnext(15), due);
        // Only when due (the stop flag is always 0 here). A run stopped by a
        // failed try holds that try's unconverged state, none to restart
        // from; one stopped by its next period has dumped at the period end,
        // where every output is due.
        if (due) {
            restart_dump();
        }
    }
    run.tnext = earliest_output_time(run.period_end);
    next_step(istop, s.chg.dsw, s.chg.dp, s.chg.dh);
    // What the step printed (and a new period's echo and printout) is on
    // disk, and survives a kill.
    fio::flush();
}

void final_flag_test(int& istop)
{
    if (any_errflag()) {
        istop = 2;
    }
}

}  // namespace

void time_step_vk(int& istop)
{
    run.istep += 1;
    if (run.istep > ctl.maxstep) {
        run.errflag(err_step_limit) = true;
        istop = 2;
        return;
    }
    istop = 0;
    write_begin_line();
    if (run.qrm_on && run.qrm_prestep) {
        qrm_perm();
        face_transmissivity();
    }
    delt_reason(run.ltmcntl, run.stepcode[0]);
    if (run.errflag(err_reason_code)) {
        final_flag_test(istop);
        return;
    }

    Step s;
    s.t_n = run.simtime;
    run.cutflag = false;
    run.stepcode[1] = ' ';
    run.ltmcntl = 0;
    run.simtime = s.t_n + run.delt;
    save_level_n();

    for (bool first = true;; first = false) {
        if (!first && !retry(s)) {
            final_flag_test(istop);
            return;
        }
        const Try t = iterate(s);
        if (t == Try::stop) {
            istop = 2;
            return;
        }
        if (t == Try::cut) {
            continue;
        }
        change_limits(s);
        if (run.cutflag) {
            continue;
        }
        conv_reason(s.criterion, run.stepcode[2], run.convlabel);
        break;
    }

    close_step(s, istop);
    if (istop > 0) {
        return;
    }
    final_flag_test(istop);
}

}  // namespace vk
