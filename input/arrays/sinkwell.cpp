/*
 * Reads a block of wells, each as a location record followed by a record of its open layers. Rate
 * and enthalpy are stored once per column, while open_cells flags the single cells in `isrc`, so a
 * well exists partly in column arrays and partly in cell arrays. A well with a wrong location or
 * layer count is reported and its layer record skipped, whereas a failed read ends the block
 * because the position in the input is lost.
 */
#include "input/arrays/sinkwell.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/messages.h"
#include "model/run.h"
#include "input/arrays/array_messages.h"
#include "input/arrays/source_echo.h"
#include "input/arrays/source_enthalpy.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/units.h"
#include "model/mesh.h"
#include "model/source.h"
#include "platform/array.h"
#include "platform/fio.h"

namespace vk {

namespace {

constexpr std::string_view txt_alloc_failed = "ARRAY ALLOCATION FAILED: sink";
constexpr std::string_view txt_read_error = "ERROR - Problem with WELL input for well source/sink ";
constexpr std::string_view txt_invalid = "ERROR - Invalid i,j indices or nlayers of well: ";
constexpr std::string_view txt_invalid_values = "i, j, nlayers: ";
constexpr std::string_view txt_location_i = "Well location indices    i: ";
constexpr std::string_view txt_location_j = ", j: ";
constexpr SourceEchoTexts txt_rates = {"Production Well Flow Rate ......... ",
                                       "Injection Well Flow Rate .......... ",
                                       "Injection Fluid Temperature ....... ",
                                       "Calculated Injection Fluid Enthalpy ",
                                       "Injection Fluid Enthalpy .......... "};
constexpr std::string_view txt_open_interval = "Well open interval indices   k: ";
constexpr std::string_view txt_k_range = "ERROR - Index for well open interval out of range ";
constexpr std::string_view txt_k = "k: ";
constexpr std::string_view txt_point_in_cell = "ERROR - Well source in a cell column with a point source";
constexpr std::string_view txt_ijk = "i,j,k = ";

constexpr int err_location = 108;
constexpr int err_layer = 109;
constexpr int err_point_source = 113;
constexpr int err_read = 114;
constexpr int err_alloc = 178;

void read_failure()
{
    msg_both("(A)", {txt_read_error});
    run.errflag(err_read) = true;
}

// Flags the open cells of the well of column (i, j) from its layer list.
void open_cells(int i, int j, std::span<const int> layers)
{
    // A layer that is refused does not stop the others: with nz = 10 the list 9, 10, 11 flags
    // cells 9 and 10 and sets the error for 11.
    for (int k : layers) {
        if (k < 1 || k > mesh.nz) {
            if (fio::is_open(unit_log)) {
                fio::write(unit_log, "(A/TR5,A,3I5)", {txt_k_range, txt_k, k});
            }
            run.errflag(err_layer) = true;
            continue;
        }
        const int n = cell_of(i, j, k);
        // Only the open cells are tested, so a point source elsewhere in the column is accepted
        // here. The test relies on clear_sources having zeroed the point rates of earlier periods.
        if (source.qmnode(n) != 0.0) {
            msg_both("(/A/TR10,A,3I4)", {txt_point_in_cell, txt_ijk, i, j, k});
            run.errflag(err_point_source) = true;
            continue;
        }
        source.isrc(n) = 1;
    }
}

}  // namespace

void sinkwell()
{
    Array1<int> layers;
    if (layers.allocate(mesh.nz) != 0) {
        fio::write_list(iscreen, {txt_alloc_failed});
        run.errflag(err_alloc) = true;
        return;
    }

    if (ctl.ifmtver == 1) {
        std::string heading;
        if (fio::read_line_stat(unit_strip, heading) != 0) {
            read_failure();
            return;
        }
    }

    // Format 3 blocks end only at a record with i and j both 0 or at a failed read. The others
    // also end after run.nsrce records, which sink must have set by then.
    const bool counted = ctl.ifmtver != 3;
    int nrecords = 0;
    while (true) {
        int i = 0, j = 0, nlayers = 0;
        double rate = 0.0, value = 0.0;
        if (fio::read_list_stat(unit_strip, {i, j, rate, value, nlayers}) != 0) {
            // The records that follow can no longer be told apart: the block ends.
            read_failure();
            break;
        }
        // Refused wells count too, as they take up records of the input like valid ones.
        ++nrecords;
        if (i == 0 && j == 0) {
            break;
        }
        // The end record has been handled above, so j = 0 can now only be a shorthand for the
        // single j of a cylindrical grid.
        if (ctl.cylind && j == 0) {
            j = 1;
        }
        if (rate < 0.0 && value != 0.0) {
            value = 0.0;
        }

        // A valid well has at most nz layer indices; a count of 0 or less still takes its record.
        const int nread = std::clamp(nlayers, 0, mesh.nz);
        // The length of the span tells the read how many numbers to take: three layers use the
        // first three places of the buffer, which is reused for every well.
        std::span<int> list = layers.span().subspan(0, static_cast<std::size_t>(nread));

        const bool valid = i >= 1 && i <= mesh.nx && j >= 1 && j <= mesh.ny && nlayers >= 1 && nlayers <= mesh.nz;
        if (!valid) {
            msg_both("(A/TR5,A,3I5)", {txt_invalid, txt_invalid_values, i, j, nlayers});
            run.errflag(err_location) = true;
            // Nothing is stored for the well; its layer record is passed over,
            // every index stated, so that the input stays in step.
            std::vector<int> stated(static_cast<std::size_t>(std::clamp(nlayers, 0, max_numbers_read)));
            // Sized by the stated count and not by nz: 14 layers on a grid of 10 need 14 numbers
            // read, up to max_numbers_read, or the remainder could be taken for the next well.
            if (fio::read_list_stat(unit_strip, {stated}) != 0) {
                read_failure();
                break;
            }
        } else {
            const int m = i + mesh.nx * (j - 1);
            fio::write(unit_echo, "(/TR18,A,I4,A,I4)", {txt_location_i, i, txt_location_j, j});
            // There is one place per column, so a second well record for the same column replaces
            // the rate and enthalpy, while the cells flagged for the first one stay flagged.
            source.wellh(m) = source_enthalpy(value);
            source.wellq(m) = rate * units.unitfac(kind::SRC1);
            echo_source_rates(txt_rates, rate, value, source.wellh(m));

            if (fio::read_list_stat(unit_strip, {list}) != 0) {
                read_failure();
                break;
            }
            // Nine layers fit on the first line, and further ones continue nine to a line.
            fio::write(unit_echo, "(TR23,A,9I4/(TR46,9I4))", {txt_open_interval, fio::Out(std::span<const int>(list))});
            open_cells(i, j, list);
        }

        // Tested after the layer record, so that the last counted well is read in full.
        if (counted && nrecords == run.nsrce) {
            break;
        }
    }
}

}  // namespace vk
