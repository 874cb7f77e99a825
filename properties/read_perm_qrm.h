// The parameter file "perm_qrm.in" of the QRM dynamic permeability function.
#pragma once

#include <string_view>

namespace vk {

constexpr std::string_view perm_qrm_file = "perm_qrm.in";

// The on/off switch of the function for the start of the run: run.qrm_on is
// the first value of line 2 of the file when it exists, false otherwise.
void perm_qrm_switch();

// Reads the whole file: the switches and the largest step (run.qrm_on,
// run.qrm_prestep, run.delt_max, converted to seconds when times are in years)
// and, when the function is on, its eleven parameters; then allocates the
// per-cell arrays (control states -1, fixed cells those of rock type 2). When
// the switch is off only it is read and run.qrm_prestep becomes false. A file
// that cannot be opened or read ends the program with a message naming the
// file and the line.
void read_perm_qrm();

}  // namespace vk
