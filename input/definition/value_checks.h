// Refusals of input values that cannot hold: a value that its unit or time
// conversion took beyond the range of a real, a value outside its physical
// range, an array that the problem needs and no record gives. Each message
// names the value, its record or array and the deck's line, goes to the
// terminal and "Calc_log", and sets its flag; reading goes on, and the
// definition reader stops at its test after the array records.
#pragma once

#include <string_view>

#include "platform/array.h"

namespace vk {

constexpr int err_value_not_finite = 136;
constexpr int err_value_impossible = 137;
constexpr int err_array_missing = 138;

// True when v is finite; else its message (with the value as read) and flag 136.
bool finite_value(double v, double as_read, std::string_view what);

// The first element of `a` that is not finite, with its message naming the
// array and the element, and flag 136; true when there is none.
bool finite_array(const Array1<double>& a, std::string_view what, std::string_view element = "cell");

// "<what> = <v> <rule>": message and flag 137.
void impossible_value(std::string_view what, double v, std::string_view rule);

// True when lo <= v <= hi; else the message "<what> = v must lie in lo .. hi" and flag 137.
bool value_in(double v, double lo, double hi, std::string_view what);

// An array that the problem needs and that no record gave: message and flag 138.
void missing_array(std::string_view name, std::string_view meaning);

// A warning line, with the deck's line, to "Calc_log" only.
void input_warning(std::string_view text);

}  // namespace vk
