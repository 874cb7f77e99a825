// The state printouts: pressure (with its change since the initial state and
// the water table), enthalpy, temperature and saturation (with the mass
// fraction of water and the phase table).
#include <string_view>
#include <vector>

#include "model/controls.h"
#include "model/file_units.h"
#include "model/ic.h"
#include "model/mesh.h"
#include "model/messages.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/units.h"
#include "model/variables.h"
#include "output/cell_sections.h"
#include "output/int_map.h"
#include "output/print_array_slices.h"
#include "output/wt_elev.h"
#include "platform/fio.h"

namespace vk {
namespace {

// Print codes: 11 is F12.1, used for temperatures, 14 is F12.4, used for saturations, and 24 is
// 1P,G12.4, used for quantities of wide range.
constexpr int kF12_1 = 11, kF12_4 = 14, kG12_4 = 24;

constexpr std::string_view kPressureTitle = "Pressure Values";
constexpr std::string_view kChangeTitle = "(P - P_init) Values";
constexpr std::string_view kEnthalpyTitle = "Enthalpy Values";
constexpr std::string_view kTemperatureTitle = "Temperature Values";
constexpr std::string_view kSaturationTitle = "Water Saturation Values";
constexpr std::string_view kMassFractionTitle = "Mass Fraction Water";
constexpr std::string_view kVolFraction = "(volumetric fraction)";
constexpr std::string_view kNoUnit = "(-)";

constexpr std::string_view kAvgPressure = "Vertically Averaged Pressure";
constexpr std::string_view kAvgEnthalpy = "Vertically Averaged Enthalpy";
constexpr std::string_view kAvgTemperature = "Vertically Averaged Temperature";
constexpr std::string_view kAvgSaturation = "Vertically Averaged Water Saturation";
// The group in parentheses is repeated for the values left over: with nx = 20 a slice takes lines
// of 8, 8 and 4 values.
constexpr std::string_view kAvgFormat = "(1P,8G10.3,/,(8G10.3))";

constexpr std::string_view kWaterTableTitle = "Water-Table Elevation Values";
constexpr std::string_view kWaterTableChange = "L2-norm of change in water-table elevation:";
// Expects the step number, the label, the norm and its unit, in that order.
constexpr std::string_view kWaterTableChangeFormat = "(I4,4X,A,1P,G15.4,A)";

constexpr std::string_view kPhaseTitle = "Phase region (1=liquid, 2=two-phase, 3=steam, 4=supercritical)";

// The column averages of every slice, eight to a line, in stored units.
void write_vertical_averages(int unit, std::string_view title, std::string_view unit_text,
                             const Array1<double>& avg)
{
    write_title(unit, title, unit_text);
    // One buffer serves all slices, as each pass overwrites all nx entries. It counts from 0 and
    // the averages from 1: with nx = 20, i = 3 in slice 2 reads avg(23) into row[2].
    std::vector<double> row(static_cast<std::size_t>(mesh.nx));
    for (int j = 1; j <= mesh.ny; ++j) {
        for (int i = 1; i <= mesh.nx; ++i) {
            row[static_cast<std::size_t>(i - 1)] = avg(i + mesh.nx * (j - 1));
        }
        fio::write(unit, kAvgFormat, {fio::Out(row)});
    }
}

// The water table, only where a column holds one.
void print_water_table(PrintContext& pc)
{
    const Mesh& g = mesh;
    // Must run before the mask is built, because the mask is taken from the elevations it leaves
    // in wtable.
    wt_elev();
    pc.mask.fill(-1);
    for (int j = 1; j <= g.ny; ++j) {
        for (int m = 1; m <= g.nxz; ++m) {
            // A zero elevation stands for no water table, and such positions stay at -1 and print
            // blank.
            if (variables.wtable(m + g.nxz * (j - 1)) != 0.0) {
                pc.mask(m, j) = 1;
            }
        }
    }
    write_heading(unit_watertable, pc);
    write_title(unit_watertable, kWaterTableTitle, units.unitlab(kind::ZSPA));
    print_array_slices(2, variables.wtable, pc.mask, unit_watertable, units.unitfac(kind::ZSPA), kG12_4, 0);
    // The initial state has no preceding step to compare with, so the change is reported from step
    // 1 on. The norm is divided by the same factor as the elevations, to agree with the label.
    if (run.istep >= 1) {
        msg_both(kWaterTableChangeFormat, {run.istep, kWaterTableChange, run.wtchg_l2 / units.unitfac(kind::ZSPA),
                                           units.unitlab(kind::ZSPA)});
    }
}

// Phase indices of slice 1, in the widest map whatever the printout width.
void write_phase_table(const PrintContext& pc)
{
    write_heading(unit_phase, pc);
    write_title(unit_phase, kPhaseTitle, {});
    // The map asks for a column and a layer only; the lambda fixes the slice at 1 and turns the
    // pair into a cell number.
    write_int_map(unit_phase, 2, [](int i, int k) { return variables.ind(cell_of(i, 1, k)); });
}

}  // namespace

// Weights each phase's volume share by its density: saturation 0.25, water density 0.9 and steam
// density 0.1 give 0.225 / (0.225 + 0.075) = 0.75. A cell with no mass at all gets 0 in place of a
// division by zero.
void mass_fractions(PrintContext& pc)
{
    const Variables& v = variables;
    for (int n = 1; n <= mesh.nxyz; ++n) {
        const double w = v.satw(n) * v.denw(n);
        const double total = w + (1.0 - v.satw(n)) * v.dens(n);
        pc.massfrac(n) = total != 0.0 ? w / total : 0.0;
    }
}

void print_pressure_section(PrintContext& pc)
{
    if (prt.prtsel(1) != 1) {
        return;
    }
    // The change goes to an output unit of its own, so its heading, title and array can be written
    // in between those of the pressure without mixing with them.
    const bool change = prt.prt_pchg == 1;
    begin_section(unit_pressure, pc);
    if (change) {
        begin_section(unit_pressure_change, pc);
    }
    write_title(unit_pressure, kPressureTitle, units.unitlab(kind::PRES));
    if (change) {
        write_title(unit_pressure_change, kChangeTitle, units.unitlab(kind::PRES));
    }
    print_cells(unit_pressure, variables.p, units.unitfac(kind::PRES), kG12_4);
    if (change) {
        for (int n = 1; n <= mesh.nxyz; ++n) {
            // Filled only when the change is printed, so pchange otherwise keeps the values of an
            // earlier printout.
            variables.pchange(n) = variables.p(n) - ic.p_init(n);
        }
        print_cells(unit_pressure_change, variables.pchange, units.unitfac(kind::PRES), kG12_4);
    }
    if (prt.prt_vavg == 1) {
        // The averages are written as stored, so the unit text is fixed and does not follow the
        // label chosen for the cell values. They are only read here and must be filled in pc
        // beforehand.
        write_vertical_averages(unit_pressure, kAvgPressure, "(dyne/cm^2)", pc.pavg);
    }
    // Reached only when pressure is selected, so that selection governs the water table too. The
    // call overwrites pc.mask.
    if (ctl.unconfined) {
        print_water_table(pc);
    }
}

void print_enthalpy_section(PrintContext& pc)
{
    if (prt.prtsel(2) != 1) {
        return;
    }
    begin_section(unit_enthalpy, pc);
    // The kind supplies the unit label and factor for the cells, while the averages below stay in
    // erg/g.
    print_kind(unit_enthalpy, kEnthalpyTitle, variables.h, kind::ENTH, kG12_4);
    if (prt.prt_vavg == 1) {
        write_vertical_averages(unit_enthalpy, kAvgEnthalpy, "(erg/g)", pc.havg);
    }
}

void print_temperature_section(PrintContext& pc)
{
    if (prt.prtsel(3) != 1) {
        return;
    }
    begin_section(unit_temperature, pc);
    print_kind(unit_temperature, kTemperatureTitle, variables.t, kind::TEMP, kF12_1);
    if (prt.prt_vavg == 1) {
        write_vertical_averages(unit_temperature, kAvgTemperature, "(Deg.C)", pc.tavg);
    }
}

void print_saturation_section(PrintContext& pc)
{
    // Code 1 prints saturation, 2 the mass fraction and 3 both; the phase table follows for any
    // code from 1 up.
    const int sel = prt.prtsel(4);
    if (sel < 1) {
        return;
    }
    begin_section(unit_saturation, pc);
    if (sel == 1 || sel == 3) {
        write_title(unit_saturation, kSaturationTitle, kVolFraction);
        print_cells(unit_saturation, variables.satw, 1.0, kF12_4);
        // Averages belong to the saturation array, so code 2 alone prints none.
        if (prt.prt_vavg == 1) {
            write_vertical_averages(unit_saturation, kAvgSaturation, kVolFraction, pc.swavg);
        }
    }
    if (sel == 2 || sel == 3) {
        // Computed just before printing, as massfrac has to reflect the current saturation and
        // densities.
        mass_fractions(pc);
        write_title(unit_saturation, kMassFractionTitle, kNoUnit);
        print_cells(unit_saturation, pc.massfrac, 1.0, kG12_4);
    }
    write_phase_table(pc);
}

}  // namespace vk
