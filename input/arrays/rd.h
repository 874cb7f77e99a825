// One parameter distribution: the values of a per-cell array in the
// distribution format its format line names (by rock type, functions of
// temperature or time, per cell, constant, per layer, per column, single
// cells, or under a format line), converted to cgs.
#pragma once

#include <string_view>

#include "platform/array.h"

namespace vk {

// Reads the values that follow the format line (and orientation line) of an
// array record into `target`. `kodparm` is the array kind, `kod` its input
// code (set here); `hspec` is given only for a TEMP array, and gets -99 in
// the cells that single-cell records name.
void rd(Array1<double>& target, std::string_view fmtline, std::string_view orient, int kodparm, int& kod,
        Array1<double>* hspec = nullptr);

// Flag of a single-cell record that names a cell outside the mesh: the row
// whose text says that nodal indices are not in the region.
constexpr int flag_node_outside = 105;

}  // namespace vk
