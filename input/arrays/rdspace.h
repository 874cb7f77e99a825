// One array of cell spacings (XSPA, YSPA, ZSPA): read in one of the spacing
// formats or under a format line, checked for values that are not positive
// and converted to cm.
#pragma once

#include <string_view>

#include "platform/array.h"

namespace vk {

// Reads the n spacings that follow the format line into `target`; `kod` is
// the array's input code, `unitfac` its factor to cm.
void rdspace(Array1<double>& target, std::string_view name, std::string_view fmtline, std::string_view orient, int n,
             int& kod, double unitfac);

}  // namespace vk
