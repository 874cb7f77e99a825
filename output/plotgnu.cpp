/*
 * Writes scalar and vector fields to two plot files, either as text or as binary records. Each
 * call is counted, the first one writes the headers, and then each file gets a time record and its
 * arrays if its own schedule is due. The arrays carry no names, so a reader depends on their order
 * here.
 */
#include "output/plotgnu.h"

#include <string>
#include <string_view>

#include "model/controls.h"
#include "model/file_units.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/variables.h"
#include "output/plot_values.h"
#include "output/write_array_layout.h"
#include "platform/fio.h"

namespace vk {
namespace {

constexpr int kFlagAlloc = 185;
constexpr std::string_view kProgram = "VELKORANDI  Version:";
constexpr std::string_view kCoordFmt = "(14(1P,E11.3))";

void write_header(int unit, bool binary)
{
    // The 20 characters of kProgram and the 24 of the padded tag make a title of constant length,
    // 44.
    const std::string title = std::string(kProgram) + fixed_width(run.vertag, 24);
    const std::string suffix = fixed_width(ctl.suffix, 40);
    plot_record(unit, binary, "(A)", {title});
    plot_record(unit, binary, "(A)", {suffix});
    // The counts run x, z, y, the same order as the coordinate records that follow.
    plot_record(unit, binary, "(3I5)", {mesh.nx, mesh.nz, mesh.ny});
    plot_record(unit, binary, kCoordFmt, {variables.x});
    plot_record(unit, binary, kCoordFmt, {variables.z});
    plot_record(unit, binary, kCoordFmt, {variables.y});
}

// "Time: ", the time and its label; as text the label stands on a line of
// its own.
void write_time(int unit, bool binary, double time, std::string_view label)
{
    plot_record(unit, binary, "(A6,1P,G14.7)", {"Time: ", time, label});
}

}  // namespace

void plotgnu()
{
    Array1<double> sat;
    Array1<double> xmass;
    // On failure the routine leaves before the call is counted, so the headers remain to be
    // written by a later call.
    if (sat.allocate(mesh.nxyz) != 0 || xmass.allocate(mesh.nxyz) != 0) {
        plot_scratch_failed("plotgnu", kFlagAlloc);
        return;
    }
    const bool binary = prt.iplot == 2;
    // Type 2 gives layout 52 and type 3 gives 53; the array writer receives this number instead of
    // the binary flag.
    const int layout = prt.iplot + 50;

    ++run.nplotcall;
    if (run.nplotcall == 1) {
        write_header(unit_plot_scalar, binary);
        write_header(unit_plot_vector, binary);
    }

    const bool years = ctl.itunit == 2;
    const double time = years ? seconds_to_years(run.simtime) : run.simtime;
    // Both labels are five characters long, so the time record keeps its length in either unit.
    const std::string_view label = years ? " (yr)" : " (s) ";

    if (plot_output_due(out_plot_scalar)) {
        const int u = unit_plot_scalar;
        write_time(u, binary, time, label);
        plot_saturation(sat);
        plot_water_mass_fraction(xmass);
        for (const Array1<double>* a : {&variables.p, &variables.h, &variables.t, &sat, &xmass}) {
            write_array_layout(u, *a, layout);
        }
    }
    if (plot_output_due(out_plot_vector)) {
        const int u = unit_plot_vector;
        write_time(u, binary, time, label);
        for (const Array1<double>* a : {&variables.vxw, &variables.vzw, &variables.mfxw, &variables.mfzw,
                                        &variables.vxs, &variables.vzs, &variables.mfxs, &variables.mfzs}) {
            write_array_layout(u, *a, layout);
        }
    }
}

}  // namespace vk
