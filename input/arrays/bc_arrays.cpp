/*
 * Reads one per-column boundary array from the input strip and stores it in internal units.
 * read_bc_array looks the name up in kArrays, which supplies the unit factor, the layer that node
 * records must name and the error flag, then picks the reading form from the start of the format
 * line. It leaves in units.kod whether the array is uniform (2) or given column by column (1),
 * which the flux echoes rely on. Errors in single records or temperatures are flagged and reading
 * goes on; a refused form returns false.
 */
#include "input/arrays/bc_arrays.h"

#include <string>

#include "model/messages.h"
#include "model/run.h"
#include "input/arrays/array_messages.h"
#include "model/file_units.h"
#include "input/definition/text_fields.h"
#include "model/units.h"
#include "model/bc.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "platform/fio.h"
#include "properties/table_limits.h"

namespace vk {

namespace {

struct BcArray {
    std::string_view name;
    int kodd;                 // input code and units entry; 0 for no conversion
    int kod_index;
    bool bottom_layer;        // NODE records must name layer 1 (else layer nz)
    bool bounded_list;        // at most nxyz+1 NODE records without an end record
    int flag;
    std::string_view layer_message;
};

constexpr BcArray kArrays[] = {
    {"COND", kind::COND, kind::COND, true, true, 27, "**** INPUT ERROR: K must be 1 for CONDUCTION ***"},
    {"PREC", kind::PREC, kind::PREC, false, true, 48, "**** INPUT ERROR: K must be nz for precipitation ***"},
    {"TFLU", 0, kind::TFLU, false, false, 28, "**** INPUT ERROR: K must be nz for TFLUX ***"},
};

constexpr std::string_view kFmtColumnOutside = "(/A,2I4,A,A,A)";
constexpr std::string_view kColumnOutside = "**** INPUT ERROR: Column I,J =";
constexpr std::string_view kOutsideFor = " is outside the mesh for ";
constexpr std::string_view kEndStars = " ***";

constexpr std::string_view kFmtTprec = "(A,A,A,I4,A,2I4,A/11X,A,A,1P,G12.5)";
constexpr std::string_view kInputError = "**** INPUT ERROR: ";
constexpr std::string_view kOutsideLimits = " outside table limits at IJ =";
constexpr std::string_view kIJ = ";   I,J = ";
constexpr std::string_view kEndStars5 = " *****";
constexpr std::string_view kTflux = "Tflux";
constexpr std::string_view kEquals = " = ";
constexpr int kFlagTprec = 32;

// Any name other than COND and PREC gives the temperature array, so the caller has to look the
// name up in kArrays first.
Array1<double>& target_of(std::string_view name)
{
    if (name == "COND") {
        return bc.qcond;
    }
    if (name == "PREC") {
        return bc.qprec;
    }
    return bc.tprec;
}

double factor_of(const BcArray& a)
{
    return a.kodd == 0 ? 1.0 : units.unitfac(a.kodd);
}

void read_node_records(const BcArray& a, Array1<double>& target)
{
    const double f = factor_of(a);
    const int layer = a.bottom_layer ? 1 : mesh.nz;
    // One more than the number of cells, to leave room for the closing record of zeros: a bounded
    // list on a grid of 20 cells gets at most 21 reads.
    const long max_records = static_cast<long>(mesh.nxyz) + 1;
    for (long r = 1; !a.bounded_list || r <= max_records; ++r) {
        int i = 0, j = 0, k = 0;
        double v = 0.0;
        fio::read_list(unit_strip, {i, j, k, v});
        if (i == 0 && j == 0 && k == 0) {
            return;
        }
        if (i < 1 || i > mesh.nx || j < 1 || j > mesh.ny) {
            msg_both(kFmtColumnOutside, {kColumnOutside, i, j, kOutsideFor, a.name, kEndStars});
            run.errflag(a.flag) = true;
            continue;
        }
        // A wrong layer is only reported: the array has no layers, so the value is still stored in
        // its column.
        if (k != layer) {
            fio::write(iscreen, "(A)", {a.layer_message});
            if (fio::is_open(unit_log)) {
                fio::write(unit_log, "(/A)", {a.layer_message});
            }
            run.errflag(a.flag) = true;
        }
        // Converted as stored, so that the columns no record names keep their values.
        target(i + mesh.nx * (j - 1)) = v * f;
    }
}

}  // namespace

bool read_bc_array(std::string_view name, std::string_view fmtline)
{
    const BcArray* a = nullptr;
    for (const BcArray& e : kArrays) {
        if (e.name == name) {
            a = &e;
        }
    }
    // A name missing from the table is not an error here: it returns true with nothing read.
    if (a == nullptr) {
        return true;
    }
    Array1<double>& target = target_of(name);
    int& kod = units.kod(a->kod_index);
    const double f = factor_of(*a);
    // Leading blanks within the first ten characters and letter case do not matter: "  free" gives
    // FREE.
    const std::string k4 = upcase(field(adjustl(field(fmtline, 10)), 4));

    if (k4 == "FREE") {
        kod = 1;
        fio::read_list(unit_strip, {target});
        for (int c = 1; c <= mesh.nxy; ++c) {
            target(c) *= f;
        }
    } else if (k4 == "CONS") {
        kod = 2;
        double v = 0.0;
        fio::read_list(unit_strip, {v});
        target.fill(v * f);
    } else if (k4 == "NODE") {
        kod = 1;
        read_node_records(*a, target);
    } else if (k4 == "ROWC" || k4 == "COLC" || k4 == "ROCK") {
        invalid_format(fmtline, name);
        return false;
    } else {
        // Any other text is taken as a Fortran format for the values of the whole array.
        kod = 1;
        fio::read_fmt(unit_strip, trim_right(fmtline), {target});
        for (int c = 1; c <= mesh.nxy; ++c) {
            target(c) *= f;
        }
    }
    // Tests the whole array after any accepted form, including columns that NODE records left
    // unchanged.
    if (name == "TFLU") {
        check_tprec();
    }
    return true;
}

void check_tprec()
{
    for (int c = 1; c <= mesh.nxy; ++c) {
        const double t = bc.tprec(c);
        if (t > tablim::tmax || t <= 0.0) {
            // Inverts c = i + nx*(j-1): with nx = 5, column 12 gives i = 2 and j = 3.
            const int i = (c - 1) % mesh.nx + 1;
            const int j = (c - 1) / mesh.nx + 1;
            msg_both(kFmtTprec, {kInputError, "T", kOutsideLimits, c, kIJ, i, j, kEndStars5, kTflux, kEquals, t});
            run.errflag(kFlagTprec) = true;
        }
    }
}

}  // namespace vk
