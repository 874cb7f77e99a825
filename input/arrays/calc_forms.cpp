#include "input/arrays/calc_forms.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/messages.h"
#include "model/run.h"
#include "input/arrays/array_input.h"
#include "input/arrays/array_messages.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/units.h"
#include "model/bc.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/variables.h"
#include "platform/fio.h"

namespace vk {

namespace {

constexpr int kFlagPairs = 67;
constexpr std::string_view kFmtTooFew = "(/A,A,A)";
constexpr std::string_view kTooFew1 = "**** INPUT ERROR: CALC option 11 for ";
constexpr std::string_view kTooFew2 = " needs at least 2 pairs of depth and value ***";

struct BcCalc {
    std::string_view name;
    int kodd;  // units entry, 0 for temperatures
    int kod_index;
    int flag;  // two different values on a grid of one column
    std::string_view message1;
    std::string_view message2;
};

constexpr BcCalc kBcCalc[] = {
    {"COND", kind::COND, kind::COND, 50, "**** INPUT ERROR: Spatially variable conductive heat flux is not ",
     "appropriate for NX=1 ***"},
    {"PREC", kind::PREC, kind::PREC, 57, "**** INPUT ERROR: Spatially Variable Precipitation flux is not ",
     "valid for NX=1 ***"},
    {"TFLU", 0, kind::TFLU, 58, "**** INPUT ERROR: Spatially Variable associated temperature is not",
     " valid for NX=1 ***"},
};

// Node radii growing geometrically from the first radius to half a ratio
// step (in the logarithm) inside the maximum radius.
void calc_xspa()
{
    double r1 = 0.0;
    fio::read_list(unit_strip, {r1});
    const int nx = mesh.nx;
    variables.x(1) = r1 * units.unitfac(kind::XSPA);
    const double ratio = std::pow(variables.xface(nx + 1) / variables.x(1), 1.0 / (nx - 0.5));
    for (int i = 2; i <= nx; ++i) {
        variables.x(i) = ratio * variables.x(i - 1);
    }
    mesh.dx(1) = -1.0;
    units.kod(kind::XSPA) = 1;
}

// y or z permeability as a plain multiple of the x permeability as it stands.
void calc_perm_factor(int p)
{
    double fac = 0.0;
    fio::read_list(unit_strip, {fac});
    Array1<double>& perm = p == kind::YPER ? parameters.yperm : parameters.zperm;
    (p == kind::YPER ? array_input.yfac : array_input.zfac) = fac;
    units.kod(p) = 90;
    for (int n = 1; n <= mesh.nxyz; ++n) {
        perm(n) = fac * parameters.xperm(n);
    }
    for (int r = 1; r <= parameters.nrock; ++r) {
        const int rt = parameters.rock_list(r);
        (p == kind::YPER ? parameters.rock_yrat : parameters.rock_zrat)(rt) = fac;
        parameters.rock_val(p, rt) = fac * parameters.rock_val(kind::XPER, rt);
    }
}

// A boundary array constant, or linear in the node coordinate x from the
// first to the last node column, the same in every slice.
bool calc_bc(const BcCalc& a, std::string_view fmtline)
{
    int opt = 0;
    double q1 = 0.0, q2 = 0.0;
    fio::read_list(unit_strip, {opt, q1, q2});
    if (opt != 1) {
        invalid_format(fmtline, a.name);
        return false;
    }
    Array1<double>& target = a.name == "COND" ? bc.qcond : (a.name == "PREC" ? bc.qprec : bc.tprec);
    const int nx = mesh.nx;
    if (q1 == q2) {
        target.fill(q1);
        units.kod(a.kod_index) = 2;
    } else {
        if (nx == 1) {
            msg_both("(/A,A)", {a.message1, a.message2});
            run.errflag(a.flag) = true;
            if (a.kodd == 0) {
                return false;
            }
        }
        units.kod(a.kod_index) = 1;
        for (int j = 1; j <= mesh.ny; ++j) {
            for (int i = 1; i <= nx; ++i) {
                const double f =
                    nx == 1 ? 0.0 : (variables.x(i) - variables.x(1)) / (variables.x(nx) - variables.x(1));
                target(i + nx * (j - 1)) = q1 + (q2 - q1) * f;
            }
        }
    }
    if (a.kodd != 0) {
        const double u = units.unitfac(a.kodd);
        for (int c = 1; c <= mesh.nxy; ++c) {
            target(c) *= u;
        }
    }
    return true;
}

}  // namespace

int read_depth_profile(std::string_view name, Array1<double>& elev, Array1<double>& value)
{
    // The count comes first in the same read as the pairs: read it, go back
    // to its line and read it again with all its pairs, so that the input
    // stays in step; the tables keep the first ones.
    int n = 0;
    fio::read_list(unit_strip, {n});
    fio::backspace(unit_strip);
    const int m = std::clamp(n, 0, max_breakpoints);
    std::vector<double> pairs(2 * static_cast<std::size_t>(std::clamp(n, 0, max_numbers_read / 2)));
    fio::read_list(unit_strip, {n, pairs});
    if (n > max_breakpoints) {
        run.errflag(kFlagPairs) = true;
    }
    const int nz = mesh.nz;
    const double ztop = variables.z(nz) + mesh.dz(nz) / 2.0;
    const double fz = units.unitfac(kind::ZSPA);
    for (int r = 1; r <= m; ++r) {
        elev(m + 1 - r) = ztop - pairs[static_cast<std::size_t>(2 * r - 2)] * fz;
        value(m + 1 - r) = pairs[static_cast<std::size_t>(2 * r - 1)];
    }
    if (n < 2) {
        msg_both(kFmtTooFew, {kTooFew1, name, kTooFew2});
        run.errflag(kFlagPairs) = true;
        return 0;
    }
    return m;
}

bool calc_form(std::string_view name, std::string_view fmtline, Array1<double>& ttop_col)
{
    if (name == "XSPA" && ctl.cylind) {
        calc_xspa();
        return true;
    }
    if (name == "YPER" || name == "ZPER") {
        calc_perm_factor(name == "YPER" ? kind::YPER : kind::ZPER);
        return true;
    }
    for (const BcCalc& a : kBcCalc) {
        if (a.name == name) {
            return calc_bc(a, fmtline);
        }
    }
    if (name == "TEMP") {
        return calc_temp(fmtline, ttop_col);
    }
    if (name == "PRES") {
        return calc_pres();
    }
    invalid_format(fmtline, name);
    return false;
}

}  // namespace vk
