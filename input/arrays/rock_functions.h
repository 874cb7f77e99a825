// Rock-type functions of temperature (RTFTEMP, and RXFT of the older
// formats) and of time (RTFTIME): the records of one array, read into the
// function tables of the rock types in use.
#pragma once

#include <string_view>

#include "platform/array.h"

namespace vk {

// Places of one function in the tables: four points of value and argument.
constexpr int rtf_places = 8;
constexpr int rtf_max_points = 4;

// Functions of temperature of rock parameter `kodparm`; `kod` becomes 6.
// False after a record of rock type, option and count that cannot be read.
bool rd_rtftemp(Array1<double>& target, std::string_view fmtline, int kodparm, int& kod);

// Functions of time of the permeability `kodparm` (2, 3 or 4); `kod`
// becomes 7. False after a record that cannot be read.
bool rd_rtftime(Array1<double>& target, std::string_view fmtline, int kodparm, int& kod);

// Every cell in the computation takes rock_val(p, its rock type); cells
// whose rock type has no place in the tables keep their values.
void fill_by_rock_type(Array1<double>& target, int p);

}  // namespace vk
