/*
 * Reads the VER3 print records in their fixed order and derives from them what is printed and
 * plotted. Codes are checked record by record and the intervals together after the last record;
 * only then are the selections worked out, so a refused code or interval, already set to 0,
 * selects nothing. The conversion of times to seconds comes last, after the step counts have been
 * checked. The grid sizes and `ctl.itunit` must be known by then.
 */
#include "input/definition/printopt_ver3.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "model/messages.h"
#include "model/run.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "input/definition/value_checks.h"
#include "model/print_controls.h"
#include "input/definition/printopt_common.h"
#include "model/mesh.h"
#include "model/helpers.h"
#include "platform/fio.h"

namespace vk {

namespace {

// Characters of line W beyond this length are ignored.
constexpr std::size_t line_w_len = 200;

constexpr std::string_view txt_bad_line_w = " *** ERROR, Invalid print control record ***";
constexpr std::string_view txt_need_three =
    "Printout width, print level and vertical averages (three integers) expected in: ";

// A print code of two digits: the tens digit and the units digit, each with
// the sign of the code.
int tens(int code) { return code / 10; }
// For example, code 31 gives 3 as tens and 1 as units, and code 1 gives 0 and 1.
int units_digit(int code) { return code % 10; }

// All three values are cleared together, so that no part of a refused line takes effect; the
// caller has already cleared `prt_pchg`.
void refuse_line_w(const std::string& line)
{
    msg_both("(/A/TR6,A/TR6,A)", {txt_bad_line_w, txt_need_three, line});
    run.errflag(error_print_controls) = true;
    prt.iprtwidth = 0;
    prt.iprtlev = 0;
    prt.prt_vavg = 0;
}

// Line W: printout width, print level, vertical averages and, optionally,
// the pressure-change output.
void read_line_w()
{
    std::string line;
    fio::read_line(unit_strip, line);
    line = line.substr(0, std::min(line.size(), line_w_len));
    // The line is held as text so that it can be tried twice without stepping back in the input:
    // first with four values, then with three. "1 2 0" fails the first try and passes the second,
    // with `prt_pchg` left at 0.
    if (fio::read_list_text(line, {prt.iprtwidth, prt.iprtlev, prt.prt_vavg, prt.prt_pchg}) != 0) {
        prt.prt_pchg = 0;
        if (fio::read_list_text(line, {prt.iprtwidth, prt.iprtlev, prt.prt_vavg}) != 0) {
            refuse_line_w(line);
        }
    }
}

// Record R7: the count and the cells (i, j, k) in one free-format read.
void read_ts_cells_ver3()
{
    // Takes the count alone, to learn how many values to expect; the branches below step back and
    // read the record again from its start, count included.
    fio::read_list(unit_strip, {prt.ntsloc_in});
    const int count = prt.ntsloc_in;
    if (count <= 0) {
        // No cells follow; a count of -1 selects every cell of the grid.
        prt.ntsloc = count;
        return;
    }
    if (count > max_tsloc) {
        refuse_ts_count(count);
        Array1<int> all;
        // The cells are read only to move past them, and the array is then discarded. `3LL` keeps
        // the size in 64 bits, since three times a large count would overflow an int.
        if (ts_count_readable(count) && all.allocate(1 + 3LL * count) == 0) {
            fio::backspace(unit_strip);
            fio::read_list(unit_strip, {all});
        }
    } else {
        std::array<int, 1 + 3 * max_tsloc> all{};
        // The read must ask for exactly the count and its cells, 7 values for a count of 2; asking
        // for the full array would run on into the records that follow.
        const std::span<int> used(all.data(), 1 + 3 * static_cast<std::size_t>(count));
        fio::backspace(unit_strip);
        fio::read_list(unit_strip, {used});
        keep_ts_cells(used.subspan(1), false);
    }
    // Both counts now agree on the cells kept: of 3 cells read with one outside the grid, both
    // become 2.
    prt.ntsloc_in = prt.ntsloc;
}

}  // namespace

void printopt_ver3(int code)
{
    // With another code there is no line W to read, and the width, level and averages keep their
    // earlier values.
    if (code == 99) {
        read_line_w();
        echo_print_heading();
        echo_width();
        echo_level();
        echo_vavg();
    }

    // The assignments below are partly conditional, so without this a selection from an earlier
    // period would stay on.
    prt.prtsel.fill(0);
    auto& pi = prt.prtint;
    auto& pc = prt.prtcode;
    // Each code is checked against its list after its record, so that the
    // message names the record's line; codes 6 and 7 are not used.
    fio::read_list(unit_strip, {pi(1), pi(2), pi(3), pi(4), pc(1)});
    check_print_code(pc(1), codes_0_to_3, "Saturation print code");
    fio::read_list(unit_strip, {pi(5), pc(2), pi(6), pc(3), pi(7), pc(4)});
    check_print_code(pc(2), codes_two_off_on, "Density print code");
    check_print_code(pc(3), codes_two_off_on, "Viscosity print code");
    check_print_code(pc(4), codes_two_0_to_3, "Potential print code");
    fio::read_list(unit_strip, {pi(8), pc(5), pi(9), pc(6), pi(10), pc(7)});
    check_print_code(pc(5), codes_two_0_to_3, "Velocity print code");
    fio::read_list(unit_strip, {pi(11), pc(8), pi(12), pi(13)});
    check_print_code(pc(8), codes_two_off_on, "Porous-media properties print code");
    // Interval 15 stands last in this record, after 16 and 17; the order of the list is that of
    // the input, not of the indices.
    fio::read_list(unit_strip, {pi(14), pi(16), pc(9), pi(17), pi(15)});
    check_print_code(pc(9), codes_two_off_on, "Dimensionless numbers print code");
    fio::read_list(unit_strip, {pi(18), pi(19), prt.iplot, pi(20)});
    prt.ntsloc = 0;
    prt.ntsloc_in = 0;
    // Either sign means that the output is on, hence the magnitude. The test uses the value as
    // read: with -0.5, which the check below sets to 0, the cell record is still read and the
    // input stays in step.
    if (std::abs(pi(20)) > 0.0) {
        read_ts_cells_ver3();
    }
    for (int n = 1; n <= noutputs; ++n) {
        check_step_interval(pi(n));
    }

    // Selections from the intervals and the print codes.
    auto& ps = prt.prtsel;
    for (int k = 1; k <= 3; ++k) {
        ps(k) = std::abs(pi(k)) > 0.0 ? 1 : 0;
    }
    ps(4) = pc(1);
    if (std::abs(pi(17)) > 0.0) {
        ps(5) = 1;
        ps(6) = 1;
    }
    ps(7) = tens(pc(2));
    ps(13) = units_digit(pc(2));
    ps(8) = tens(pc(3));
    ps(14) = units_digit(pc(3));
    ps(12) = tens(pc(4));
    ps(18) = units_digit(pc(4));
    // Directions with a single cell are left unselected. On a 10 x 1 x 5 grid, velocity code 12
    // sets entries 9 and 11 to 1 and entries 15 and 17 to 2, while 10 and 16 stay 0.
    const bool dir[3] = {mesh.nx > 1, mesh.ny > 1, mesh.nz > 1};
    for (int d = 0; d < 3; ++d) {
        if (dir[d]) {
            ps(9 + d) = tens(pc(5));
            ps(15 + d) = units_digit(pc(5));
        }
    }
    // Each digit of this code drives two selections: code 10 turns on 25 and 26 and leaves 23 and
    // 24 at 0.
    ps(25) = tens(pc(8));
    ps(26) = tens(pc(8));
    ps(23) = units_digit(pc(8));
    ps(24) = units_digit(pc(8));
    ps(27) = tens(pc(9));
    ps(28) = units_digit(pc(9));
    if (std::abs(pi(12)) > 0.0) {
        ps(19) = 1;
    }
    if (std::abs(pi(13)) > 0.0) {
        for (int d = 0; d < 3; ++d) {
            if (dir[d]) {
                ps(20 + d) = 1;
            }
        }
    }

    // Plot type: a type without a writer becomes 0.
    if (!echo_plot(plot_lines_ver3)) {
        prt.iplot = 0;
    }

    prt.prt_source = std::abs(pi(9)) > 0.0 || std::abs(pi(10)) > 0.0 ? 1 : 0;

    if (ctl.itunit == 2) {
        for (int n = 1; n <= noutputs; ++n) {
            // Negative intervals count time steps and must not be scaled.
            if (pi(n) > 0.0) {
                const double as_read = pi(n);
                pi(n) = years_to_seconds(pi(n));
                if (!finite_value(pi(n), as_read, "Print interval " + std::to_string(n) + " of the print records")) {
                    pi(n) = 0.0;
                }
            }
        }
    }
}

}  // namespace vk
