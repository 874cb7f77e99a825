/*
 * Shared checks and echo lines for the print and plot records, working on the values a format's
 * reader has just stored in `prt`. The echo functions turn a stored code into its text line and
 * pass over codes that have none. The checks correct a bad value in place, raise error 127 and
 * return, so that the reader can go on and report further errors in the same pass. The cell checks
 * compare with `mesh.nx`, `mesh.ny` and `mesh.nz`, so the grid sizes must be set before they are
 * called.
 */
#include "input/definition/printopt_common.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <limits>
#include <vector>

#include "model/messages.h"
#include "model/run.h"
#include "model/file_units.h"
#include "model/print_controls.h"
#include "model/mesh.h"
#include "platform/fio.h"

namespace vk {

namespace {

constexpr std::string_view txt_heading = "--- Printing Controls ---";
constexpr std::string_view width_lines[] = {"Printout formatted for 80 columns",
                                            "Printout formatted for 132 columns",
                                            "Printout formatted for 159 columns"};
constexpr std::string_view level_lines[] = {
    "Minimal output written to Calc_log file and terminal screen",
    "Partial output written to Calc_log file and terminal screen",
    "Complete output written to Calc_log file and terminal screen"};
constexpr std::string_view txt_vavg = "Vertically averaged values of P,H,T,Sw printed";

constexpr std::string_view txt_ts_warning = " *** WARNING, Input error for nodes for time series ***";
constexpr std::string_view txt_indices_of_node = "Indices of node ";
constexpr std::string_view txt_out_of_range = " out of range";
constexpr std::string_view txt_indices_reset = "Indicies reset to";
constexpr std::string_view txt_number_of_nodes = "Number of nodes ";
constexpr std::string_view txt_more_than_rows = " is more than the 20 that can be written";
constexpr std::string_view txt_bad_interval = " *** ERROR, Invalid print interval ***";
constexpr std::string_view txt_not_step_count =
    " is negative but not a count of time steps from 1 to 2147483647";
constexpr std::string_view txt_interval = "Interval ";
constexpr std::string_view txt_bad_code = " *** ERROR, Invalid print selection code ***";

constexpr std::string_view txt_explorer_none = "ASCII Explorer plotfile not presently available";
constexpr std::string_view txt_explorer = "ASCII Explorer plotfile written";
constexpr std::string_view txt_gnu_binary = "Binary gnu plotfile written";
constexpr std::string_view txt_gnu_ascii = "ASCII gnu plotfile written";
constexpr std::string_view txt_idl_binary = "Binary IDL plotfile written";
constexpr std::string_view txt_idl_ascii = "ASCII IDL plotfile written";
constexpr std::string_view txt_xyz_ascii = "ASCII tab-separated plotfile written";
constexpr std::string_view txt_k7_ascii = "ASCII K7 plotfile written";
constexpr std::string_view txt_k7_binary = "Binary K7 plotfile written";

// Drops the text when "Calc_log" is not open, so the echo functions can call it without testing
// the unit.
void log_line(std::string_view text)
{
    if (fio::is_open(unit_log)) {
        fio::write(unit_log, "(TR10,A)", {text});
    }
}

// Line of a code 0, 1, 2 from its table; no line for another value.
void echo_code(int code, const std::string_view (&lines)[3])
{
    // The codes come straight from the input, so this test also keeps the index inside the
    // three-line table.
    if (code >= 0 && code <= 2) {
        log_line(lines[code]);
    }
}

}  // namespace

const int codes_off_on[2] = {0, 1};
const int codes_0_to_3[4] = {0, 1, 2, 3};
const int codes_two_off_on[4] = {0, 1, 10, 11};
// Each digit runs from 0 to 3, which gives 4 x 4 = 16 values; 14 or 40, with a digit above 3, is
// not among them. The lists are in ascending order because the message of `check_print_code`
// prints them as they stand.
const int codes_two_0_to_3[16] = {0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33};

// Type n uses entry n - 1. Type 1 has a text here, if only to say that the plotfile is not
// available, so `echo_plot` returns true for it, while types 4 to 7 are empty and give false.
const std::string_view plot_lines_old[9] = {txt_explorer_none, txt_gnu_binary, txt_gnu_ascii, "", "", "",
                                            "", txt_k7_ascii, txt_k7_binary};
const std::string_view plot_lines_ver3[9] = {txt_explorer,   txt_gnu_binary, txt_gnu_ascii,
                                             txt_idl_binary, txt_idl_ascii,  txt_xyz_ascii,
                                             "",             txt_k7_ascii,   txt_k7_binary};

void echo_print_heading()
{
    fio::write(unit_echo, "(/A)", {txt_heading});
    if (fio::is_open(unit_log)) {
        fio::write(unit_log, "(/A)", {txt_heading});
    }
}

void echo_width() { echo_code(prt.iprtwidth, width_lines); }
void echo_level() { echo_code(prt.iprtlev, level_lines); }

void echo_vavg()
{
    if (prt.prt_vavg == 1) {
        log_line(txt_vavg);
    }
}

bool echo_plot(std::span<const std::string_view> lines)
{
    // The range is tested first so that the index is valid when the entry is looked up: with nine
    // lines, 9 takes the last entry and 10 is turned away.
    if (prt.iplot < 1 || prt.iplot > static_cast<int>(lines.size()) || lines[prt.iplot - 1].empty()) {
        return false;
    }
    log_line(lines[prt.iplot - 1]);
    return true;
}

// Zero (output off) and positive values (a time) pass unchanged.
void check_step_interval(double& interval)
{
    if (interval >= 0.0) {
        return;
    }
    // Every m steps, m = the integer part of the magnitude (-2.5: every 2 steps).
    const double steps = -interval;
    // The upper bound is 2147483648, exclusive, so that 2147483647.5 still passes, its integer
    // part fitting an int. A value such as -0.5 is refused because its integer part would be 0
    // steps.
    if (steps >= 1.0 && steps < static_cast<double>(std::numeric_limits<int>::max()) + 1.0) {
        return;
    }
    msg_both("(/A/TR6,A,1P,G12.4,A)", {txt_bad_interval, txt_interval, interval, txt_not_step_count});
    run.errflag(error_print_controls) = true;
    interval = 0.0;
}

// Call it straight after the read of the record that holds the code, since the message takes the
// input position at the time of the call.
bool check_print_code(int& code, std::span<const int> allowed, std::string_view what)
{
    if (std::find(allowed.begin(), allowed.end(), code) != allowed.end()) {
        return true;
    }
    std::string list;
    for (const int a : allowed) {
        // The separator is left out before the first value, so `codes_two_off_on` gives "0, 1, 10,
        // 11".
        list += (list.empty() ? "" : ", ") + std::to_string(a);
    }
    msg_both("(/A/TR6,A/TR6,A)", {txt_bad_code, std::string(what) + " = " + std::to_string(code) +
                                                    " is not one of " + list,
                                  fio::position(unit_strip)});
    run.errflag(error_print_controls) = true;
    // Zero is in each of the four lists above, so the corrected code is itself an allowed one.
    code = 0;
    return false;
}

void keep_ts_cells(std::span<const int> ijk, bool reset_high)
{
    const int size[3] = {mesh.nx, mesh.ny, mesh.nz};
    int kept = 0;
    // The cells lie one after another as i, j, k; the bound stops before an incomplete triple at
    // the end.
    for (std::size_t c = 0; c + 2 < ijk.size(); c += 3) {
        int idx[3] = {ijk[c], ijk[c + 1], ijk[c + 2]};
        bool low = false, high = false;
        for (int d = 0; d < 3; ++d) {
            low = low || idx[d] < 1;
            high = high || idx[d] > size[d];
        }
        if (low || high) {
            msg_both("(/A/TR6,A,3I4,A)", {txt_ts_warning, txt_indices_of_node, idx[0], idx[1], idx[2],
                                          txt_out_of_range});
        }
        // Only a cell whose faults are all on the high side can be reset. On a 20 x 10 x 5 grid
        // with `reset_high`, (25, 3, 2) becomes (1, 3, 2), but (25, 0, 2) is refused because of
        // its 0.
        if (high && !low && reset_high) {
            for (int d = 0; d < 3; ++d) {
                if (idx[d] > size[d]) {
                    idx[d] = 1;
                }
            }
            fio::write(iscreen, "(TR5,A,3I4)", {txt_indices_reset, idx[0], idx[1], idx[2]});
            if (fio::is_open(unit_log)) {
                fio::write(unit_log, "(TR5,A,3I4/)", {txt_indices_reset, idx[0], idx[1], idx[2]});
            }
        } else if (low || high) {
            run.errflag(error_print_controls) = true;
            // `kept` has not moved, so a refused cell leaves no gap in `tsloc`.
            continue;
        }
        if (kept == max_tsloc) {
            break;
        }
        // Counted before storing because the rows of `tsloc` are numbered from 1.
        ++kept;
        for (int d = 0; d < 3; ++d) {
            prt.tsloc(kept, d + 1) = idx[d];
        }
    }
    prt.ntsloc = kept;
}

// Only reports and clears; moving the input past the cells of the refused count is left to the
// caller.
void refuse_ts_count(int count)
{
    msg_both("(/A/TR6,A,I11,A)", {txt_ts_warning, txt_number_of_nodes, count, txt_more_than_rows});
    run.errflag(error_print_controls) = true;
    prt.ntsloc = 0;
}

bool ts_count_readable(long long count)
{
    // The cast makes the whole product 64-bit: a grid of 2000 x 2000 x 1000 has 4e9 cells, more
    // than an int holds.
    return count <= static_cast<long long>(mesh.nx) * mesh.ny * mesh.nz;
}

}  // namespace vk
