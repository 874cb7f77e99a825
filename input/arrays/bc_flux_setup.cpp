/*
 * Applies the basal heat flux and the precipitation to the cells and echoes both. Each part runs
 * only when its input code in units.kod is at least 1, and basal heat goes first. Both mark
 * receiving cells in bc.ibc, keep a count in ctl, then print the flux in input units, the cell
 * areas and the resulting rate per cell. Precipitation also derives the water's density and
 * enthalpy, which its ponding check and heat echo need, so that step has to come before them. The
 * printing helpers choose between a ring row, one uniform value and a table by slices.
 */
#include "input/arrays/bc_flux_setup.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "model/messages.h"
#include "model/run.h"
#include "input/arrays/state_echo.h"
#include "model/controls.h"
#include "model/print_controls.h"
#include "model/units.h"
#include "model/bc.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/variables.h"
#include "properties/tp_to_rhoh.h"

namespace vk {

namespace {

constexpr double kPi = 3.1415926535898;
constexpr double kViscosity = 0.01;  // water viscosity of the ponding check (poise)
constexpr int kCond = 9, kXspa = 12, kYspa = 13, kPrec = 18;

// Row layouts of the per-column echoes by printout width.
constexpr std::string_view kRowFormats[3] = {
    "('Row  1 -> ',1P,6(g11.4)/(10X,6(g11.4)))",
    "('Row  1 -> ',1P,11(g11.4)/(10X,11(g11.4)))",
    "('Row  1 -> ',1P,13(g11.4)/(10X,13(g11.4)))",
};

constexpr std::string_view kBasalTitle = "Basal Heat Flux";
constexpr std::string_view kBasalTitleNew = "New values for Basal Heat Flux";
constexpr std::string_view kPrecTitle = "Precipitation Flux";
constexpr std::string_view kPrecTitleNew = "New values for Precipitation Flux";
constexpr std::string_view kBasalAreaCyl = "Basal Surface Area per Cell for Cylindrical Coordinates (cm^2)";
constexpr std::string_view kBasalAreaCart = "Basal Surface Area per Cell for Cartesian Coordinates (cm^2)";
constexpr std::string_view kTopAreaCyl = "Top Surface Area per Cell for Cylindrical Coordinates (cm^2)";
constexpr std::string_view kTopAreaCart = "Top Surface Area per Cell for Cartesian Coordinates (cm^2)";
constexpr std::string_view kSquaredRadii = " (Calculated from squared nodal cell boundaries)";
constexpr std::string_view kHeatRate = "Heat Input flow rate per cell (erg/s)";
constexpr std::string_view kFluidRate = "Fluid Input Flow Rate per cell";
constexpr std::string_view kFluidUnits = "(cm^3/s)";
constexpr std::string_view kPrecHeatRate = "Precipitation Heat Input flow rate per cell (erg/s)";
constexpr std::string_view kUniform = "Uniform Value -  ";
constexpr std::string_view kSlice1 = "--- Slice";
constexpr std::string_view kSlice2 = " ---";

constexpr std::string_view kPondFormat = "(TR5,2A,3I4,TR2,A,1P,G14.6/)";
constexpr std::string_view kPond1 = "Precipitation flux too large, ";
constexpr std::string_view kPond2 = "ponding problem; i,j,k: ";
constexpr std::string_view kPond3 = "Precipitation flux: ";

std::string_view row_format()
{
    // print_layout has to return 0, 1 or 2, since it indexes the table unchecked.
    return kRowFormats[print_layout(prt.iprtwidth)];
}

void sub_heading(std::string_view text) { fio::write(unit_echo, "(/TR10,A)", {text}); }
void single_blank_line() { fio::write(unit_echo, "(A)", {" "}); }
void uniform(double value) { fio::write(unit_echo, "(TR10,A,1P,G11.4)", {kUniform, value}); }
void row(const std::vector<double>& values) { fio::write(unit_echo, row_format(), {fio::Out(values)}); }

// A per-column quantity, slice by slice.
template <class F>
void by_slices(F&& value_of)
{
    // value_of receives i, j and the column index c = i + nx*(j-1), so a caller can use whichever
    // suits its array.
    const Mesh& g = mesh;
    for (int j = 1; j <= g.ny; ++j) {
        single_blank_line();
        fio::write(unit_echo, "(TR10,A,I4,A)", {kSlice1, j, kSlice2});
        std::vector<double> values;
        for (int i = 1; i <= g.nx; ++i) {
            values.push_back(value_of(i, j, i + g.nx * (j - 1)));
        }
        row(values);
    }
}

// The ring area of column i in cylindrical coordinates.
double ring_area(int i) { return kPi * (variables.xface(i + 1) - variables.xface(i)); }

// One row over the rings of a cylindrical grid (ny is 1).
template <class F>
void by_rings(F&& value_of)
{
    single_blank_line();
    std::vector<double> values;
    for (int i = 1; i <= mesh.nx; ++i) {
        values.push_back(value_of(i));
    }
    row(values);
}

// The sign of the code is ignored; magnitude 2 in both directions lets dx(1)*dy(1) stand for every
// column.
bool spacings_uniform() { return std::abs(units.kod(kXspa)) == 2 && std::abs(units.kod(kYspa)) == 2; }

void echo_areas(std::string_view cyl_title, std::string_view cart_title)
{
    const Mesh& g = mesh;
    if (ctl.cylind) {
        sub_heading(cyl_title);
        fio::write(unit_echo, "(TR15,A)", {kSquaredRadii});
        // Here xface has to hold squared radii: pi times their difference is the ring area, so 100
        // and 400 cm^2 give about 942 cm^2.
        by_rings(ring_area);
    } else {
        sub_heading(cart_title);
        if (spacings_uniform()) {
            uniform(g.dx(1) * g.dy(1));
        } else {
            by_slices([&](int i, int j, int) { return g.dx(i) * g.dy(j); });
        }
    }
}

// Echo of a per-column flux in input units.
void echo_flux(const Array1<double>& q, int kodd)
{
    const double f = units.unitfac(kodd);
    // The arrays are held in cgs, so dividing by the factor restores input units. Code 2 means one
    // value for the whole grid, and column 1 then represents it.
    if (units.kod(kodd) == 2) {
        uniform(q(1) / f);
    } else {
        by_slices([&](int, int, int c) { return q(c) / f; });
    }
}

// Echo of a per-column inflow q(c) * w(c) * area in cgs.
template <class W>
void echo_inflow(const Array1<double>& q, int kodd, W&& w)
{
    const Mesh& g = mesh;
    if (ctl.cylind) {
        // With ny = 1 the ring number is also the column index, so q and w can be taken at i.
        by_rings([&](int i) { return q(i) * w(i) * ring_area(i); });
    } else if (units.kod(kodd) == 2 && spacings_uniform()) {
        uniform(q(1) * w(1) * g.dx(1) * g.dy(1));
    } else {
        by_slices([&](int i, int j, int c) { return q(c) * w(c) * g.dy(j) * g.dx(i); });
    }
}

void basal_heat(bool initial)
{
    const Mesh& g = mesh;
    for (int j = 1; j <= g.ny; ++j) {
        for (int i = 1; i <= g.nx; ++i) {
            int& code = bc.ibc(i, j);  // bottom cell, layer 1
            // A flux of either sign counts. A cell already marked, or with another code, is passed
            // over, so a later call adds only new cells to nbasal, which is not reset here.
            if (std::abs(bc.qcond(i + g.nx * (j - 1))) > 0.0 && code == 0) {
                code = 2;
                ++ctl.nbasal;
            }
        }
    }
    echo_heading(initial ? kBasalTitle : kBasalTitleNew, units.unitlab(kCond));
    echo_flux(bc.qcond, kCond);
    echo_areas(kBasalAreaCyl, kBasalAreaCart);
    sub_heading(kHeatRate);
    echo_inflow(bc.qcond, kCond, [](int) { return 1.0; });
}

void precipitation(bool initial)
{
    const Mesh& g = mesh;
    // Starts anew on each call, because the loop counts every column with precipitation again,
    // even one whose cell was marked before.
    ctl.nprecip = 0;
    for (int c = 1; c <= g.nxy; ++c) {
        const int k = variables.ktop(c);
        if (bc.qprec(c) > 0.0 && k >= 1) {
            int i = 0, j = 0, kk = 0;
            areal_to_ijk(c, i, j, kk, g.nx, g.ny);
            int& code = bc.ibc(i + g.nx * (k - 1), j);
            // Codes 11, 30 and 50 stay, yet their columns are still counted.
            if (code != 11 && code != 30 && code != 50) {
                code = 20;
            }
            ++ctl.nprecip;
        }
    }
    // Done for all columns, dry ones included, since the check and the echo below read these
    // values.
    for (int c = 1; c <= g.nxy; ++c) {
        tp_to_rhoh(bc.tprec(c), ctl.patm, bc.rhoprec(c), bc.hprec(c));
    }
    for (int c = 1; c <= g.nxy; ++c) {
        const int k = variables.ktop(c);
        if (k < 1) {
            continue;
        }
        int i = 0, j = 0, kk = 0;
        areal_to_ijk(c, i, j, kk, g.nx, g.ny);
        const int n = i + g.nx * (k - 1) + g.nxz * (j - 1);
        // The limit is the Darcy flux under gravity alone, g*k*rho/viscosity: g = 981, k = 1e-9
        // cm^2 and density 1 give 9.81e-5 cm/s. A larger flux is reported and the echo still
        // follows.
        if (bc.qprec(c) > ctl.grav * parameters.zperm(n) * bc.rhoprec(c) / kViscosity) {
            msg_both(kPondFormat, {kPond1, kPond2, i, j, k, kPond3, bc.qprec(c)});
            run.errflag(68) = true;
        }
    }
    echo_heading(initial ? kPrecTitle : kPrecTitleNew, units.unitlab(kPrec));
    echo_flux(bc.qprec, kPrec);
    echo_areas(kTopAreaCyl, kTopAreaCart);
    fio::write(unit_echo, "(/TR10,A//TR10,A)", {kFluidRate, kFluidUnits});
    echo_inflow(bc.qprec, kPrec, [](int) { return 1.0; });
    sub_heading(kPrecHeatRate);
    echo_inflow(bc.qprec, kPrec, [](int c) { return bc.rhoprec(c) * bc.hprec(c); });
}

}  // namespace

void bc_flux_setup(bool initial)
{
    if (initial) {
        // Cleared even when no flux was given, so that both counts are then zero.
        ctl.nbasal = 0;
        ctl.nprecip = 0;
    }
    if (units.kod(kCond) >= 1) {
        basal_heat(initial);
    }
    if (units.kod(kPrec) >= 1) {
        precipitation(initial);
    }
}

}  // namespace vk
