#include "output/plotexpl.h"

#include <string_view>
#include <vector>

#include "model/file_units.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/run.h"
#include "model/variables.h"
#include "output/plot_values.h"
#include "output/write_array_layout.h"
#include "platform/fio.h"

namespace vk {
namespace {

constexpr int kFlagAlloc = 186;
constexpr int kLayout = 50;
constexpr std::string_view kCoordFmt = "(1P,50E11.3,1(50E11.3))";

struct Stream {
    int unit;
    std::string_view file;
};
// Each stream's file is named after its stream number.
constexpr Stream kTemperature = {unit_expl_temperature, "fort.50"};
constexpr Stream kPressure = {unit_expl_pressure, "fort.51"};
constexpr Stream kSaturation = {unit_expl_saturation, "fort.52"};
constexpr Stream kEnthalpy = {unit_expl_enthalpy, "fort.53"};
constexpr Stream kWaterVelocity = {unit_expl_water_velocity, "fort.54"};
constexpr Stream kSteamVelocity = {unit_expl_steam_velocity, "fort.55"};

// Connects the stream's unit to its file at its first write; the file is
// created anew.
int connect(const Stream& s)
{
    if (!fio::is_open(s.unit)) {
        fio::open(s.unit, s.file, fio::Status::Replace, fio::Action::Write);
    }
    return s.unit;
}

// Grid description and time that begin every block of every stream.
void write_block_header(int unit)
{
    fio::write(unit, "(3I5)", {mesh.nx, mesh.nz, mesh.ny});
    fio::write(unit, kCoordFmt, {variables.x});
    fio::write(unit, kCoordFmt, {variables.z});
    fio::write(unit, kCoordFmt, {variables.y});
    fio::write(unit, kCoordFmt);
    fio::write(unit, "(1P,G12.6)", {seconds_to_years(run.simtime)});
}

void write_scalar_block(int unit, const Array1<double>& values)
{
    write_block_header(unit);
    write_array_layout(unit, values, kLayout);
}

// The (x, z) velocity pairs of the cells of row k of slice j.
std::vector<double> velocity_pairs(const Array1<double>& vx, const Array1<double>& vz, int k, int j)
{
    std::vector<double> row;
    row.reserve(2 * static_cast<std::size_t>(mesh.nx));
    for (int i = 1; i <= mesh.nx; ++i) {
        const int n = cell_of(i, j, k);
        row.push_back(vx(n));
        row.push_back(vz(n));
    }
    return row;
}

}  // namespace

void plotexpl()
{
    Array1<double> sat;
    if (sat.allocate(mesh.nxyz) != 0) {
        plot_scratch_failed("plotexpl", kFlagAlloc);
        return;
    }

    if (plot_output_due(out_plot_scalar)) {
        // The temperature stream holds only the latest block: its file starts afresh.
        fio::open(kTemperature.unit, kTemperature.file, fio::Status::Replace, fio::Action::Write);
        write_scalar_block(kTemperature.unit, variables.t);
        write_scalar_block(connect(kPressure), variables.p);
        plot_saturation(sat);
        write_scalar_block(connect(kSaturation), sat);
        write_scalar_block(connect(kEnthalpy), variables.h);
    }
    if (plot_output_due(out_plot_vector)) {
        const int uw = connect(kWaterVelocity);
        const int us = connect(kSteamVelocity);
        write_block_header(uw);
        write_block_header(us);
        for (int j = 1; j <= mesh.ny; ++j) {
            for (int k = 1; k <= mesh.nz; ++k) {
                fio::write(uw, "(1P,100E11.3)", {velocity_pairs(variables.vxw, variables.vzw, k, j)});
                fio::write(us, "(1P,100E11.3)", {velocity_pairs(variables.vxs, variables.vzs, k, j)});
            }
        }
    }
}

}  // namespace vk
