// Limits of the compiled water-property tables and the texts of the limit
// messages, shared by the property lookup and the phase index.
#pragma once

#include <string_view>

namespace vk::tablim {

constexpr double pmin = 5e5;    // dyne/cm²
constexpr double pmax = 1e10;   // dyne/cm²
constexpr double hmax = 5.2e10; // erg/g

// Lowest enthalpy of the tables at pressure p (erg/g).
inline double hmin(double p) { return p < 2.4e8 ? 1e7 : 5e8; }

// Format items (without the enclosing parentheses) of the error records that
// both routines write; the phase index ends each of them with an empty line.
constexpr std::string_view low_p = "' *****ERROR: Pressure too low for limits of the table, for P= ',1P,G14.7,"
                                   "' (dyne/cm^2) *****'";
constexpr std::string_view high_p = "' *****ERROR: Pressure too high for limits of the table, for P= ',1P,G14.7,"
                                    "'(dyne/cm^2) *****'";
constexpr std::string_view high_h = "' *****ERROR: Enthalpy too high for limits of the table, for H= ',1P,G14.7,"
                                    "'(erg/g) *****'";

}  // namespace vk::tablim
