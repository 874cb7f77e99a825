// Temperature profiles of the TEMP record's CALC form.

#include "model/messages.h"
#include "model/run.h"
#include "input/arrays/array_messages.h"
#include "input/arrays/calc_forms.h"
#include "input/arrays/lin_interp.h"
#include "model/file_units.h"
#include "model/units.h"
#include "model/bc.h"
#include "model/mesh.h"
#include "model/variables.h"
#include "platform/fio.h"

namespace vk {

namespace {

constexpr std::string_view kDisabled22 =
    "*** ERROR - Option no. 22 for calculating temperature distribution is currently disabled. Please use an "
    "alternative option.  ***";
constexpr std::string_view kDisabled33 =
    "*** ERROR - Option no. 33 for calculating temperature distribution is currently disabled. Please use an "
    "alternative option.  ***";
constexpr int kFlagDisabled22 = 173;
constexpr int kFlagDisabled33 = 174;

// Gradients are in degrees per km; layer thicknesses in cm.
constexpr double kCmPerKm = 1.0e5;

bool active(int i, int j, int k)
{
    return mesh.nodeseq(i + mesh.nx * (k - 1), j) != 0;
}

// Linear in elevation from a at the top layer's centres to b at the bottom
// layer's; every cell of a layer, active or not, gets the layer's value.
void linear_layers(double a, double b)
{
    const int nz = mesh.nz;
    for (int k = 1; k <= nz; ++k) {
        double t = a;
        if (nz > 1) {
            t = a + (b - a) * (variables.z(nz) - variables.z(k)) / (variables.z(nz) - variables.z(1));
        }
        for (int j = 1; j <= mesh.ny; ++j) {
            for (int i = 1; i <= mesh.nx; ++i) {
                bc.tspec(cell_of(i, j, k)) = t;
            }
        }
    }
}

// Down each column from its first cell that is not inactive, which gets the
// column's top temperature, by the gradient b over the distance between the
// centres of each layer and the layer above it. Inactive cells get 0.
void gradient_columns(const Array1<double>* ttop_col, double a, double b)
{
    for (int j = 1; j <= mesh.ny; ++j) {
        for (int i = 1; i <= mesh.nx; ++i) {
            const double top = ttop_col != nullptr ? (*ttop_col)(i + mesh.nx * (j - 1)) : a;
            bool found = false;
            double above = 0.0;
            for (int k = mesh.nz; k >= 1; --k) {
                const int n = cell_of(i, j, k);
                if (!active(i, j, k)) {
                    bc.tspec(n) = 0.0;
                    continue;
                }
                bc.tspec(n) = found ? above + b * (mesh.dz(k) + mesh.dz(k + 1)) / 2.0 / kCmPerKm : top;
                found = true;
                above = bc.tspec(n);
            }
        }
    }
}

// Piecewise linear in depth through the breakpoints of the record.
void depth_profile()
{
    Array1<double> elev(max_breakpoints);
    Array1<double> temp(max_breakpoints);
    const int m = read_depth_profile("TEMP", elev, temp);
    if (m == 0) {
        return;
    }
    for (int k = 1; k <= mesh.nz; ++k) {
        const double t = lin_interp(variables.z(k), m, elev, temp);
        for (int j = 1; j <= mesh.ny; ++j) {
            for (int i = 1; i <= mesh.nx; ++i) {
                bc.tspec(cell_of(i, j, k)) = active(i, j, k) ? t : 0.0;
            }
        }
    }
}

}  // namespace

bool calc_temp(std::string_view fmtline, Array1<double>& ttop_col)
{
    int opt = 0;
    double a = 0.0, b = 0.0;
    fio::read_list(unit_strip, {opt, a, b});
    const int layered = mesh.nx == 1 ? 1 : 3;
    switch (opt) {
    case 1:
        units.kod_th = 1;
        units.kod(kind::ENTH) = layered;
        linear_layers(a, b);
        return true;
    case 2:
        units.kod_th = 1;
        units.kod(kind::ENTH) = 1;
        gradient_columns(nullptr, a, b);
        return true;
    case 3:
        // Boiling point with depth: computed with the initial state from the pressure profile.
        units.kod_th = 3;
        units.kod(kind::ENTH) = 70;
        return true;
    case 11:
        units.kod_th = 1;
        units.kod(kind::ENTH) = layered;
        depth_profile();
        return true;
    case 21:
        units.kod_th = 1;
        units.kod(kind::ENTH) = 1;
        fio::read_list(unit_strip, {ttop_col});
        gradient_columns(&ttop_col, a, b);
        return true;
    case 22:
        msg_both("(A)", {kDisabled22});
        run.errflag(kFlagDisabled22) = true;
        return false;
    case 33:
        msg_both("(A)", {kDisabled33});
        run.errflag(kFlagDisabled33) = true;
        return false;
    default:
        invalid_format(fmtline, "TEMP");
        return false;
    }
}

}  // namespace vk
