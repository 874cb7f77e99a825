// What several plot writers share: the saturation and water mass fraction
// they show, the due test of the scalar and vector plot data, one record
// written as text or as a binary record, and fixed-width texts.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/array.h"
#include "platform/fio.h"

namespace vk {

constexpr int out_plot_scalar = 18;  // output number of the scalar plot data
constexpr int out_plot_vector = 19;  // ... of the vector plot data

// True when output n has a non-zero interval and print_due finds it due
// (its next output time advances as print_due says).
bool plot_output_due(int n);

// Every cell's water saturation, -1 where the pressure is above the
// critical pressure (the fluid has no phases there).
void plot_saturation(Array1<double>& out);

// The liquid water mass fraction of every cell of nodelist; 0 for the cells
// outside it, which have no fluid state.
void plot_water_mass_fraction(Array1<double>& out);

// A plot writer that cannot get its scratch storage: "ARRAY ALLOCATION
// FAILED: " and its name on the terminal, and its error flag.
void plot_scratch_failed(std::string_view writer, int flag);

// One record: a binary record of the items, or the items under the format.
void plot_record(int unit, bool binary, std::string_view fmt, fio::OutList items);
void plot_record(int unit, bool binary, std::string_view fmt, std::span<const fio::Out> items);

// The text blank-padded or cut to `width` characters.
std::string fixed_width(std::string_view text, std::size_t width);

}  // namespace vk
