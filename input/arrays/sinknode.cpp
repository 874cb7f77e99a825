/*
 * Reads point sources and sinks from the input, one cell per record, until a record with three
 * zero indices or a failed read. Each record is adjusted, checked against the grid, converted,
 * echoed and stored; the cell is then flagged as active unless a well already occupies its column.
 * The well rates must therefore be up to date when the block is read.
 */
#include "input/arrays/sinknode.h"

#include <string_view>

#include "model/messages.h"
#include "model/run.h"
#include "input/arrays/source_echo.h"
#include "input/arrays/source_enthalpy.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/units.h"
#include "model/mesh.h"
#include "model/source.h"
#include "platform/fio.h"

namespace vk {

namespace {

constexpr std::string_view txt_read_error = "ERROR - Problem with NODE input for point source/sink ";
constexpr std::string_view txt_invalid = "ERROR - Invalid i,j,k indices of source/sink node: ";
constexpr std::string_view txt_invalid_values = "i,j,k: ";
constexpr std::string_view txt_location = "Point source location indices    i:";
constexpr std::string_view txt_location_j = ",  j:";
constexpr std::string_view txt_location_k = ",  k:";
constexpr SourceEchoTexts txt_rates = {"Point Sink Node Flow Rate ......... ",
                                       "Point Source Node Flow Rate ......... ",
                                       "Point Source Fluid Temperature ....... ",
                                       "Calculated Source Fluid Enthalpy ",
                                       "Point Source Fluid Enthalpy .......... "};
constexpr std::string_view txt_in_well_column = "ERROR - Point source node in a cell column with a well";
constexpr std::string_view txt_ijk = "i,j,k = ";

constexpr int err_location = 105;
constexpr int err_read = 106;
constexpr int err_well_column = 112;

}  // namespace

void sinknode()
{
    while (true) {
        int i = 0, j = 0, k = 0;
        double rate = 0.0, value = 0.0;
        if (fio::read_list_stat(unit_strip, {i, j, k, rate, value}) != 0) {
            // The records that follow can no longer be told apart: the block ends.
            msg_both("(A)", {txt_read_error});
            run.errflag(err_read) = true;
            return;
        }
        if (i == 0 && j == 0 && k == 0) {
            return;
        }
        // Done after the test for the end record, so that three zeros still end the block on a
        // cylindrical grid.
        if (ctl.cylind && j == 0) {
            j = 1;
        }
        // Fluid taken out carries no prescribed temperature or enthalpy, so a value given with a
        // negative rate is dropped.
        if (rate < 0.0 && value != 0.0) {
            value = 0.0;
        }
        if (i < 1 || i > mesh.nx || j < 1 || j > mesh.ny || k < 1 || k > mesh.nz) {
            // Nothing is stored for a cell outside the grid.
            msg_both("(A/TR5,A,3I5)", {txt_invalid, txt_invalid_values, i, j, k});
            run.errflag(err_location) = true;
            continue;
        }

        if (ctl.cylind) {
            fio::write(unit_echo, "(/TR18,2(A,I4))", {txt_location, i, txt_location_k, k});
        } else {
            fio::write(unit_echo, "(/TR18,3(A,I4))", {txt_location, i, txt_location_j, j, txt_location_k, k});
        }
        const int n = cell_of(i, j, k);
        source.hnode(n) = source_enthalpy(value);
        source.qmnode(n) = rate * units.unitfac(kind::SRC1);
        echo_source_rates(txt_rates, rate, value, source.hnode(n));

        // Number of the column in the plan view, as used for the well arrays: with nx = 20, i = 5
        // and j = 3 give 45.
        const int m = i + mesh.nx * (j - 1);
        // On a cylindrical grid a point source may share a column with a well. Elsewhere the whole
        // column is refused, whichever layers the well opens; a well with a rate of 0 does not
        // count. sinkwell makes the opposite test, cell by cell, for wells read after points.
        if (ctl.cylind || source.wellq(m) == 0.0) {
            source.isrc(n) = 1;
        } else {
            msg_both("(/A/TR10,A,3I4)", {txt_in_well_column, txt_ijk, i, j, k});
            run.errflag(err_well_column) = true;
        }
    }
}

}  // namespace vk
