// The printout sections of pdata that write one value per cell: the state
// (pressure with its change and the water table, enthalpy, temperature,
// saturation with the phase table) and the properties (residuals, densities,
// viscosities, potentials, porosity, permeabilities, thermal properties).
// pdata calls each only when its output is due.
#pragma once

#include <string_view>

#include "output/pdata_sections.h"

namespace vk {

void print_pressure_section(PrintContext& pc);     // "Out_pressure", "Out_pressure_change", "Out_watertable"
void print_enthalpy_section(PrintContext& pc);     // "Out_enthalpy"
void print_temperature_section(PrintContext& pc);  // "Out_temperature"
void print_saturation_section(PrintContext& pc);   // "Out_saturation", "Out_phase"
void print_residual_section(PrintContext& pc);     // "Out_residual"
void print_density_section(PrintContext& pc);      // "Out_density"
void print_viscosity_section(PrintContext& pc);    // "Out_viscosity"
void print_potential_section(PrintContext& pc);    // "Out_potential"
void print_porosity_section(PrintContext& pc);     // "Out_porosity"
void print_permeability_section(PrintContext& pc); // "Out_permeability"
void print_thermal_section(PrintContext& pc);      // "Out_pmthermprop"

// The opening of a due section's file: the node coordinates at step 0, then
// the heading.
void begin_section(int unit, const PrintContext& pc);
// A cell array in x-z slices, inactive cells blank.
void print_cells(int unit, const Array1<double>& values, double divisor, int fmtcode);
// Its title with the unit label of array kind kodd, then the array in that
// kind's input unit.
void print_kind(int unit, std::string_view title, const Array1<double>& values, int kodd, int fmtcode);

}  // namespace vk
