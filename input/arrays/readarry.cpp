#include "input/arrays/readarry.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "model/messages.h"
#include "model/run.h"
#include "input/arrays/array_input.h"
#include "input/arrays/array_messages.h"
#include "input/arrays/bc_arrays.h"
#include "input/arrays/calc_forms.h"
#include "input/arrays/rd.h"
#include "input/arrays/rock_functions.h"
#include "input/arrays/rdspace.h"
#include "input/arrays/rtfdepth.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "input/definition/getunits.h"
#include "input/definition/text_fields.h"
#include "input/definition/value_checks.h"
#include "model/units.h"
#include "model/bc.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/variables.h"
#include "platform/fio.h"
#include "properties/table_limits.h"

namespace vk {

namespace {

constexpr std::size_t kLineLen = 80;
constexpr std::size_t kOrientLen = 76;

constexpr std::string_view kAllocFailed = "ARRAY ALLOCATION FAILED: readarray";
constexpr int kFlagAlloc = 180;

constexpr std::string_view kFmtReading = "(TR10,2A)";
constexpr std::string_view kReading = "Reading Input Array - ";

constexpr std::string_view kFmtOrientation = "(/A,A,A/5X,A,A,A,A,A)";
constexpr std::string_view kReadingArray = "**** INPUT ERROR: Reading array ";
constexpr std::string_view kEndStars5 = " *****";
constexpr std::string_view kFormatFor = " format for ";
constexpr std::string_view kRequiresTop = " requires keyword TOP or BOTTOM on line following ";
constexpr int kFlagOrientation = 34;

constexpr std::string_view kFmtNameError = "(10X,A,A,A)";
constexpr std::string_view kInputError = "**** INPUT ERROR: ";
constexpr std::string_view kNotCylindrical = " is not accepted array name with cylindrical coordinates***";
constexpr std::string_view kInvalidName = " is invalid array name ***";
constexpr int kFlagCylindrical = 46;
constexpr int kFlagInvalidName = 49;

constexpr std::string_view kFmtLimits = "(A,A,A,I4,A,3I4,A/11X,A,A,1P,G12.5)";
constexpr std::string_view kLimits1 = " **** INPUT ERROR: ";
constexpr std::string_view kLimits2 = " value outside table limits at IC =";
constexpr std::string_view kLimitsIJK = ";   I,J,K = ";
constexpr std::string_view kEquals = " = ";
constexpr int kFlagH = 31, kFlagT = 30, kFlagP = 47;

// Arrays whose rows are given one per layer: their FREE and ROWC records
// carry an orientation line in the newer formats.
constexpr std::array<std::string_view, 12> kLayered = {"ZSPA", "PORO", "XPER", "YPER", "ZPER", "THER",
                                                       "SPEC", "RDEN", "COMP", "ENTH", "TEMP", "PRES"};

// The rock and state arrays that `rd` reads, by name.
struct RdArray {
    std::string_view name;
    int kodparm;
};
constexpr std::array<RdArray, 11> kRdArrays = {{{"PORO", kind::PORO},
                                                {"XPER", kind::XPER},
                                                {"YPER", kind::YPER},
                                                {"ZPER", kind::ZPER},
                                                {"THER", kind::THER},
                                                {"SPEC", kind::SPEC},
                                                {"RDEN", kind::RDEN},
                                                {"COMP", kind::COMP},
                                                {"ENTH", kind::ENTH},
                                                {"TEMP", kind::TEMP},
                                                {"PRES", kind::PRES}}};

Array1<double>& rd_target(int kodparm)
{
    switch (kodparm) {
    case kind::PORO:
        return parameters.phi;
    case kind::XPER:
        return parameters.xperm;
    case kind::YPER:
        return parameters.yperm;
    case kind::ZPER:
        return parameters.zperm;
    case kind::THER:
        return parameters.thcond;
    case kind::SPEC:
        return parameters.cprock;
    case kind::RDEN:
        return parameters.rhorock;
    case kind::COMP:
        return parameters.beta;
    case kind::ENTH:
        return bc.hspec;
    case kind::TEMP:
        return bc.tspec;
    default:
        return variables.p;
    }
}

bool is_layered(std::string_view name)
{
    for (std::string_view l : kLayered) {
        if (l == name) {
            return true;
        }
    }
    return false;
}

std::string read_text_line(std::size_t width)
{
    std::string line;
    fio::read_line(unit_strip, line);
    return trim_right(adjustl(field(line, width)));
}

// The cells of the computation whose value lies outside the table limits.
template <class Outside>
void check_limits(const Array1<double>& a, std::string_view letter, int flag, Outside outside)
{
    for (int m = 1; m <= mesh.nsolve; ++m) {
        const int n = mesh.nodelist(m);
        if (outside(a(n))) {
            int i = 0, j = 0, k = 0;
            n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
            msg_both(kFmtLimits, {kLimits1, letter, kLimits2, n, kLimitsIJK, i, j, k, kEndStars5, letter, kEquals, a(n)});
            run.errflag(flag) = true;
        }
    }
}

// A record of one of the arrays that `rd` reads, with the codes and the
// limit checks of the state arrays.
void read_by_rd(const RdArray& a, std::string_view fmtline, std::string_view key, std::string_view orient)
{
    const bool node = key.substr(0, 4) == "NODE";
    Array1<double>& target = rd_target(a.kodparm);
    switch (a.kodparm) {
    case kind::ENTH:
        units.kod_th = node ? 4 : 0;
        rd(target, fmtline, orient, a.kodparm, units.kod(kind::ENTH));
        check_limits(target, "H", kFlagH, [](double v) { return v > tablim::hmax || v < tablim::hmin_low; });
        break;
    case kind::TEMP:
        units.kod_th = node ? 2 : 1;
        rd(target, fmtline, orient, a.kodparm, units.kod(kind::ENTH), bc.hspec.allocated() ? &bc.hspec : nullptr);
        check_limits(target, "T", kFlagT, [](double v) { return v > tablim::tmax || v <= 0.0; });
        break;
    case kind::PRES:
        array_input.ptop = -99.0;
        rd(target, fmtline, orient, a.kodparm, units.kod(kind::PRES));
        check_limits(target, "P", kFlagP, [](double v) { return v > tablim::pmax || (!ctl.unconfined && v < tablim::pmin); });
        break;
    default:
        rd(target, fmtline, orient, a.kodparm, units.kod(a.kodparm));
        break;
    }
}

// The values of one record, by its format keyword and its name. False when
// the reader must stop at once.
bool dispatch(std::string_view name, std::string_view fmtline, std::string_view key, std::string_view orient,
              Array1<double>& ttop_col)
{
    if (key.substr(0, 4) == "CALC") {
        return calc_form(name, fmtline, ttop_col);
    }
    if (key.substr(0, 8) == "RTFDEPTH") {
        return rtfdepth(name, fmtline);
    }
    const bool cyl3 = ctl.cylind && ctl.ifmtver == 3;
    if (cyl3 && (name == "YSPA" || name == "YPER")) {
        msg_both(kFmtNameError, {kInputError, name, kNotCylindrical});
        run.errflag(kFlagCylindrical) = true;
        return true;
    }
    if (name == "XSPA") {
        rdspace(mesh.dx, name, fmtline, orient, mesh.nx, units.kod(kind::XSPA), units.unitfac(kind::XSPA));
        return true;
    }
    if (name == "YSPA") {
        rdspace(mesh.dy, name, fmtline, orient, mesh.ny, units.kod(kind::YSPA), units.unitfac(kind::YSPA));
        return true;
    }
    if (name == "ZSPA") {
        rdspace(mesh.dz, name, fmtline, orient, mesh.nz, units.kod(kind::ZSPA), units.unitfac(kind::ZSPA));
        return true;
    }
    for (const RdArray& a : kRdArrays) {
        if (a.name == name) {
            read_by_rd(a, fmtline, key, orient);
            return true;
        }
    }
    if (name == "COND" || name == "PREC" || name == "TFLU") {
        return read_bc_array(name, fmtline);
    }
    msg_both(kFmtNameError, {kInputError, name, kInvalidName});
    run.errflag(kFlagInvalidName) = true;
    return true;
}

// The kind of an array name, 0 for a name outside the table.
int kind_of(std::string_view name)
{
    for (int k = 1; k <= nkinds; ++k) {
        if (kind_names[static_cast<std::size_t>(k - 1)] == name) {
            return k;
        }
    }
    return 0;
}

// The array that a record of the kind fills, or nullptr.
Array1<double>* record_target(int k)
{
    switch (k) {
    case kind::XSPA:
        return &mesh.dx;
    case kind::YSPA:
        return &mesh.dy;
    case kind::ZSPA:
        return &mesh.dz;
    case kind::COND:
        return &bc.qcond;
    case kind::PREC:
        return &bc.qprec;
    case kind::TFLU:
        return &bc.tprec;
    case kind::SRC1:
    case kind::SRC2:
    case 0:
        return nullptr;
    default:
        return &rd_target(k);
    }
}

// The physical range of the rock parameters that have one: porosity within
// 0 .. 1; conductivity, specific heat and rock density not negative.
bool range_checked(int k) { return k == kind::PORO || k == kind::THER || k == kind::SPEC || k == kind::RDEN; }

bool outside_range(int k, double v) { return v < 0.0 || (k == kind::PORO && v > 1.0); }

std::string_view range_rule(int k) { return k == kind::PORO ? "must lie in 0 .. 1" : "must not be negative"; }

// A value of kind k as the record gave it, in its own units.
double as_given(int k, double v)
{
    const double f = units.unitfac(k);
    return f > 0.0 ? v / f : v;
}

// A record of functions of temperature (input code 6) or time (7) leaves in
// the cells of a rock type whose function has option 2 or more the mark -1.0,
// or what the table held for it, until the function is evaluated: no value.
bool holds_function_mark(int k, int rt)
{
    if (rt < 1 || rt > max_rock_types) {
        return false;
    }
    if (units.kod(k) == 6) {
        return parameters.rtft_opt(k, rt) >= 2;
    }
    return units.kod(k) == 7 && k >= kind::XPER && k <= kind::ZPER && parameters.rtfm_opt(k - 1, rt) >= 2;
}

// The values of the temperature functions of a record. A function steps or
// interpolates between its values and holds the first and last beyond its
// temperatures, so the range holds at every temperature where it holds at
// every point; a log-linear function needs values above 0. The first fault
// is refused (flag 137).
void check_function_values(int k, const std::string& what)
{
    if (units.kod(k) != 6) {
        return;
    }
    for (int r = 1; r <= parameters.nrock; ++r) {
        const int rt = parameters.rock_list(r);
        const int opt = parameters.rtft_opt(k, rt);
        if (opt < 2 || opt > 4) {
            continue;
        }
        const int npt = std::clamp(parameters.rtft_npt(k, rt), 0, rtf_places / 2);
        for (int q = 1; q <= npt; ++q) {
            const double v = parameters.rtft_pts(k, rt, 2 * q - 1);
            const std::string point = what + " value " + std::to_string(q) + " of the " +
                                      (opt == 3 ? "log-linear " : "") + "temperature function of rock type " +
                                      std::to_string(rt);
            if (opt == 3 && !(v > 0.0)) {
                impossible_value(point, as_given(k, v), "must be above 0");
                return;
            }
            if (range_checked(k) && outside_range(k, v)) {
                impossible_value(point, as_given(k, v), range_rule(k));
                return;
            }
        }
    }
}

// After a record: every value it gave is finite in the units of the system,
// and the rock values with a physical range keep it, in the cells of the
// computation that hold a value and in the points of its functions.
void check_record_values(std::string_view name, std::string_view key)
{
    const int k = kind_of(name);
    Array1<double>* a = record_target(k);
    if (a == nullptr || !a->allocated()) {
        return;
    }
    array_input.given[static_cast<std::size_t>(k)] = true;
    const std::string what(name);
    finite_array(*a, what, k == kind::COND || k == kind::PREC || k == kind::TFLU ? "column" : "cell");
    if (k == kind::PRES && bc.ptop_col.allocated()) {
        finite_array(bc.ptop_col, what + " (top pressure)", "column");
    }
    if (k < kind::PORO || k > kind::COMP) {
        return;
    }
    for (int r = 1; r <= parameters.nrock; ++r) {
        const int rt = parameters.rock_list(r);
        if (!finite_value(parameters.rock_val(k, rt), parameters.rock_val(k, rt),
                          what + " of rock type " + std::to_string(rt))) {
            break;
        }
    }
    check_function_values(k, what);
    if (!range_checked(k)) {
        return;
    }
    const bool by_depth = key.substr(0, 8) == "RTFDEPTH";
    for (int m = 1; m <= mesh.nnodelist; ++m) {
        const int n = mesh.nodelist(m);
        const int rt = parameters.irock(n);
        const double v = (*a)(n);
        if (holds_function_mark(k, rt) || !outside_range(k, v)) {
            continue;
        }
        int i = 0, j = 0, kk = 0;
        n_to_ijk(n, i, j, kk, mesh.nx, mesh.nz);
        std::string cell = what + " value of cell " + std::to_string(n) + " (I,J,K = " + std::to_string(i) + " " +
                           std::to_string(j) + " " + std::to_string(kk) + ")";
        if (by_depth) {
            cell += " from the depth function of rock type " + std::to_string(rt);
        }
        impossible_value(cell, as_given(k, v), range_rule(k));
        return;
    }
}

// One record. False when the reader must stop at once.
bool read_record(Array1<double>& ttop_col)
{
    const std::string keyline = field(read_text_line(kLineLen), kLineLen);
    const std::string written = keyline.substr(0, 4);
    fio::write(unit_log, kFmtReading, {kReading, written});
    fio::write(unit_echo, kFmtReading, {kReading, written});
    const std::string name = upcase(written);
    fio::set_record("the array record " + fio::printable(trim_right(written)));
    int kodd = 0;
    getunits(name, keyline.substr(4), kodd);

    const std::string fmtline = read_text_line(kLineLen);
    const std::string key = upcase(field(fmtline, 10));

    std::string orient(3, ' ');
    const std::string_view k4 = std::string_view(key).substr(0, 4);
    if ((ctl.ifmtver == 2 || ctl.ifmtver == 3) && (k4 == "FREE" || k4 == "ROWC") && is_layered(name)) {
        orient = upcase(field(read_text_line(kOrientLen), 3));
        if (orient != "TOP" && orient != "BOT") {
            const std::string kt = keyword_text(fmtline);
            msg_both(kFmtOrientation, {kReadingArray, name, kEndStars5, kt, kFormatFor, name, kRequiresTop, kt});
            run.errflag(kFlagOrientation) = true;
        }
    }
    const bool go_on = dispatch(name, fmtline, key, orient, ttop_col);
    check_record_values(name, key);
    return go_on;
}

// True when some rock type in use has a function (option 2 or more) in the table.
bool any_function(const Array2<int>& opt, int rows)
{
    for (int r = 1; r <= parameters.nrock; ++r) {
        const int rt = parameters.rock_list(r);
        for (int p = 1; p <= rows; ++p) {
            if (opt(p, rt) >= 2) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool readarry(int count)
{
    Array1<double> ttop_col;
    if (ttop_col.allocate(mesh.nxy) != 0) {
        fio::write_list(iscreen, {kAllocFailed});
        run.errflag(kFlagAlloc) = true;
        return false;
    }
    for (int r = 1; r <= count; ++r) {
        fio::set_record("the keyword line of an array record");
        if (!read_record(ttop_col)) {
            fio::set_record("");
            return false;
        }
    }
    fio::set_record("");
    run.rtftemp_on = any_function(parameters.rtft_opt, 8);
    run.rtftime_on = any_function(parameters.rtfm_opt, 3);
    return true;
}

}  // namespace vk
