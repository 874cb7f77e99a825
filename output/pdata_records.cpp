/*
 * Writes the records that open a section's file and label its arrays, then hands the numbers to
 * print_array_slices. A section first calls begin_section, which puts the node coordinates before
 * the heading at step 0; print_kind then adds a title and the cell values. Step, units and
 * coordinates come from the global model state, the converted time and axis letter from the
 * PrintContext.
 */
#include <string>
#include <string_view>

#include "model/bc.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/mesh.h"
#include "model/run.h"
#include "model/units.h"
#include "model/variables.h"
#include "output/cell_sections.h"
#include "output/pdata_sections.h"
#include "output/print_array_slices.h"
#include "platform/fio.h"

namespace vk {
namespace {

constexpr std::string_view kHeadingFormat = "(/5X,A,I5,A,1P,G14.7,A)";
constexpr std::string_view kStepText = "Time Step No. ";
constexpr std::string_view kTimeText = "; Simulation time: ";
constexpr std::string_view kYears = " (yr)";
constexpr std::string_view kSeconds = " (s)";

constexpr std::string_view kTitleFormat = "(/10X,'--- ',A,' ---  ',A)";

constexpr std::string_view kCoordFormat = "(/,/,30X,A)";
constexpr std::string_view kYTitle = "Y-Direction Node Coordinates  ";
constexpr std::string_view kZTitle = "Z-Direction Node Coordinates   ";
constexpr int kCoordCode = 12;  // F12.2

// X titles: the pressure files, the enthalpy and temperature files, the
// saturation file and all others, Cartesian and cylindrical.
constexpr std::string_view kXPressure = "-Direction Node Coordinates   ";
// The unit label is appended directly to these titles, so their trailing blanks, one to three, are
// the gap before it.
constexpr std::string_view kXCommon = "-Direction Node Coordinates  ";
constexpr std::string_view kXSaturationCyl = "-Direction Node Coordinate   ";
constexpr std::string_view kXOtherCyl = "-Direction Node Coordinate ";

std::string trimmed(const std::string& s)
{
    // A label of blanks alone gives npos and so an empty string; "(g)  " gives e = 2 and keeps 3
    // characters.
    const std::size_t e = s.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

// One kodd supplies both the label and the factor, so the printed numbers match the unit named
// above them.
void write_axis(int unit, const PrintContext& pc, std::string_view title, int kodd, const Array1<double>& c,
                int count)
{
    fio::write(unit, kCoordFormat, {std::string(title) + trimmed(units.unitlab(kodd))});
    print_array_slices(1, c, pc.mask, unit, units.unitfac(kodd), kCoordCode, count);
}

}  // namespace

void write_heading(int unit, const PrintContext& pc)
{
    // time_out is already converted by pdata under the same itunit test; only its label is chosen
    // here.
    fio::write(unit, kHeadingFormat,
               {kStepText, run.istep, kTimeText, pc.time_out, ctl.itunit == 2 ? kYears : kSeconds});
}

void write_title(int unit, std::string_view title, std::string_view unit_text)
{
    if (unit_text.empty()) {
        // With one item the format stops at its second A, after the closing dashes are written.
        fio::write(unit, kTitleFormat, {title});
    } else {
        fio::write(unit, kTitleFormat, {title, unit_text});
    }
}

std::string_view coord_xtitle(int unit)
{
    switch (unit) {
    case unit_pressure:
    case unit_pressure_change:
        return ctl.cylind ? kXCommon : kXPressure;
    case unit_enthalpy:
    case unit_temperature:
        return kXCommon;
    case unit_saturation:
        return ctl.cylind ? kXSaturationCyl : kXCommon;
    default:
        return ctl.cylind ? kXOtherCyl : kXCommon;
    }
}

void write_coordinates(int unit, const PrintContext& pc, std::string_view xtitle)
{
    write_axis(unit, pc, std::string(1, pc.coord) + std::string(xtitle), kind::XSPA, variables.x, mesh.nx);
    // Cylindrical runs have no Y block; their first axis is headed R through pc.coord.
    if (!ctl.cylind) {
        write_axis(unit, pc, kYTitle, kind::YSPA, variables.y, mesh.ny);
    }
    write_axis(unit, pc, kZTitle, kind::ZSPA, variables.z, mesh.nz);
}

void begin_section(int unit, const PrintContext& pc)
{
    // A section first due after step 0 gets a heading without coordinates.
    if (run.istep == 0) {
        write_coordinates(unit, pc, coord_xtitle(unit));
    }
    write_heading(unit, pc);
}

void print_cells(int unit, const Array1<double>& values, double divisor, int fmtcode)
{
    // The mask is bc.ibc, whose -1 marks an inactive cell, not the scratch mask in PrintContext.
    print_array_slices(2, values, bc.ibc, unit, divisor, fmtcode, 0);
}

void print_kind(int unit, std::string_view title, const Array1<double>& values, int kodd, int fmtcode)
{
    write_title(unit, title, units.unitlab(kodd));
    print_cells(unit, values, units.unitfac(kodd), fmtcode);
}

}  // namespace vk
