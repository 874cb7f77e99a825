// Pressure forms of the PRES record's CALC form: the top pressure of a
// hydrostatic profile (computed with the initial state), a piecewise-linear
// profile with depth, and top pressures per column.
#include "model/messages.h"
#include "input/arrays/array_messages.h"
#include "model/run.h"
#include "input/arrays/array_input.h"
#include "input/arrays/calc_forms.h"
#include "input/arrays/lin_interp.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/units.h"
#include "model/bc.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/variables.h"
#include "platform/fio.h"
#include "properties/table_limits.h"

namespace vk {

namespace {

// Shared by an unreadable record and an unknown option; both make calc_pres return false.
constexpr int kFlagOption = 60;
constexpr std::string_view kOptionUnreadable = "**** INPUT ERROR: Data for CALC option for Pressure *** ";
constexpr std::string_view kFmtOptionInvalid = "(/A,I6,A)";
constexpr std::string_view kOptionInvalid1 = "**** INPUT ERROR: CALC option for Pressure not valid, option =";
constexpr std::string_view kOptionInvalid2 = " (options 1, 11, 21, 22) ***";

constexpr int kFlagColumn = 130;
constexpr int kFlagColumnCount = 131;
constexpr std::string_view kFmtColumn = "(/5X,A,A,A/10X,A,2I4)";
constexpr std::string_view kFmtColumnCount = "(/5X,A,A,A/10X,A,I4,A,I4,A)";
constexpr std::string_view kInputError = "**** INPUT ERROR: ";
constexpr std::string_view kPressure = "pressure";
constexpr std::string_view kEndStars = " ***";
constexpr std::string_view kColumnInvalid = "Column designation is invalid for I,J= ";
constexpr std::string_view kMoreColumns1 = "Data input for more columns (";
constexpr std::string_view kMoreColumns2 = ") than exist in mesh (";
constexpr std::string_view kMoreColumns3 = ")";

constexpr int kFlagTop = 56;
constexpr std::string_view kFmtTop = "(A/10X,A,1P,G12.5,A,2I4)";
constexpr std::string_view kTopBeyond = "**** INPUT ERROR: P at top of mesh is beyond table limits ***";
constexpr std::string_view kTopP = " P=  ";
constexpr std::string_view kForIJ = " for I,J= ";

// Pressure code stored in units.kod, unrelated to the error flag of the same number. It leaves the
// cell pressures to be computed later from ptop_col.
constexpr int kHydrostatic = 60;

// Piecewise linear in depth through the breakpoints; the top pressure of
// each column is the pressure of its top layer that is not inactive.
void depth_profile()
{
    Array1<double> elev(max_breakpoints);
    Array1<double> pres(max_breakpoints);
    const int m = read_depth_profile("PRES", elev, pres);
    // The reader has already reported the bad profile, so pressures and top pressures stay as they
    // were.
    if (m == 0) {
        return;
    }
    const double f = units.unitfac(kind::PRES);
    for (int k = mesh.nz; k >= 1; --k) {
        // Elevation depends on the layer alone, so one interpolation serves all its cells. The
        // breakpoints are still in input units, hence the factor afterwards.
        const double pk = lin_interp(variables.z(k), m, elev, pres) * f;
        for (int j = 1; j <= mesh.ny; ++j) {
            for (int i = 1; i <= mesh.nx; ++i) {
                // Areal column number with i running fastest: for nx = 4, i = 3 and j = 2 give 7.
                const int c = i + mesh.nx * (j - 1);
                // A column without active cells takes the top layer's pressure.
                if (variables.ktop(c) == k || (k == mesh.nz && variables.ktop(c) == 0)) {
                    bc.ptop_col(c) = pk;
                }
                const bool active = mesh.nodeseq(i + mesh.nx * (k - 1), j) != 0;
                variables.p(cell_of(i, j, k)) = active ? pk : 0.0;
            }
        }
    }
}

// Records of column i, j and top pressure until i = 0; a value of 0 or
// less leaves the column at the common top pressure.
void column_records()
{
    const double f = units.unitfac(kind::PRES);
    int count = 0;
    for (;;) {
        int i = 0, j = 0;
        double v = 0.0;
        fio::read_list(unit_strip, {i, j, v});
        // Tested before the range check, otherwise the closing record would be reported as an
        // invalid column.
        if (i == 0) {
            break;
        }
        if (i < 0 || i > mesh.nx || j < 1 || j > mesh.ny) {
            msg_both(kFmtColumn, {kInputError, kPressure, kEndStars, kColumnInvalid, i, j});
            // Reading goes on after a bad record, so one run reports all invalid columns up to the
            // end record.
            run.errflag(kFlagColumn) = true;
            continue;
        }
        // Counts valid records, not distinct columns: a repeated column counts again, and so does
        // one whose value is 0 or less. Three valid records on a mesh of two columns therefore set
        // flag 131. For a repeated column the last positive value wins.
        ++count;
        if (v > 0.0) {
            bc.ptop_col(i + mesh.nx * (j - 1)) = v * f;
        }
    }
    if (count > mesh.nxy) {
        msg_both(kFmtColumnCount, {kInputError, kPressure, kEndStars, kMoreColumns1, count, kMoreColumns2, mesh.nxy,
                                   kMoreColumns3});
        run.errflag(kFlagColumnCount) = true;
    }
}

// Compares the top pressures in internal units with the table limits, so it must run after
// conversion. The upper limit holds in each case, while the lower one is waived for an unconfined
// top. Each offending column gets its own message, and the flag does not stop the reader.
void check_top_pressures()
{
    for (int c = 1; c <= mesh.nxy; ++c) {
        const double pt = bc.ptop_col(c);
        if (pt > tablim::pmax || (!ctl.unconfined && pt < tablim::pmin)) {
            int i = 0, j = 0, k = 0;
            areal_to_ijk(c, i, j, k, mesh.nx, mesh.ny);
            msg_both(kFmtTop, {kTopBeyond, kTopP, pt, kForIJ, i, j});
            run.errflag(kFlagTop) = true;
        }
    }
}

}  // namespace

// Reads the option record, sets the pressure code and fills the top pressures, or for option 11
// the cell pressures too. False comes back for an unreadable record or unknown option; bad columns
// and top pressures beyond the limits just set flags and still return true.
bool calc_pres()
{
    // Stays 1 when ifmtver is 1, because that record holds the top pressure alone.
    int opt = 1;
    double top = 0.0;
    const int st = ctl.ifmtver == 1 ? fio::read_list_stat(unit_strip, {top})
                                    : fio::read_list_stat(unit_strip, {opt, top});
    // Comes before the general status test so that the end of input is dealt with apart from
    // unreadable data.
    stop_at_end_of_input(st);
    if (st != 0) {
        msg_both("(/A)", {kOptionUnreadable});
        run.errflag(kFlagOption) = true;
        return false;
    }
    const double f = units.unitfac(kind::PRES);
    array_input.ptop = top * f;
    switch (opt) {
    case 1:
        units.kod(kind::PRES) = kHydrostatic;
        bc.ptop_col.fill(array_input.ptop);
        break;
    case 11:
        // The profile gives finished cell pressures, so the code is a plain layout code and not
        // the hydrostatic one; inputph then echoes them as given values.
        units.kod(kind::PRES) = mesh.nx == 1 ? 1 : 3;
        depth_profile();
        break;
    case 21:
        units.kod(kind::PRES) = kHydrostatic;
        // The single top value of the option record is not used for the columns here; the whole
        // array is read and then converted in place.
        fio::read_list(unit_strip, {bc.ptop_col});
        for (int c = 1; c <= mesh.nxy; ++c) {
            bc.ptop_col(c) *= f;
        }
        break;
    case 22:
        units.kod(kind::PRES) = kHydrostatic;
        // Must precede the records, so that columns they don't name, or name with no positive
        // value, hold the common top pressure.
        bc.ptop_col.fill(array_input.ptop);
        column_records();
        break;
    default:
        msg_both(kFmtOptionInvalid, {kOptionInvalid1, opt, kOptionInvalid2});
        run.errflag(kFlagOption) = true;
        return false;
    }
    check_top_pressures();
    return true;
}

}  // namespace vk
