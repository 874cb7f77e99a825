// Rock enthalpy, counted from absolute zero.
#pragma once

namespace vk {

// Sets variables.hrock and parameters.dcprock_dt of every cell of
// mesh.nodelist: the integral of the specific heat over the absolute
// temperature, by the step or linear specific-heat function of the cell's
// rock type when the rock type of the first listed cell gives one, else by
// the constant cprock of the cell.
void hrock_update();

}  // namespace vk
