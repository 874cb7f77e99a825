/*
 * Ends a run: prints the last results, writes the summary and the closing messages, then closes
 * the run's files and deletes those its rules do not keep. end_run drives the sequence and hands
 * over to job_end, which picks the messages by the stop flag and finishes with close_run_files.
 * The messages have to come before the closing, because units other than the terminal are skipped
 * when they are not open. exit_status stands apart and turns the same flag into the program's
 * status.
 */
#include "control/end_run.h"

#include <string>
#include <string_view>

#include "control/error_table.h"
#include "control/run_summary.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/helpers.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "output/pdata.h"
#include "platform/fio.h"

namespace vk {

namespace {

constexpr std::string_view kAbortInputScreen = "*** Job Aborted Due To Input Errors ***";
constexpr std::string_view kAbortInputLog = "*** Job Aborted Due to Input Errors ***";
constexpr std::string_view kAbortExec = "*** Job Aborted Due To Execution Errors ***";
constexpr std::string_view kExamineScreen = "Please examine Calc_log file and Out_Probdefine file";
constexpr std::string_view kExamineLog = "Please examine Out_Probdefine file";
constexpr std::string_view kFmtAbort = "(//TR10,A/TR15,A/)";

constexpr std::string_view kStepNumber = "Step Number";
// The blanks at both ends are the only spacing here, because kFmtStepLine puts nothing between its
// items.
constexpr std::string_view kSimTime = "   Simulation time = ";
constexpr std::string_view kFmtStepLine = "(TR2,A,I5,A,1P,G12.6,A)";

constexpr std::string_view kCompleted = "***** Simulation Completed ***** ";
constexpr std::string_view kLastTime = "Last time value calculated ...........................................";
constexpr std::string_view kLastStep = "Last time step index .................................................";
constexpr std::string_view kFmtCompleted = "(//TR40,A/TR15,A,1P,G11.4,TR2,A/TR15,A,I8)";

// The units that receive the completion lines, in their order.
constexpr int kCompletionUnits[] = {
    unit_log,         unit_echo,     unit_pressure,        unit_enthalpy,       unit_temperature,
    unit_saturation,  unit_density,  unit_viscosity,       unit_potential,      unit_velocity,
    unit_bcflow,      unit_bcflow2,  unit_source,          unit_pmthermprop,    unit_porosity,
    unit_permeability, unit_balance, unit_residual,        unit_dimensionless,  unit_watertable,
    unit_pressure_change,
};

// How a unit is closed: kept always, deleted always, kept when its output
// interval is not 0, or by a rule of its own.
enum class Keep { always, never, interval, watertable, pressure_change };

struct CloseRule {
    int unit;
    Keep keep;
    int interval = 0;  // output number whose interval decides
};

// Units that share an output number are kept or deleted together: unit_saturation and unit_phase
// both follow interval 4. unit_ic is absent because close_run_files closes it on a condition of
// its own.
constexpr CloseRule kCloseTable[] = {
    {unit_input, Keep::always},
    {unit_strip, Keep::never},
    {unit_log, Keep::always},
    {unit_echo, Keep::always},
    {unit_pressure, Keep::interval, 1},
    {unit_enthalpy, Keep::interval, 2},
    {unit_temperature, Keep::interval, 3},
    {unit_saturation, Keep::interval, 4},
    {unit_phase, Keep::interval, 4},
    {unit_watertable, Keep::watertable},
    {unit_density, Keep::interval, 5},
    {unit_viscosity, Keep::interval, 6},
    {unit_potential, Keep::interval, 7},
    {unit_velocity, Keep::interval, 8},
    {unit_bcflow, Keep::interval, 9},
    {unit_bcflow2, Keep::interval, 9},
    {unit_source, Keep::interval, 10},
    {unit_pmthermprop, Keep::interval, 11},
    {unit_porosity, Keep::interval, 12},
    {unit_permeability, Keep::interval, 13},
    {unit_balance, Keep::interval, 14},
    {unit_restart, Keep::interval, 15},
    {unit_residual, Keep::interval, 17},
    {unit_dimensionless, Keep::interval, 16},
    {unit_plot_scalar, Keep::interval, 18},
    {unit_plot_scalar2, Keep::interval, 18},
    {unit_plot_vector, Keep::interval, 19},
    {unit_timeseries, Keep::interval, 20},
    {unit_pressure_change, Keep::pressure_change},
};

// Any non-zero interval keeps the file, a negative one included: with prtint(5) at 0 unit_density
// is deleted, with -1 it stays.
bool kept(const CloseRule& r)
{
    switch (r.keep) {
    case Keep::always: return true;
    case Keep::never: return false;
    case Keep::interval: return prt.prtint(r.interval) != 0.0;
    case Keep::watertable: return ctl.unconfined;
    case Keep::pressure_change: return prt.prtint(1) != 0.0 && prt.prt_pchg == 1;
    }
    // Reached only if keep holds a value outside the enumeration; the file is then kept rather
    // than deleted.
    return true;
}

// The simulation time and its unit text in the run's time unit.
double shown_time(bool years) { return years ? seconds_to_years(run.simtime) : run.simtime; }

void abort_lines(std::string_view screen, std::string_view log)
{
    // The terminal lines go out unconditionally, whereas the log may not be open if the run
    // stopped early.
    fio::write(iscreen, kFmtAbort, {screen, kExamineScreen});
    if (fio::is_open(unit_log)) {
        fio::write(unit_log, kFmtAbort, {log, kExamineLog});
    }
}

void completion_lines()
{
    const bool years = ctl.itunit == 2;
    // No leading blank is needed, as TR2 in kFmtCompleted already parts the time from its unit.
    const std::string_view unit = years ? "(yr)" : "(s)";
    for (int u : kCompletionUnits) {
        if (fio::is_open(u)) {
            fio::write(u, kFmtCompleted, {kCompleted, kLastTime, shown_time(years), unit, kLastStep, run.istep});
        }
    }
}

}  // namespace

// A flag of 0 or below becomes 1, so a stop without a positive flag still reports failure: 99
// gives 0, 2 gives 2, 0 gives 1.
int exit_status(int istop) { return istop == 99 ? 0 : (istop > 0 ? istop : 1); }

void job_end(int istop)
{
    if (istop == 1) {
        abort_lines(kAbortInputScreen, kAbortInputLog);
        error_report(1, nerrflags);
    } else if (istop == 2) {
        abort_lines(kAbortExec, kAbortExec);
        const bool years = ctl.itunit == 2;
        const fio::OutList line = {kStepNumber, run.istep, kSimTime, shown_time(years), years ? " (yr)" : " (s)"};
        if (fio::is_open(unit_log)) {
            fio::write(unit_log, kFmtStepLine, line);
        }
        fio::write(iscreen, kFmtStepLine, line);
        error_report(1, nerrflags);
    } else if (istop == 99) {
        completion_lines();
    }
    close_run_files();
}

void close_run_files()
{
    for (const CloseRule& r : kCloseTable) {
        fio::close(r.unit, kept(r));
    }
    // Closed only when ctl.ic_file is set, and then kept whatever the print intervals say.
    if (ctl.ic_file) {
        fio::close(unit_ic, true);
    }
}

// When the reading of the problem fails, state_ready is still false and the printout is skipped;
// an abort after init_run has completed the state does get one.
void end_run(int istop)
{
    // Before the state is complete the arrays of the printouts do not exist.
    if (istop < 99 && run.state_ready) {
        pdata(istop);
    }
    run_summary();
    job_end(istop);
}

}  // namespace vk
