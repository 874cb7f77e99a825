// Computed array forms (format line CALC): radial node positions, y and z
// permeability as multiples of x permeability, boundary fluxes linear in x,
// and the temperature and pressure profiles with depth.
#pragma once

#include <string_view>

#include "platform/array.h"

namespace vk {

// Reads the numbers of a CALC record of the array `name` (upper case) and
// computes its values. False when the array reader must stop at once.
// `ttop_col` is the reader's scratch of per-column top temperatures.
bool calc_form(std::string_view name, std::string_view fmtline, Array1<double>& ttop_col);

// The temperature profiles of TEMP (into `tspec`) and the pressure forms of
// PRES (`p`, `ptop`, `ptop_col`); the same contract as calc_form.
bool calc_temp(std::string_view fmtline, Array1<double>& ttop_col);
bool calc_pres();

// Places of the breakpoint tables of the depth profiles.
constexpr int max_breakpoints = 6;

// Reads, in one read, the count n of (depth, value) pairs and the pairs,
// at most `max_breakpoints` of them, and turns them into breakpoints of
// increasing elevation: the first pair read becomes the last breakpoint.
// Depths are in ZSPA units below the top face of the grid. Returns the
// number of breakpoints held, or 0 for a profile of fewer than two pairs
// of the array `name` (message and flag 67).
int read_depth_profile(std::string_view name, Array1<double>& elev, Array1<double>& value);

}  // namespace vk
