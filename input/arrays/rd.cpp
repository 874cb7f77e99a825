/*
 * Reads the values of one array record from `unit_strip` by the keyword in its format line, and
 * leaves them in `target` converted to the program's units. `rd` picks the reader and sets the
 * input code; the small readers spread rows, layers, columns or rock-type values over the cells.
 * Some readers convert the values themselves and the rest are scaled by `rd` afterwards, so a
 * value must pass through only one of the two. The rock and constant forms also fill the table
 * `rock_val`, and the single-cell form marks its cells in `bc.nodein`. Cells with `ibc` -1 are set
 * to 0 at the end unless a reader reported a fault.
 */
#include "input/arrays/rd.h"

#include <string>

#include "model/messages.h"
#include "model/run.h"
#include "input/arrays/array_messages.h"
#include "input/arrays/rock_functions.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "input/definition/text_fields.h"
#include "model/units.h"
#include "model/bc.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "platform/fio.h"

namespace vk {

namespace {

constexpr std::string_view kAllocFailed = "ARRAY ALLOCATION FAILED: rd";
constexpr int kFlagAlloc = 182;
constexpr int kFlagRockForm = 21;
constexpr int kFlagRefused = 63;

constexpr std::string_view kInputErrorDefining = "*** INPUT ERROR: defining ";
constexpr std::string_view kEndStars = " ***";

constexpr std::string_view kFmtNodeOutside = "(/A,A,A,3I4,A)";
constexpr std::string_view kNodeOutside1 = "**** INPUT ERROR: NODE record of ";
constexpr std::string_view kNodeOutside2 = " names a cell outside the mesh: I,J,K =";

constexpr double kSaturatedMark = -77.0;
constexpr int kSaturatedCode = 77;
constexpr double kNodeTempMark = -99.0;

void scale(Array1<double>& a, double f)
{
    for (std::int64_t n = 1; n <= a.extent(); ++n) {
        a(n) *= f;
    }
}

// ROCK: one record of rock type and value per rock type in use, then every
// cell in the computation takes the value of its rock type. False after a
// read fault.
bool rd_rock(Array1<double>& target, std::string_view fmtline, int kodparm)
{
    // `rock_val` is used here for kinds 1 to 8 only. For another kind the form is reported, yet
    // its records are still read, so that the input stands at the next record afterwards.
    const bool has_row = kodparm >= 1 && kodparm <= 8;
    if (!has_row) {
        msg_kodparm(keyword_text(fmtline, 4), kodparm, kFlagRockForm);
    }
    for (int r = 1; r <= parameters.nrock; ++r) {
        int rt = 0;
        double v = 0.0;
        const int st = fio::read_list_stat(unit_strip, {rt, v});
        stop_at_end_of_input(st);
        if (st != 0) {
            msg_rock_read_fault(kodparm, fmtline);
            // Leaves before the cells are filled, so a partly read table does not reach `target`;
            // table rows already read keep their new values.
            return false;
        }
        if (!rock_in_use(rt)) {
            msg_rock_not_used(kodparm, fmtline, rt);
            // A record for an unused rock type still counts as one of the `nrock` records; no
            // extra one is read in its place.
            continue;
        }
        if (has_row) {
            parameters.rock_val(kodparm, rt) = v * units.unitfac(kodparm);
        }
    }
    if (has_row) {
        // Done once after the loop, when the values of all the accepted records are in the table.
        fill_by_rock_type(target, kodparm);
    }
    return true;
}

// With TOP each row of nx values is a read of its own, from layer nz down to 1 within a slice j,
// and `row` is spread over the cells. Otherwise a single read fills `target` in its storage order.
void rd_free(Array1<double>& target, std::string_view orient, Array1<double>& row)
{
    if (orient == "TOP") {
        for (int j = 1; j <= mesh.ny; ++j) {
            for (int k = mesh.nz; k >= 1; --k) {
                fio::read_list(unit_strip, {row});
                for (int i = 1; i <= mesh.nx; ++i) {
                    target(cell_of(i, j, k)) = row(i);
                }
            }
        }
    } else {
        fio::read_list(unit_strip, {target});
    }
}

void rd_cons(Array1<double>& target, int kodparm)
{
    double v = 0.0;
    fio::read_list(unit_strip, {v});
    // Converted here because the same number goes to the cells and to the table of rock values;
    // `rd` must not scale it again.
    v *= units.unitfac(kodparm);
    target.fill(v);
    if (kodparm >= 1 && kodparm <= 8) {
        for (int r = 1; r <= parameters.nrock; ++r) {
            parameters.rock_val(kodparm, parameters.rock_list(r)) = v;
        }
    }
}

void rd_rowc(Array1<double>& target, std::string_view orient, Array1<double>& layer)
{
    fio::read_list(unit_strip, {layer});
    const bool top = orient == "TOP";
    for (int j = 1; j <= mesh.ny; ++j) {
        for (int k = 1; k <= mesh.nz; ++k) {
            // With TOP the first value belongs to the top layer: for nz = 5, layer 5 takes value 1
            // and layer 1 takes value 5.
            const double v = top ? layer(mesh.nz + 1 - k) : layer(k);
            for (int i = 1; i <= mesh.nx; ++i) {
                target(cell_of(i, j, k)) = v;
            }
        }
    }
}

// One value per i, repeated through all layers and slices, so orientation plays no part.
void rd_colc(Array1<double>& target, Array1<double>& column)
{
    fio::read_list(unit_strip, {column});
    for (int j = 1; j <= mesh.ny; ++j) {
        for (int k = 1; k <= mesh.nz; ++k) {
            for (int i = 1; i <= mesh.nx; ++i) {
                target(cell_of(i, j, k)) = column(i);
            }
        }
    }
}

// NODE: records i, j, k, value until i = j = k = 0. Cells not named keep
// their values; a record outside the mesh is refused.
void rd_node(Array1<double>& target, int kodparm, int& kod, Array1<double>* hspec)
{
    // Clears the marks of an earlier record; after the loop a 1 stands just at the cells this
    // record named.
    bc.nodein.fill(-1);
    for (;;) {
        int i = 0, j = 0, k = 0;
        double v = 0.0;
        fio::read_list(unit_strip, {i, j, k, v});
        // Tested before the mesh limits, which would otherwise refuse the closing record of zeros.
        if (i == 0 && j == 0 && k == 0) {
            break;
        }
        if (i < 1 || i > mesh.nx || j < 1 || j > mesh.ny || k < 1 || k > mesh.nz) {
            msg_both(kFmtNodeOutside, {kNodeOutside1, param_name(kodparm), kNodeOutside2, i, j, k, kEndStars});
            run.errflag(flag_node_outside) = true;
            continue;
        }
        // Compared as read, before the unit factor changes the number. One such value is enough to
        // give the whole array code 77, and later records do not take it back.
        if (v == kSaturatedMark) {
            kod = kSaturatedCode;
        }
        const int n = cell_of(i, j, k);
        target(n) = v * units.unitfac(kodparm);
        if (hspec != nullptr) {
            (*hspec)(n) = kNodeTempMark;
        }
        bc.nodein(i + mesh.nx * (k - 1), j) = 1;
    }
}

void zero_inactive_cells(Array1<double>& target)
{
    for (int n = 1; n <= mesh.nxyz; ++n) {
        int i = 0, j = 0, k = 0;
        n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
        if (bc.ibc(i + mesh.nx * (k - 1), j) == -1) {
            target(n) = 0.0;
        }
    }
}

}  // namespace

void rd(Array1<double>& target, std::string_view fmtline, std::string_view orient, int kodparm, int& kod,
        Array1<double>* hspec)
{
    Array1<double> column;
    Array1<double> layer;
    if (column.allocate(mesh.nx) != 0 || layer.allocate(mesh.nz) != 0) {
        fio::write_list(iscreen, {kAllocFailed});
        run.errflag(kFlagAlloc) = true;
        return;
    }
    // Upper case and left-adjusted, so the keywords match however they were typed; only the first
    // 4 or 7 characters are compared.
    const std::string key = upcase(adjustl(field(fmtline, 10)));
    const std::string_view k4 = std::string_view(key).substr(0, 4);
    const std::string_view k7 = std::string_view(key).substr(0, 7);
    const double f = units.unitfac(kodparm);

    // Cleared by a reader that met a fault, so that `target` is then left as that reader left it.
    bool zero_inactive = true;
    if (k4 == "ROCK") {
        kod = 5;
        zero_inactive = rd_rock(target, fmtline, kodparm);
    } else if ((ctl.ifmtver == 3 && k7 == "RTFTEMP") || (ctl.ifmtver != 3 && k4 == "RXFT")) {
        zero_inactive = rd_rtftemp(target, fmtline, kodparm, kod);
    } else if (k7 == "RTFTIME") {
        zero_inactive = rd_rtftime(target, fmtline, kodparm, kod);
    } else if (k4 == "FREE") {
        kod = 1;
        rd_free(target, orient, column);
        scale(target, f);
    } else if (k4 == "CONS") {
        kod = 2;
        rd_cons(target, kodparm);
    } else if (k4 == "ROWC") {
        kod = 3;
        rd_rowc(target, orient, layer);
        scale(target, f);
    } else if (k4 == "COLC") {
        kod = 4;
        rd_colc(target, column);
        scale(target, f);
    } else if (k4 == "NODE") {
        kod = 1;
        // The code is preset to 1 because `rd_node` replaces it only on meeting the
        // saturated-water mark.
        rd_node(target, kodparm, kod, hspec);
    } else if (k4 == "SCAL" || k4 == "FACT" || k4 == "RXFT") {
        // RXFT arrives here only under format version 3; for other versions the earlier branch
        // takes it. A refused form leaves `kod` unchanged.
        msg_form_refused(kInputErrorDefining, param_name(kodparm), keyword_text(fmtline), kFlagRefused);
    } else {
        // A line with no known keyword is itself taken as the format of the values.
        kod = 1;
        fio::read_fmt(unit_strip, trim_right(fmtline), {target});
        scale(target, f);
    }
    if (zero_inactive) {
        zero_inactive_cells(target);
    }
}

}  // namespace vk
