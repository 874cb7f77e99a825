// The Kelvin temperature of 0 °C, for the properties that take absolute
// temperatures.
#pragma once

namespace vk {

constexpr double kelvin_0c = 273.15;  // K

}  // namespace vk
