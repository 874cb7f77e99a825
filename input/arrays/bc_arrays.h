// The per-column boundary arrays of the array records: the basal conductive
// heat flux COND (`qcond`), the precipitation flux PREC (`qprec`) and its
// temperature TFLU (`tprec`), one value per column c = i + nx*(j-1).
#pragma once

#include <string_view>

namespace vk {

// Reads the values of the COND, PREC or TFLU record `name` (upper case) in
// the form its format line names. False when the form is refused and the
// array reader must stop (flag 59).
bool read_bc_array(std::string_view name, std::string_view fmtline);

// Temperature of the precipitation outside the table limits, column by
// column: message and flag 32.
void check_tprec();

}  // namespace vk
