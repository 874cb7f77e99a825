/*
 * Writes tab-separated text tables with one row per cell, for scalars, mass fluxes and, in an
 * unconfined run, the water table. Column titles and units are written once, at the first counted
 * call, and must stay in step with the items of the row formats further down. Cells whose ibc is
 * -1 get no row in the scalar and flux tables, so the row count can be below nxyz. Scalars and
 * fluxes follow separate schedules.
 */
#include "output/plotxyz.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "model/bc.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/units.h"
#include "model/variables.h"
#include "output/nusselt_peclet.h"
#include "output/plot_values.h"
#include "platform/fio.h"

namespace vk {
namespace {

constexpr int kFlagAlloc = 183;
constexpr std::string_view kTab = "\t";
// Close to, but not the same as, 1/31557600: the factor the files have always used.
constexpr double kYearsPerSecond = 3.16880878e-8;

// The texts, each followed by a tab.
std::string tabbed(std::initializer_list<std::string_view> texts)
{
    std::string line;
    for (std::string_view t : texts) {
        line += t;
        // The last text gets a tab too, which matches the data rows, as they also end with one.
        line += kTab;
    }
    return line;
}

std::string lab(int kodd) { return pad_label(units.unitlab(kodd)); }

void write_titles(int unit)
{
    fio::write(unit, "(A)", {fixed_width(ctl.title1, 80)});
    fio::write(unit, "(A)", {fixed_width(ctl.title2, 80)});
    fio::write(unit, "(A)", {fixed_width(ctl.suffix, 40)});
}

void write_headers(std::string_view tlab)
{
    const std::string x = lab(kind::XSPA), y = lab(kind::YSPA), z = lab(kind::ZSPA);
    write_titles(unit_plot_scalar);
    fio::write(unit_plot_scalar, "(5X,A)",
               {tabbed({"x", "y", "z", "time", "temperature", "pressure", "saturation", "phase index",
                        "Cell Nusselt No."})});
    // The units line needs one entry per title; the blank stands for the phase index, which has no
    // unit, and keeps the later columns aligned.
    fio::write(unit_plot_scalar, "(5X,A)",
               {tabbed({x, y, z, tlab, lab(kind::TEMP), lab(kind::PRES), "(-)", " ", "(-)"})});
    if (ctl.unconfined) {
        write_titles(unit_plot_scalar2);
        fio::write(unit_plot_scalar2, "(5X,A)", {tabbed({"x", "y", "time", "water-table elevation"})});
        fio::write(unit_plot_scalar2, "(5X,A)", {tabbed({x, y, tlab, z})});
    }
    constexpr std::string_view flux = "(g/s-cm^2)";
    write_titles(unit_plot_vector);
    fio::write(unit_plot_vector, "(5X,A)",
               {tabbed({"x", "y", "z", "time", "x water mass flux", "y water mass flux", "z water mass flux",
                        "x steam mass flux", "y steam mass flux", "z steam mass flux"})});
    fio::write(unit_plot_vector, "(5X,A)", {tabbed({x, y, z, tlab, flux, flux, flux, flux, flux, flux})});
}

}  // namespace

void plotxyz()
{
    Array1<int> phase;
    Array1<double> sat;
    // A failure returns before the call is counted, so the titles are still due at the next
    // successful call.
    if (phase.allocate(mesh.nxyz) != 0 || sat.allocate(mesh.nxyz) != 0) {
        plot_scratch_failed("plotxyz", kFlagAlloc);
        return;
    }
    const bool years = ctl.itunit == 2;
    const double time = run.simtime * (years ? kYearsPerSecond : 1.0);
    const std::string_view tlab = years ? "(yr)" : "(s) ";

    ++run.nplotcall;
    // The titles are written even if neither table is due in this call.
    if (run.nplotcall == 1) {
        write_headers(tlab);
    }

    const Variables& v = variables;
    const double fx = units.unitfac(kind::XSPA), fy = units.unitfac(kind::YSPA), fz = units.unitfac(kind::ZSPA);
    // ibc is indexed by position within an x-z slice and by slice number, not by the cell number
    // n: with nx = 10, the cell i = 3, k = 2 of slice j is ibc(13, j).
    auto active = [](int i, int j, int k) { return bc.ibc(i + mesh.nx * (k - 1), j) != -1; };

    if (plot_output_due(out_plot_scalar)) {
        // This has to precede the loop, which writes v.nusselt in each row. When output 16 has a
        // non-zero interval the call is skipped and the values are written as they stand.
        if (std::abs(prt.prtint(16)) <= 0.0) {
            nusselt_peclet();  // no printout of them keeps the numbers current
        }
        for (int n = 1; n <= mesh.nxyz; ++n) {
            int i = 0, j = 0, k = 0;
            n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
            if (!active(i, j, k)) {
                continue;
            }
            // Index 5 is shown as 0 and the others unchanged. Index 4 gets saturation -1, the
            // marker plot_saturation also uses, but here the phase index decides and not the
            // pressure.
            phase(n) = v.ind(n) == 5 ? 0 : v.ind(n);
            sat(n) = v.ind(n) == 4 ? -1.0 : v.satw(n);
            // Coordinates and pressure are divided by their unit factors; temperature is written
            // as stored.
            fio::write(unit_plot_scalar, "(7(1P,G14.6,A),I4,A,1P,G14.6,A)",
                       {v.x(i) / fx, kTab, v.y(j) / fy, kTab, v.z(k) / fz, kTab, time, kTab, v.t(n), kTab,
                        v.p(n) / units.unitfac(kind::PRES), kTab, sat(n), kTab, phase(n), kTab, v.nusselt(n),
                        kTab});
        }
        if (ctl.unconfined) {
            for (int n = 1; n <= mesh.nxyz; ++n) {
                // Any non-zero entry gives a row, negative ones included, and ibc is not
                // consulted. Several entries in one column give several rows with the same x and
                // y, where plotidl keeps a single value.
                if (v.wtable(n) == 0.0) {
                    continue;
                }
                int i = 0, j = 0, k = 0;
                n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
                fio::write(unit_plot_scalar2, "(4(1P,G14.6,A))",
                           {v.x(i) / fx, kTab, v.y(j) / fy, kTab, time, kTab, v.wtable(n) / fz, kTab});
            }
        }
    }
    if (plot_output_due(out_plot_vector)) {
        for (int n = 1; n <= mesh.nxyz; ++n) {
            int i = 0, j = 0, k = 0;
            n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
            if (!active(i, j, k)) {
                continue;
            }
            // Only the coordinates are scaled; the six fluxes keep their stored units, which the
            // title line gives as fixed text.
            fio::write(unit_plot_vector, "(10(1P,G14.6,A))",
                       {v.x(i) / fx, kTab, v.y(j) / fy, kTab, v.z(k) / fz, kTab, time, kTab, v.mfxw(n), kTab,
                        v.mfyw(n), kTab, v.mfzw(n), kTab, v.mfxs(n), kTab, v.mfys(n), kTab, v.mfzs(n), kTab});
        }
    }
}

}  // namespace vk
