/*
 * Sets up when each kind of output is due. A reader for the format at hand fills the shared table
 * of intervals, in which a positive value is a span of time, a negative one a number of time steps
 * and zero means off; the schedule step then echoes the table and derives the next output times
 * from it, so it must run last. In the older formats one default interval is read and handed to
 * the outputs that the print selections switch on or, in a partial change, to those already
 * active.
 */
#include "input/definition/printopt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "model/run.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "input/definition/value_checks.h"
#include "model/next_output_time.h"
#include "model/print_controls.h"
#include "input/definition/printopt_common.h"
#include "input/definition/printopt_ver3.h"
#include "model/helpers.h"
#include "platform/fio.h"

namespace vk {

namespace {

// Interval echo, in the order of the lines: the label of a step interval and
// the label of a time interval.
struct IntervalLabels {
    // Index of the output in prtint. The table is walked in its own order, so output 17 is echoed
    // before 16, and the position in the table is not the index.
    int n;
    std::string_view steps;
    std::string_view time;
};
constexpr IntervalLabels interval_labels[] = {
    {1, "Output Interval, Pressure:", "Output Interval, Pressure: "},
    {2, "Output Interval, Enthalpy:", "Output Interval, Enthalpy: "},
    {3, "Output Interval, Temperature:", "Output Interval, Temperature: "},
    {4, "Output Interval, Saturation:", "Output Interval, Saturation: "},
    {5, "Output Interval, Density:", "Output Interval, Density: "},
    {6, "Output Interval, Viscosity:", "Output Interval, Viscosity: "},
    {7, "Output Interval, Potential:", "Output Interval, Potential: "},
    {8, "Output Interval, Velocity:", "Output Interval, Velocity: "},
    {9, "Output Interval, B.C. flow rates:", "Output Interval, B.C. flow rates: "},
    {10, "Output Interval, Source flow rates:", "Output Interval, Source flow rates: "},
    {11, "Output Interval, Porous Media Properties:", "Output Interval, Porous media properties: "},
    {12, "Output Interval, Porosity:", "Output Interval, Porosity: "},
    {13, "Output Interval, Permeability:", "Output Interval, Permeability: "},
    {14, "Output Interval, Balance Tables:", "Output Interval, Balance tables: "},
    {15, "Output Interval, Restart data:", "Output Interval, Restart data: "},
    {17, "Output Interval, Residuals:", "Output Interval, Residuals: "},
    {16, "Output Interval, Dimensionless Numbers:", "Output Interval, Dimensionless numbers: "},
    {18, "Output Interval, Scalar Plot Data:", "Output Interval, Scalar plot data: "},
    {19, "Output Interval, Vector Plot Data:", "Output Interval, Vector plot data: "},
    {20, "Output Interval, Time Series Plot Data:", "Output Interval, Time series plot data: "},
};
constexpr int restart_output = 15;
constexpr int timeseries_output = 20;

constexpr std::string_view txt_every = "every ";
constexpr std::string_view txt_th_step = "th time step";
constexpr std::string_view txt_unit_yr = " (yr)";
constexpr std::string_view txt_unit_s = " (s)";
constexpr std::string_view txt_end_of_period = "at end of simulation period";
constexpr std::string_view txt_source_note = "Fluxes for source/sink nodes printed to Out_source";
constexpr std::string_view txt_bcflow_note1 = "Fluxes for specified value nodes, specified flux nodes, ";
constexpr std::string_view txt_bcflow_note2 = "and seepage nodes printed to Out_bcflow";
constexpr std::string_view txt_ts_count = "Time series data written to Plot_timeseries file for";
constexpr std::string_view txt_nodes = " nodes";
constexpr std::string_view txt_arrays_selected = "Number of Variable Arrays Selected to be Printed: ";

// The interval of the restart dump in the older formats: in effect due only
// at the ends of the periods.
constexpr double restart_interval_old = 1e40;

// Outputs of the older formats that get the default interval when one of
// their print selections has a value from 1 to `top`.
struct SelectedOutput {
    int n;
    std::vector<int> sels;
    // Highest code that counts as on: saturation, with top = 3, gives output 4 an interval for the
    // codes 1, 2 and 3.
    int top;
};
const SelectedOutput selected_outputs[] = {
    {1, {1}, 1},
    {2, {2}, 1},
    {3, {3}, 1},
    {4, {4}, 3},
    {5, {7, 13}, 1},
    {6, {8, 14}, 1},
    {7, {12, 18}, 1},
    {8, {9, 10, 11, 15, 16, 17}, 3},
    {11, {23, 24, 25, 26}, 1},
    {12, {19}, 1},
    {13, {20, 21, 22}, 1},
    {17, {5, 6}, 1},
};
// Outputs whose interval a partial change replaces by the new default.
constexpr int partial_outputs[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 18};
// Plot types of the older formats with a scalar plot file.
constexpr int scalar_plot_types_old[] = {1, 2, 3, 8, 9};

void skip_line()
{
    std::string line;
    fio::read_line(unit_strip, line);
}

// What each print selection of the older formats selects, and whether it
// takes the codes 0 .. 3 (else 0 or 1).
struct Selection {
    std::string_view what;
    bool four;
};
constexpr Selection selections_old[26] = {
    {"pressure", false},         {"enthalpy", false},          {"temperature", false},
    {"saturation", true},        {"mass residual", false},     {"energy residual", false},
    {"water density", false},    {"water viscosity", false},   {"water flow in x", true},
    {"water flow in y", true},   {"water flow in z", true},    {"water potential", true},
    {"steam density", false},    {"steam viscosity", false},   {"steam flow in x", true},
    {"steam flow in y", true},   {"steam flow in z", true},    {"steam potential", true},
    {"porosity", false},         {"x permeability", false},    {"y permeability", false},
    {"z permeability", false},   {"thermal conductivity", false}, {"rock specific heat", false},
    {"rock density", false},     {"rock compressibility", false},
};

// Reads the selections `first`..`last` of `prtsel` as one record; a code
// outside its list is refused.
void read_prtsel(int first, int last)
{
    // subspan takes a zero-based start and a length: first = 7 and last = 12 read six codes from
    // offset 6, that is prtsel(7) to prtsel(12), straight into the array.
    fio::read_list(unit_strip, {prt.prtsel.span().subspan(first - 1, last - first + 1)});
    for (int k = first; k <= last; ++k) {
        const Selection& s = selections_old[k - 1];
        check_print_code(prt.prtsel(k), s.four ? std::span<const int>(codes_0_to_3) : codes_off_on,
                         "Print selection " + std::to_string(k) + " (" + std::string(s.what) + ")");
    }
}

// The time-series cells of the older formats, one record of i, j, k each.
void read_ts_cells_old()
{
    // A copy, so the loops run over the number of records in the input whatever the calls below do
    // to ntsloc.
    const int count = prt.ntsloc;
    if (count > max_tsloc) {
        refuse_ts_count(count);
        // The cells of a refused count are still read and dropped, so that the next read starts at
        // the record after them. This is done only for a count that ts_count_readable accepts.
        if (ts_count_readable(count)) {
            for (int c = 0; c < count; ++c) {
                int i = 0, j = 0, k = 0;
                fio::read_list(unit_strip, {i, j, k});
            }
        }
    } else {
        // Flat triples: cell c, counted from 0, holds i, j and k at 3c, 3c + 1 and 3c + 2, so the
        // third cell starts at element 6.
        std::vector<int> ijk(3 * static_cast<std::size_t>(count));
        for (int c = 0; c < count; ++c) {
            fio::read_list(unit_strip, {ijk[3 * c], ijk[3 * c + 1], ijk[3 * c + 2]});
        }
        keep_ts_cells(ijk, true);
    }
    prt.ntsloc_in = prt.ntsloc;
}

// Formats 2FOR and VER2: the records, the default interval and the intervals
// derived from it.
void printopt_old(int code)
{
    // Code 99 asks for the full set; any other code gives by its size the number of items to read,
    // its sign ignored. Code -3 gives m = 3, and 99 is clamped to the 7 items that exist. Code 0
    // still reads the interval.
    const int m = code == 99 ? 99 : std::abs(code);
    const int nitems = std::clamp(m, 1, 7);

    if (ctl.ifmtver == 1) {
        skip_line();
    }
    // Preset with the present settings, so that items beyond nitems keep their values when all six
    // are copied back. With nitems = 3 the read replaces only iplot and iprtwidth.
    int group[6] = {prt.iplot, prt.iprtwidth, prt.iprtlev, prt.prt_vavg, prt.prt_source, prt.ntsloc};
    fio::read_list(unit_strip, {prt.prtint_dflt, std::span<int>(group, nitems - 1)});
    prt.iplot = group[0];
    prt.iprtwidth = group[1];
    prt.iprtlev = group[2];
    prt.prt_vavg = group[3];
    prt.prt_source = group[4];
    prt.ntsloc = group[5];

    if (prt.prtint_dflt == 0.0) {
        prt.prtint_dflt = run.period_end;
    } else if (prt.prtint_dflt > 0.0 && ctl.itunit == 2) {
        // Only positive intervals are times, so step counts stay unconverted. The value before
        // conversion is kept for the check, since a huge number of years can overflow in seconds;
        // the end of the period then takes its place.
        const double as_read = prt.prtint_dflt;
        prt.prtint_dflt = years_to_seconds(prt.prtint_dflt);
        if (!finite_value(prt.prtint_dflt, as_read, "The print interval of the print record")) {
            prt.prtint_dflt = run.period_end;
        }
    }
    check_step_interval(prt.prtint_dflt);
    const double d = prt.prtint_dflt;

    echo_print_heading();
    // Only the items that this record supplied are echoed, hence the tests on m; 99 passes them
    // all.
    if (m >= 2) {
        echo_plot(plot_lines_old);
    }
    if (m >= 3) {
        echo_width();
    }
    if (m >= 4) {
        echo_level();
    }
    if (m >= 5) {
        echo_vavg();
    }

    if (m >= 7 && prt.ntsloc >= 1) {
        prt.prtint(timeseries_output) = d;
        read_ts_cells_old();
    } else {
        // A partial change of fewer than seven items switches the time series off.
        prt.prtint(timeseries_output) = 0.0;
    }

    if (code == 99) {
        // Cleared first because format 2FOR reads no selections 19 to 26 here; they must count as
        // off and not keep values from an earlier call.
        for (int k = 1; k <= 26; ++k) {
            prt.prtsel(k) = 0;
        }
        if (ctl.ifmtver == 1) {
            skip_line();
        }
        read_prtsel(1, 6);
        if (ctl.ifmtver == 1) {
            skip_line();
        }
        read_prtsel(7, 12);
        if (ctl.ifmtver == 1) {
            skip_line();
        }
        read_prtsel(13, 18);
        if (ctl.ifmtver == 2) {
            read_prtsel(19, 26);
        }

        // Stops short of output 20, whose interval has been set above and must survive.
        for (int n = 1; n < timeseries_output; ++n) {
            prt.prtint(n) = 0.0;
        }
        for (const SelectedOutput& o : selected_outputs) {
            const bool on = std::any_of(o.sels.begin(), o.sels.end(), [&](int k) {
                return prt.prtsel(k) >= 1 && prt.prtsel(k) <= o.top;
            });
            prt.prtint(o.n) = on ? d : 0.0;
        }
        // Outputs 9 and 10 are in no entry of selected_outputs, so after the clearing above they
        // get an interval only here.
        if (prt.prt_source == 1) {
            prt.prtint(9) = d;
            prt.prtint(10) = d;
        }
        prt.prtint(restart_output) = restart_interval_old;
        if (std::find(std::begin(scalar_plot_types_old), std::end(scalar_plot_types_old), prt.iplot) !=
            std::end(scalar_plot_types_old)) {
            prt.prtint(18) = d;
        }
    } else {
        for (int n : partial_outputs) {
            // A nonzero interval marks the output as active; one that is off stays off under the
            // new default, and a step interval is replaced as well.
            if (prt.prtint(n) != 0.0) {
                prt.prtint(n) = d;
            }
        }
    }
}

// Every format: the interval echo, the notes and the schedule.
void printopt_schedule()
{
    for (const IntervalLabels& l : interval_labels) {
        const double v = prt.prtint(l.n);
        if (v < 0.0) {
            // The sign only marks a step count, so -5 is echoed as every 5th time step.
            fio::write(unit_echo, "(TR10,A,T53,A,I5,A)",
                       {l.steps, txt_every, static_cast<int>(std::abs(v)), txt_th_step});
        } else if (l.n == restart_output && ctl.ifmtver < 3) {
            fio::write(unit_echo, "(TR10,A,T50,A)", {l.time, txt_end_of_period});
        } else if (ctl.itunit == 2) {
            fio::write(unit_echo, "(TR10,A,T53,1P,G14.5,A)", {l.time, seconds_to_years(v), txt_unit_yr});
        } else {
            fio::write(unit_echo, "(TR10,A,T53,1P,G14.5,A)", {l.time, v, txt_unit_s});
        }
    }

    const bool log = fio::is_open(unit_log);
    // The notes apply to step intervals as well, hence the absolute value.
    if (log && std::abs(prt.prtint(10)) > 0.0) {
        fio::write(unit_log, "(TR10,A)", {txt_source_note});
    }
    if (log && std::abs(prt.prtint(9)) > 0.0) {
        fio::write(unit_log, "(TR10,A/TR15,A)", {txt_bcflow_note1, txt_bcflow_note2});
    }

    for (int n = 1; n <= noutputs; ++n) {
        const double v = prt.prtint(n);
        // Only time intervals have an output time that can be worked out ahead. Step intervals and
        // outputs that are off get the end of the period, so they do not pull the next output time
        // forward.
        prt.prtnext(n) = v > 0.0 ? next_output_time(run.simtime, v) : run.period_end;
    }
    run.tnext = earliest_output_time(run.period_end);

    int nsel = 0;
    for (int k = 1; k <= 26; ++k) {
        nsel += prt.prtsel(k);
    }
    if (log) {
        fio::write(unit_log, "(TR10,A,I3,A)", {txt_ts_count, prt.ntsloc_in, txt_nodes});
        fio::write(unit_log, "(TR10,A,I2)", {txt_arrays_selected, nsel});
    }
}

}  // namespace

void printopt(int code)
{
    if (ctl.ifmtver == 3) {
        printopt_ver3(code);
    } else {
        printopt_old(code);
    }
    printopt_schedule();
}

}  // namespace vk
