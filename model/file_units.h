// Fixed unit numbers of the files of a run. Every part of the system writes
// a file through its unit; gfiles connects them.
#pragma once

#include "platform/fio.h"

namespace vk {

using fio::ikeybd;
using fio::iscreen;

constexpr int unit_strip = 7;          // "Dat.strip"
constexpr int unit_input = 8;          // the input data file
constexpr int unit_echo = 10;          // "Out_Probdefine"
constexpr int unit_pressure = 11;      // "Out_pressure"
constexpr int unit_enthalpy = 12;      // "Out_enthalpy"
constexpr int unit_temperature = 13;   // "Out_temperature"
constexpr int unit_saturation = 14;    // "Out_saturation"
constexpr int unit_density = 15;       // "Out_density"
constexpr int unit_viscosity = 16;     // "Out_viscosity"
constexpr int unit_potential = 17;     // "Out_potential"
constexpr int unit_velocity = 18;      // "Out_velocity"
constexpr int unit_bcflow = 19;        // "Out_bcflow"
constexpr int unit_source = 20;        // "Out_source"
constexpr int unit_pmthermprop = 21;   // "Out_pmthermprop"
constexpr int unit_porosity = 22;      // "Out_porosity"
constexpr int unit_permeability = 23;  // "Out_permeability"
constexpr int unit_balance = 24;       // "Out_balance"
constexpr int unit_restart = 25;       // "Out_restartdump"
constexpr int unit_residual = 26;      // "Out_residual"
constexpr int unit_plot_scalar = 27;   // "Plot_scalar"
constexpr int unit_plot_vector = 28;   // "Plot_vector"
constexpr int unit_timeseries = 29;    // "Plot_timeseries"
constexpr int unit_log = 30;           // "Calc_log"
constexpr int unit_ic = 31;            // file of initial conditions, or "IC_pressporo"
constexpr int unit_dimensionless = 32; // "Out_dimensionless"
constexpr int unit_bcflow2 = 33;       // "Out_bcflow2"
constexpr int unit_watertable = 34;    // "Out_watertable"
constexpr int unit_plot_scalar2 = 35;  // "Plot_scalar2"
constexpr int unit_pressure_change = 36;  // "Out_pressure_change"
constexpr int unit_phase = 51;         // "Out_phase"
constexpr int unit_perm_qrm = 98;      // "perm_qrm.in"

// The Explorer plot streams, each in a file named after its stream number
// ("fort.50" .. "fort.55"); the pressure stream (51) has a unit of its own,
// since unit 51 is "Out_phase".
constexpr int unit_expl_temperature = 50;
constexpr int unit_expl_pressure = 56;  // "fort.51"
constexpr int unit_expl_saturation = 52;
constexpr int unit_expl_enthalpy = 53;
constexpr int unit_expl_water_velocity = 54;
constexpr int unit_expl_steam_velocity = 55;

}  // namespace vk
