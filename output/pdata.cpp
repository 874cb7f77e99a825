#include "output/pdata.h"

#include <string_view>

#include "model/controls.h"
#include "model/file_units.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/variables.h"
#include "output/cell_sections.h"
#include "output/pdata_sections.h"
#include "output/print_due.h"
#include "platform/fio.h"

namespace vk {
namespace {

constexpr std::string_view kAllocFailed = "ARRAY ALLOCATION FAILED: pdata";
constexpr int kFlagAlloc = 188;

constexpr std::string_view kLineFormatWide = "(i5,1P,2X,g9.3,3I4,2X,a7,5(2X,g10.3))";
constexpr std::string_view kLineFormatNarrow = "(i4,1P,1X,g8.2,i4,i3,i4,1X,a5,5(g10.2))";

// Output numbers of the sections that pdata writes.
constexpr int kPressure = 1, kEnthalpy = 2, kTemperature = 3, kSaturation = 4, kDensity = 5, kViscosity = 6,
              kPotential = 7, kVelocity = 8, kBcflow = 9, kSource = 10, kThermal = 11, kPorosity = 12,
              kPermeability = 13, kDimensionless = 16, kResidual = 17, kTimeseries = 20;

// The scratch arrays in their order; false when one cannot be had.
bool allocate_scratch(PrintContext& pc)
{
    const Mesh& g = mesh;
    return pc.mask.allocate(g.nxz, g.ny) == 0 && pc.havg.allocate(g.nxy) == 0 && pc.pavg.allocate(g.nxy) == 0 &&
           pc.swavg.allocate(g.nxy) == 0 && pc.tavg.allocate(g.nxy) == 0 && pc.massfrac.allocate(g.nxyz) == 0 &&
           pc.bcflowm.allocate(g.nxyz) == 0 && pc.bcflowh.allocate(g.nxyz) == 0;
}

// Thickness-weighted means of p, h, t and satw over the cells of each column
// that have a node; 0 for a column without one.
void vertical_averages(PrintContext& pc)
{
    const Mesh& g = mesh;
    const Variables& v = variables;
    for (int j = 1; j <= g.ny; ++j) {
        for (int i = 1; i <= g.nx; ++i) {
            double w = 0.0, sp = 0.0, sh = 0.0, st = 0.0, ss = 0.0;
            for (int k = 1; k <= g.nz; ++k) {
                const int m = i + g.nx * (k - 1);
                if (g.nodeseq(m, j) == 0) {
                    continue;
                }
                const int n = m + g.nxz * (j - 1);
                const double d = g.dz(k);
                w += d;
                sp += d * v.p(n);
                sh += d * v.h(n);
                st += d * v.t(n);
                ss += d * v.satw(n);
            }
            const int c = i + g.nx * (j - 1);
            if (w > 0.0) {
                pc.pavg(c) = sp / w;
                pc.havg(c) = sh / w;
                pc.tavg(c) = st / w;
                pc.swavg(c) = ss / w;
            }
        }
    }
}

// The schedule's answer for output n (which advances its next output time).
bool scheduled(int n)
{
    bool answer = false;
    print_due(prt.prtint(n), run.simtime, run.istep, run.period_end, prt.prtnext(n), answer);
    return answer;
}

// An output whose interval is 0 is never written; the final print forces
// every other one.
bool due(int n, int istop)
{
    return prt.prtint(n) != 0.0 && (scheduled(n) || istop >= 1);
}

// The dimensionless numbers follow their own schedule only, and are never
// written after input or execution errors.
bool dimensionless_due(int istop)
{
    return prt.prtint(kDimensionless) != 0.0 && scheduled(kDimensionless) && istop != 1 && istop != 2;
}

}  // namespace

void pdata(int istop)
{
    PrintContext pc;
    if (!allocate_scratch(pc)) {
        fio::write_list(iscreen, {kAllocFailed});
        run.errflag(kFlagAlloc) = true;
        return;
    }
    pc.istop = istop;
    pc.time_out = ctl.itunit == 2 ? seconds_to_years(run.simtime) : run.simtime;
    pc.coord = ctl.cylind ? 'R' : 'X';
    pc.line_fmt = wide_line_tables() ? kLineFormatWide : kLineFormatNarrow;
    if (prt.prt_vavg == 1) {
        vertical_averages(pc);
    }

    if (due(kPressure, istop)) {
        print_pressure_section(pc);
    }
    if (due(kEnthalpy, istop)) {
        print_enthalpy_section(pc);
    }
    if (due(kTemperature, istop)) {
        print_temperature_section(pc);
    }
    if (due(kSaturation, istop)) {
        print_saturation_section(pc);
    }
    if (due(kResidual, istop)) {
        print_residual_section(pc);
    }
    if (due(kDensity, istop)) {
        print_density_section(pc);
    }
    if (due(kViscosity, istop)) {
        print_viscosity_section(pc);
    }
    if (due(kVelocity, istop)) {
        print_velocity_section(pc);
    }
    if (due(kPotential, istop)) {
        print_potential_section(pc);
    }
    if (due(kPorosity, istop)) {
        print_porosity_section(pc);
    }
    if (due(kPermeability, istop)) {
        print_permeability_section(pc);
    }
    if (due(kThermal, istop)) {
        print_thermal_section(pc);
    }
    if (due(kTimeseries, istop)) {
        print_timeseries_section(pc);
    }
    if (due(kSource, istop)) {
        print_source_section(pc);
    }
    if (due(kBcflow, istop)) {
        print_bcflow_section(pc);
    }
    if (dimensionless_due(istop)) {
        print_dimensionless_section(pc);
    }

    run.tnext = earliest_output_time(run.period_end);
}

}  // namespace vk
