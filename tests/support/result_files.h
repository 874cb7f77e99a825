// The result files of a run, connected in the test's working directory under
// their own names, and a units table of plain labels for printouts.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "model/file_units.h"
#include "model/units.h"
#include "platform/fio.h"

namespace vk::test {

struct ResultFile {
    int unit;
    const char* name;
};

inline constexpr std::array<ResultFile, 24> kResultFiles{{
    {unit_pressure, "Out_pressure"},       {unit_enthalpy, "Out_enthalpy"},
    {unit_temperature, "Out_temperature"}, {unit_saturation, "Out_saturation"},
    {unit_phase, "Out_phase"},             {unit_watertable, "Out_watertable"},
    {unit_density, "Out_density"},         {unit_viscosity, "Out_viscosity"},
    {unit_potential, "Out_potential"},     {unit_velocity, "Out_velocity"},
    {unit_bcflow, "Out_bcflow"},           {unit_bcflow2, "Out_bcflow2"},
    {unit_source, "Out_source"},           {unit_pmthermprop, "Out_pmthermprop"},
    {unit_porosity, "Out_porosity"},       {unit_permeability, "Out_permeability"},
    {unit_balance, "Out_balance"},         {unit_residual, "Out_residual"},
    {unit_dimensionless, "Out_dimensionless"}, {unit_pressure_change, "Out_pressure_change"},
    {unit_timeseries, "Plot_timeseries"},  {unit_log, "Calc_log"},
    {unit_restart, "Out_restartdump"},     {unit_echo, "Out_Probdefine"},
}};

// Connects every result file, empty.
inline void open_result_files()
{
    for (const ResultFile& f : kResultFiles) {
        ASSERT_EQ(fio::open(f.unit, f.name, fio::Status::Replace), 0) << f.name;
    }
}

// Factor 1 for every array kind, labels "(u1)".."(u19)" padded to 13.
inline void plain_units()
{
    units.reset();
    for (int k = 1; k <= nkinds; ++k) {
        units.unitfac(k) = 1.0;
        units.unitlab(k) = pad_label("(u" + std::to_string(k) + ")");
        units.kod(k) = 1;
    }
}

}  // namespace vk::test
