// Values that the array records leave for the initial state and the rock
// echo besides the arrays themselves: the top pressure of the pressure
// profiles and the factors of y and z permeability given as multiples of x
// permeability. One shared instance, `array_input`.
#pragma once

#include <array>

#include "model/units.h"

namespace vk {

struct ArrayInput {
    double ptop = 0.0;  // top pressure of a computed profile (dyne/cm^2); -99 when PRES gave values
    double yfac = 0.0;  // y permeability = yfac * x permeability (input code 90)
    double zfac = 0.0;  // z permeability = zfac * x permeability (input code 90)
    // The kinds (kodd) that an array record of the initial input or of a
    // period has given.
    std::array<bool, nkinds + 1> given{};
};

extern ArrayInput array_input;

}  // namespace vk
