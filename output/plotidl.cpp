/*
 * Writes plot files whose blocks are labelled with a name and a unit, as text or as binary
 * records. The first call writes the headers; after that the scalar and vector data follow
 * separate schedules. Scalars with a unit are converted to the run's output units, while
 * velocities and mass fluxes go out as stored. An unconfined run adds a second scalar file holding
 * one water-table value per (x, y) column.
 */
#include "output/plotidl.h"

#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "model/bc.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/units.h"
#include "model/variables.h"
#include "output/plot_values.h"
#include "output/write_array_layout.h"
#include "output/wrnew.h"
#include "platform/fio.h"

namespace vk {
namespace {

constexpr int kFlagAlloc = 184;
constexpr std::string_view kCoordFmt = "(1P,14E11.3)";

// One labelled block of the vector file. The entry does not own its array: values points at a
// field of the global variables.
struct Named {
    std::string_view name;
    std::string_view unit_text;
    const Array1<double>* values;
};

void write_header(int unit, bool binary)
{
    plot_record(unit, binary, "(A)", {fixed_width(ctl.title1, 80)});
    plot_record(unit, binary, "(A)", {fixed_width(ctl.title2, 80)});
    plot_record(unit, binary, "(A)", {fixed_width(ctl.suffix, 40)});
    plot_record(unit, binary, "(6I6)", {mesh.nx, mesh.nz, mesh.ny, mesh.nxy, mesh.nxz, mesh.nxyz});
    // Coordinates are written x, y, z, although the counts above them run nx, nz, ny. Each is
    // divided by its own axis factor: with a factor of 100, a stored 250 becomes 2.5.
    for (const auto& [coord, kodd] : {std::pair{&variables.x, kind::XSPA}, std::pair{&variables.y, kind::YSPA},
                                      std::pair{&variables.z, kind::ZSPA}}) {
        std::vector<double> scaled;
        for (std::int64_t n = 1; n <= coord->extent(); ++n) {
            scaled.push_back((*coord)(n) / units.unitfac(kodd));
        }
        plot_record(unit, binary, kCoordFmt, {scaled});
    }
    // The whole ibc array goes out as one record, in its storage order.
    plot_record(unit, binary, "(14I6)", {std::span<const int>(bc.ibc.span())});
}

void write_time(int unit, bool binary)
{
    const bool years = ctl.itunit == 2;
    const double time = years ? seconds_to_years(run.simtime) : run.simtime;
    plot_record(unit, binary, "(20X,A,2X,1P,G14.7,A)", {"Time", time, years ? " (yr)" : " (s)"});
}

void write_name(int unit, bool binary, std::string_view name, std::string_view unit_text)
{
    plot_record(unit, binary, "(20X,2A)", {name, unit_text});
}

}  // namespace

void plotidl()
{
    Array1<double> sat;
    Array1<double> xmass;
    Array1<double> wt;
    // Leaving here happens before the headers, the call count and both due tests, so none of them
    // changes when storage is short.
    if (sat.allocate(mesh.nxyz) != 0 || xmass.allocate(mesh.nxyz) != 0 || wt.allocate(mesh.nxy) != 0) {
        plot_scratch_failed("plotidl", kFlagAlloc);
        return;
    }
    // Type 4 gives layout 54 and binary records; type 5 gives layout 55 and text.
    const int layout = prt.iplot + 50;
    const bool binary = prt.iplot == 4;

    // The old count is tested and then raised, so the headers come with the first call that gets
    // its storage, even when no data is due yet. The second scalar file gets a header under the
    // same condition as its data below.
    if (run.nplotcall++ == 0) {
        write_header(unit_plot_scalar, binary);
        if (ctl.unconfined) {
            write_header(unit_plot_scalar2, binary);
        }
        write_header(unit_plot_vector, binary);
    }

    Variables& v = variables;
    if (plot_output_due(out_plot_scalar)) {
        const int u = unit_plot_scalar;
        write_time(u, binary);
        for (const auto& [name, kodd, values] : {std::tuple{"Pressure", kind::PRES, &v.p},
                                                 std::tuple{"Enthalpy", kind::ENTH, &v.h},
                                                 std::tuple{"Temperature", kind::TEMP, &v.t}}) {
            write_name(u, binary, name, pad_label(units.unitlab(kodd)));
            // These three fields have units, so the factor is passed along with the array; it
            // belongs to the same kind as the label just written. Saturation and mass fraction
            // below are plain ratios and use the writer without a factor.
            wrnew(u, *values, layout, units.unitfac(kodd));
        }
        plot_saturation(sat);
        write_name(u, binary, "Water Saturation", "(volumetric fraction)");
        write_array_layout(u, sat, layout);
        plot_water_mass_fraction(xmass);
        write_name(u, binary, "Mass Fraction Water", "(-)");
        write_array_layout(u, xmass, layout);

        if (ctl.unconfined) {
            // Of several positive entries in a column the highest row's wins.
            for (int c = 1; c <= mesh.nxy; ++c) {
                // A column with no positive entry keeps this 0 in the file.
                wt(c) = 0.0;
            }
            for (int j = 1; j <= mesh.ny; ++j) {
                for (int k = 1; k <= mesh.nz; ++k) {
                    for (int i = 1; i <= mesh.nx; ++i) {
                        const double e = v.wtable(cell_of(i, j, k));
                        if (e > 0.0) {
                            // The target index drops k, leaving one slot per column: with nx = 10,
                            // the cell i = 3, j = 2 goes to slot 13 for every k. Since k rises in
                            // the loop, a later layer overwrites an earlier one.
                            wt(i + mesh.nx * (j - 1)) = e / units.unitfac(kind::ZSPA);
                        }
                    }
                }
            }
            const int u2 = unit_plot_scalar2;
            write_time(u2, binary);
            write_name(u2, binary, "Water-Table Elevation", pad_label(units.unitlab(kind::ZSPA)));
            // This array has nxy values, not nxyz, and is written directly as one record without
            // the layout writer.
            plot_record(u2, binary, "(1P,9E14.6)", {wt});
        }
    }
    if (plot_output_due(out_plot_vector)) {
        const int u = unit_plot_vector;
        constexpr std::string_view vel = "(cm/s)";
        constexpr std::string_view flux = "(g/s-cm^2)";
        // The order of this table is the order of the blocks in the file: velocities before
        // fluxes, water before steam. The unit texts are fixed because no conversion is applied,
        // so they must match the units in which the arrays are stored.
        const Named sets[] = {
            {"Water Velocity X-direction", vel, &v.vxw},    {"Water Velocity Y-direction", vel, &v.vyw},
            {"Water Velocity Z-direction", vel, &v.vzw},    {"Water Mass Flux X-direction", flux, &v.mfxw},
            {"Water Mass Flux Y-direction", flux, &v.mfyw}, {"Water Mass Flux Z-direction", flux, &v.mfzw},
            {"Steam Velocity X-direction", vel, &v.vxs},    {"Steam Velocity Y-direction", vel, &v.vys},
            {"Steam Velocity Z-direction", vel, &v.vzs},    {"Steam Mass Flux X-direction", flux, &v.mfxs},
            {"Steam Mass Flux Y-direction", flux, &v.mfys}, {"Steam Mass Flux Z-direction", flux, &v.mfzs},
        };
        write_time(u, binary);
        for (const Named& s : sets) {
            write_name(u, binary, s.name, s.unit_text);
            write_array_layout(u, *s.values, layout);
        }
    }
}

}  // namespace vk
