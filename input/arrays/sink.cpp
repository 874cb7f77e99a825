/*
 * Reads one simulation period and makes it current in the shared run, source and print state. The
 * path through sink is fixed by the order of the records: the period record is read, converted to
 * seconds and checked, then come the sources, the print changes and the new arrays. Nothing in the
 * run's end time, step or source count changes before the record is accepted. Sources live in
 * arrays that last from period to period, so a period may keep them, clear them or write over some
 * of them. Failures are passed on through error flags and the stop flag, since sink returns no
 * value.
 */
#include "input/arrays/sink.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "model/messages.h"
#include "model/run.h"
#include "input/arrays/sinknode.h"
#include "input/arrays/sinkwell.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "input/definition/value_checks.h"
#include "input/definition/getunits.h"
#include "model/print_controls.h"
#include "input/definition/printopt.h"
#include "model/units.h"
#include "input/arrays/reinput_arrays.h"
#include "model/alloc_report.h"
#include "model/bc.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/source.h"
#include "output/print_array_slices.h"
#include "platform/array.h"
#include "platform/fio.h"

namespace vk {

namespace {

constexpr std::string_view txt_alloc_failed = "ARRAY ALLOCATION FAILED: sink";
constexpr std::string_view txt_record_stop = "***** STOP - Error in Simulation Time Period Input *****";
constexpr std::string_view txt_record_check = "Check that input data agree with variable types";
constexpr std::string_view txt_input_ended = "*** WARNING - End of input before a simulation period with an end time of 0 ***";
constexpr std::string_view txt_run_ends = "The run ends after the last period read";
constexpr std::string_view txt_period_error = "*** ERROR: Simulation period input ***";
constexpr std::string_view txt_end_before_start = "Ending time of simulation period is less than starting time";
constexpr std::string_view txt_delt_zero = "DELT cannot equal 0";
constexpr std::string_view txt_delt_min = "DELT is less than minimum specified value";
constexpr std::string_view txt_delt_first = "DELT cannot be -1 for first simulation period";
constexpr std::string_view txt_period_number = "--- Simulation Period Number";
constexpr std::string_view txt_dashes = " ---";
constexpr std::string_view txt_begins = "Period begins     ";
constexpr std::string_view txt_ends = "Period ends       ";
constexpr std::string_view txt_first_step = "Initial time step ";
constexpr std::string_view txt_nparnew = "Number of parameters with new data input: ";
constexpr std::string_view txt_unit_s = " (s)";
constexpr std::string_view txt_unit_yr = " (yr)";
constexpr std::string_view txt_print_same = "Print/plot options are not changed";
constexpr std::string_view txt_print_new = "New print/plot options are input";
constexpr std::string_view txt_print_some = " print/plot options are changed";
constexpr std::string_view txt_print_reset = "*** WARNING - Resetting Print/Plot value ***";
constexpr std::string_view txt_print_limit = "Max number of print options to change limited to 7";
constexpr std::string_view txt_print_some_done = " print/plot options changed";
constexpr std::string_view txt_sources_kept = "No change in sources or sinks from the previous simulation period";
constexpr std::string_view txt_sources_none = "No sources or sinks active during this simulation period";
constexpr std::string_view txt_sources_one = "New values input for well or point sources or sinks";
constexpr std::string_view txt_sources_two = "New values input for well and point sources or sinks";
constexpr std::string_view txt_well_group = "--- Well Sources/Sinks ---";
constexpr std::string_view txt_point_group = "--- Point Sources/Sinks ---";
constexpr std::string_view txt_type_error = "*** ERROR in source/sink input-type ***";
constexpr std::string_view txt_type_input = "Input-type ";
constexpr std::string_view txt_type_unknown = " not recognized.";
constexpr std::string_view txt_type_list = "Acceptable types:  WELL, NODE";
constexpr std::string_view txt_active_cells = "--- Currently Active Source/Sink Cells ---";
constexpr std::string_view type_well = "WELL";
constexpr std::string_view type_node = "NODE";

// Units of the well values of format 2FOR, whose periods give none: cgs.
constexpr std::string_view lab_rate_cgs = "(g/s)";
constexpr std::string_view lab_enthalpy_cgs = "(erg/g)";

constexpr int err_delt_zero = 38;
constexpr int err_end_time = 39;
constexpr int err_first_delt = 40;
constexpr int err_source_type = 42;
constexpr int err_delt_min = 91;
constexpr int err_record = 103;
constexpr int err_alloc = 179;

constexpr int max_partial_items = 7;
constexpr std::size_t type_line_len = 76;
constexpr int fmt_flags = 10;  // F12.0 for the source-cell flags

// The period record as read, with its print-change code.
struct PeriodRecord {
    // The end time and the step are in input units as read; sink turns them into seconds when
    // itunit is 2, before the checks.
    double period_end = 0.0;
    double delt = 0.0;
    // -1 keeps the sources of the previous period and 0 removes them. A positive number announces
    // source input: with format 1 a single well block, otherwise that many groups.
    int nsrce = 0;
    // 0 leaves the print options alone, a positive code stands for new options, and -n changes n
    // of them.
    int code = 0;
    int nparnew = 0;
};

// Reads the period record: 0 read, > 0 it cannot be read, < 0 the input ended.
int read_period_record(PeriodRecord& r)
{
    if (ctl.ifmtver == 1) {
        std::string heading;
        const int st = fio::read_line_stat(unit_strip, heading);
        if (st != 0) {
            return st;
        }
    }
    if (ctl.ifmtver == 2) {
        int ichgpr = 0;
        const int st = fio::read_list_stat(unit_strip, {r.period_end, r.delt, r.nsrce, ichgpr, r.nparnew});
        // Positive integers fold into 99, while a negative one passes through: -3 still means that
        // three options change.
        r.code = ichgpr > 0 ? 99 : ichgpr;
        return st;
    }
    bool ichgpr = false;
    const int st = fio::read_list_stat(unit_strip, {r.period_end, r.delt, r.nsrce, ichgpr, r.nparnew});
    // The other formats give a logical here, so a partial change cannot be asked for; true becomes
    // 1 for format 3 and 99 for the rest.
    r.code = !ichgpr ? 0 : (ctl.ifmtver == 3 ? 1 : 99);
    return st;
}

// The checks of the end time and the step length; true when all pass.
bool period_accepted(const PeriodRecord& r, int iperiod)
{
    bool ok = true;
    // Each failed check reports its own error and the tests go on, so one record can raise several
    // flags.
    auto refuse = [&ok](int err, std::string_view why) {
        msg_both("(/TR10,A/TR15,A)", {txt_period_error, why});
        run.errflag(err) = true;
        ok = false;
    };
    // An end time equal to the current time is refused too, as the period would have no length.
    if (r.period_end <= run.simtime) {
        refuse(err_end_time, txt_end_before_start);
    }
    if (r.delt == 0.0) {
        refuse(err_delt_zero, txt_delt_zero);
    }
    // A step of -1 or less is left out because it is a request to keep the previous step. A step
    // of 0 also lands here when delt_min is positive, and then raises both flags.
    if (r.delt > -1.0 && r.delt < ctl.delt_min) {
        refuse(err_delt_min, txt_delt_min);
    }
    if (r.delt <= -1.0 && iperiod == 1) {
        refuse(err_first_delt, txt_delt_first);
    }
    return ok;
}

void echo_period(int iperiod, int nparnew)
{
    if (prt.iprtlev > 0) {
        fio::write(iscreen, "(/A,I3,A/)", {txt_period_number, iperiod, txt_dashes});
    }
    const bool years = ctl.itunit == 2;
    // The times in `run` are in seconds and are turned back into years for the echo. As run.delt
    // is printed, a period that keeps the previous step shows that step and not the -1 of its
    // record.
    auto shown = [years](double t) { return years ? seconds_to_years(t) : t; };
    const std::string_view lab = years ? txt_unit_yr : txt_unit_s;
    for (int unit : {unit_log, unit_echo}) {
        fio::write(unit, "(/A,I3,A/TR10,A,1P,G14.7,A/TR10,A,1P,G14.7,A/TR10,A,1P,G14.7,A/TR10,A,I2)",
                   {txt_period_number, iperiod, txt_dashes, txt_begins, shown(run.simtime), lab, txt_ends,
                    shown(run.period_end), lab, txt_first_step, shown(run.delt), lab, txt_nparnew, nparnew});
    }
}

// The note of the print changes in "Calc_log"; a partial change of more
// than seven items is cut to seven.
void note_print_changes(int& code)
{
    if (code == 0) {
        fio::write(unit_log, "(TR10,A)", {txt_print_same});
    } else if (code > 0) {
        fio::write(unit_log, "(TR10,A)", {txt_print_new});
    } else {
        // Widened before the sign change, because the negative of the smallest int does not fit in
        // an int.
        const long long n = -static_cast<long long>(code);
        fio::write(unit_log, "(TR10,I1,A)", {n, txt_print_some});
        if (n > max_partial_items) {
            msg_both("(/TR10,A/TR15,A)", {txt_print_reset, txt_print_limit});
            // The cut goes back to sink through the reference, so printopt gets the reduced code:
            // -9 arrives there as -7.
            code = -max_partial_items;
            fio::write(unit_log, "(TR10,I1,A)", {max_partial_items, txt_print_some_done});
        }
    }
}

// A period without sources: every well and point is taken away.
void clear_sources()
{
    source.isrc.fill(0);
    source.qmsrc.fill(0.0);
    source.qhsrc.fill(0.0);
    // A rate left here would make sinknode refuse a later point source in the same column, unless
    // the grid is cylindrical.
    source.wellq.fill(0.0);
    source.wellh.fill(0.0);
    // Rates left in the point arrays would refuse a later well in their cells.
    source.qmnode.fill(0.0);
    source.hnode.fill(0.0);
    source.qmwell.fill(0.0);
    source.qhwell.fill(0.0);
    source.qhnode.fill(0.0);
}

// One source group of formats VER2 and VER3: its type line and its block.
// False for a type that is neither WELL nor NODE.
bool read_source_group()
{
    std::string line;
    if (fio::read_line_stat(unit_strip, line) != 0) {
        line.clear();  // the input ended: reported as a type that is missing
    }
    // Characters past the limit are dropped before the line is split, so units written beyond it
    // are not seen.
    line = line.substr(0, std::min(line.size(), type_line_len));
    const std::size_t first = line.find_first_not_of(' ');
    line = first == std::string::npos ? std::string() : line.substr(first);
    std::string type = upcase(line.substr(0, std::min<std::size_t>(line.size(), 4)));
    // A shorter or empty type is padded to four characters and then fails both comparisons below,
    // which ends in the error for an unknown type.
    type.resize(4, ' ');
    const std::string rest = line.size() > 4 ? line.substr(4) : std::string();

    // Rate units up to and including the first ")", enthalpy or temperature units after it.
    const std::size_t close = rest.find(')');
    // For "well (g/s) (erg/g)" the type is WELL, the rate part " (g/s)" and the second part "
    // (erg/g)". Without a closing bracket the rate part is empty and the whole rest goes to the
    // second.
    const std::string rate_part = close == std::string::npos ? std::string() : rest.substr(0, close + 1);
    const std::string src2_part = close == std::string::npos ? rest : rest.substr(close + 1);

    const bool well = type == type_well;
    if (!well && type != type_node) {
        msg_both("(/TR10,A/TR15,A/TR15,A)",
                 {txt_type_error, std::string(txt_type_input) + type + std::string(txt_type_unknown), txt_type_list});
        run.errflag(err_source_type) = true;
        return false;
    }
    fio::write(unit_echo, "(/TR10,A)", {well ? txt_well_group : txt_point_group});
    int kodd = 0;
    // The units are settled before the block is read, since sinkwell and sinknode multiply each
    // rate by the SRC1 factor as they store it.
    getunits("SRC1", rate_part, kodd);
    getunits("SRC2", src2_part, kodd);
    if (well) {
        sinkwell();
    } else {
        sinknode();
    }
    return true;
}

// The sources of the period; false when the rest of the period is not read.
bool read_sources(int nsrce, bool first_period, Array1<double>& flags)
{
    if (nsrce == -1) {
        // The first period has no predecessor, so the note about unchanged sources is left out.
        if (!first_period) {
            fio::write(unit_log, "(TR10,A)", {txt_sources_kept});
            fio::write(unit_echo, "(TR10,A)", {txt_sources_kept});
        }
        return true;
    }
    if (nsrce == 0) {
        fio::write(unit_log, "(TR10,A)", {txt_sources_none});
        fio::write(unit_echo, "(TR10,A)", {txt_sources_none});
        clear_sources();
        return true;
    }
    // Counts below -1 change no source and write no note.
    if (nsrce < 0) {
        return true;
    }

    if (nsrce <= 2) {
        const std::string_view note = nsrce == 1 ? txt_sources_one : txt_sources_two;
        fio::write(unit_log, "(TR10,A)", {note});
        fio::write(unit_echo, "(TR10,A)", {note});
    }
    // Format 1 has no type line: its one block holds wells, and the factors are set to 1 so that
    // the values are taken as cgs. The other formats set the units group by group.
    if (ctl.ifmtver == 1) {
        units.unitfac(kind::SRC1) = 1.0;
        units.unitlab(kind::SRC1) = pad_label(lab_rate_cgs);
        units.unitfac(kind::SRC2) = 1.0;
        units.unitlab(kind::SRC2) = pad_label(lab_enthalpy_cgs);
        sinkwell();
    } else {
        for (int g = 1; g <= nsrce; ++g) {
            if (!read_source_group()) {
                return false;
            }
        }
    }

    fio::write(unit_echo, "(/A/)", {txt_active_cells});
    for (int n = 1; n <= mesh.nxyz; ++n) {
        // New groups do not clear the older ones, so the flags printed here also include cells
        // still active from earlier periods. They are copied because the slice printer is given an
        // array of doubles.
        flags(n) = source.isrc(n);
    }
    print_array_slices(2, flags, bc.ibc, unit_echo, 1.0, fmt_flags, 0);
    return true;
}

// Next output times of the outputs without a time interval, and `tnext`.
void schedule_without_changes()
{
    for (int n = 1; n <= noutputs; ++n) {
        // Outputs without an interval of their own fall due at the end of the period.
        // run.period_end must already be that of the new period when this runs.
        if (prt.prtint(n) <= 0.0) {
            prt.prtnext(n) = run.period_end;
        }
    }
    run.tnext = earliest_output_time(run.period_end);
}

}  // namespace

void sink(int& iperiod, int& istop)
{
    Array1<double> flags;
    if (flags.allocate(mesh.nxyz) != 0) {
        fio::write_list(iscreen, {txt_alloc_failed});
        run.errflag(err_alloc) = true;
        return;
    }

    // Counted before the record is read, so the counter also moves on for the record that ends the
    // run.
    ++iperiod;
    fio::set_record("the records of period " + std::to_string(iperiod));
    const bool first_period = iperiod == 1;
    // Taken before run.delt is overwritten. The 0 of the first period is never used as a step,
    // because period_accepted refuses a step of -1 or less there.
    const double step_to_keep = first_period ? 0.0 : run.delt;

    PeriodRecord r;
    const int st = read_period_record(r);
    if (st > 0) {
        msg_both("(/A/TR10,A)", {txt_record_stop, txt_record_check});
        istop += 1;
        run.errflag(err_record) = true;
        return;
    }
    if (st < 0) {
        // No end record: the periods read are all there is.
        msg_both("(/TR10,A/TR15,A)", {txt_input_ended, txt_run_ends});
        istop = 99;
        return;
    }
    // Tested before period_accepted, which would otherwise refuse the end marker as an end time
    // that is not later than the current time.
    if (r.period_end <= 0.0) {
        istop = 99;
        return;
    }
    if (ctl.itunit == 2) {
        const double end_read = r.period_end;
        const double delt_read = r.delt;
        r.period_end = years_to_seconds(r.period_end);
        // -1 is a code and not a time, so it is not converted.
        if (r.delt != -1.0) {
            r.delt = years_to_seconds(r.delt);
        }
        // The result is held in a variable so that the step is checked as well when the end time
        // fails.
        const bool end_ok = finite_value(r.period_end, end_read, "The end time of the period record");
        if (!finite_value(r.delt, delt_read, "The time step of the period record") || !end_ok) {
            return;
        }
    }
    if (!period_accepted(r, iperiod)) {
        return;
    }

    // A step of -1 in a period that follows one with run.delt = 5000 leaves 5000 in place; any
    // other accepted step replaces it.
    run.period_end = r.period_end;
    run.delt = r.delt <= -1.0 ? step_to_keep : r.delt;
    run.nsrce = r.nsrce;
    echo_period(iperiod, r.nparnew);
    note_print_changes(r.code);

    // The source arrays are allocated once, at the first accepted period, and kept. This has to
    // come before read_sources, which clears or fills them.
    if (!source.qmsrc.allocated()) {
        int status = 0;
        alloc_source(status);
        if (status != 0) {
            report_alloc_failure("sink, alloc_source");
            return;
        }
    }
    // After an unknown source type the rest of the period is not read, so neither the print
    // changes nor the new arrays are handled.
    if (!read_sources(r.nsrce, first_period, flags)) {
        return;
    }

    // `code` may have been cut by note_print_changes, which therefore has to run first.
    if (r.code != 0) {
        printopt(r.code);
    } else {
        schedule_without_changes();
    }

    if (r.nparnew != 0) {
        reinput_arrays(r.nparnew, istop);
    } else {
        fio::write(unit_echo, "(A)", {""});
    }
}

}  // namespace vk
