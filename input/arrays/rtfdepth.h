// Depth functions of rock types (format line RTFDEPTH) for porosity and x
// permeability: for each rock type in use a uniform value, or a linear,
// exponential or (permeability only) power-law function of depth, evaluated
// once at the centre of every cell of that rock type.
#pragma once

#include <string_view>

namespace vk {

// Reads the header and the function records of the PORO or XPER record
// `name` and evaluates them. False when the array reader must stop at once.
bool rtfdepth(std::string_view name, std::string_view fmtline);

}  // namespace vk
