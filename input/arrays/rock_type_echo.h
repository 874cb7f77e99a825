// Echo of the rock types: the map of the rock type of every cell and the
// table of the parameter values of each rock type in use.
#pragma once

namespace vk {

// The rock-type map of every slice, then the parameter table: values in
// output units, the markers of depth functions and missing values, and the
// points of the functions of temperature and time.
void echo_rock_types();

}  // namespace vk
