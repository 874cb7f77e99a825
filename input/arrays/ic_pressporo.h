// The file of initial pressure and porosity written by the rock-property
// echo, in the layout that the reader of a named file expects.
#pragma once

namespace vk {

// Writes p_init and phi_init to unit 31 (already connected): the heading
// "INITIAL PRESSURE", the pressures in increasing cell number with every
// layer of every slice on a new line and at most ten values to a line, the
// heading "INITIAL POROSITY" and the porosities in the same way.
void write_ic_pressporo();

}  // namespace vk
