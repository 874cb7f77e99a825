// What the printout sections share within one call of pdata: the scratch
// arrays, the output time and the common records (heading, title, node
// coordinates). pdata decides which sections are due and calls them in their
// fixed order.
#pragma once

#include <string>
#include <string_view>

#include "platform/array.h"

namespace vk {

struct PrintContext {
    int istop = 0;            // the stop flag pdata was given
    double time_out = 0.0;    // output time: years when itunit is 2, else seconds
    char coord = 'X';         // "R" in cylindrical runs
    std::string line_fmt;     // format of the lines of the flow tables
    Array2<int> mask;         // (nxz, ny) print mask of the cells: 1 print, -1 blank
    Array1<double> havg, pavg, swavg, tavg;  // (nxy) vertical averages of each column
    Array1<double> massfrac;  // (nxyz) mass fraction of water
    Array1<double> bcflowm;   // (nxyz) boundary fluid flow (g/s)
    Array1<double> bcflowh;   // (nxyz) boundary heat flow (erg/s)
};

// The heading record of a due section: time step and simulation time.
void write_heading(int unit, const PrintContext& pc);
// The title record: "--- title ---  " and the unit text (none when empty).
void write_title(int unit, std::string_view title, std::string_view unit_text);
// The block of node coordinates written at step 0 before the first heading;
// xtitle is the file's X title ("-Direction Node Coordinates  ", ...).
void write_coordinates(int unit, const PrintContext& pc, std::string_view xtitle);
// The X title of the coordinate block of the file on `unit`, which differs
// by file and in cylindrical runs.
std::string_view coord_xtitle(int unit);
// The mass fraction of water of every cell into pc.massfrac; 0 where the
// cell holds no fluid.
void mass_fractions(PrintContext& pc);

// Sections of the flow-derived outputs, called only when due.
void print_velocity_section(PrintContext& pc);       // "Out_velocity"
void print_timeseries_section(PrintContext& pc);     // "Plot_timeseries"
void print_source_section(PrintContext& pc);         // "Out_source"
void print_bcflow_section(PrintContext& pc);         // "Out_bcflow", "Out_bcflow2"
void print_dimensionless_section(PrintContext& pc);  // "Out_dimensionless"

}  // namespace vk
