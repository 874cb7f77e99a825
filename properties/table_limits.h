// Limits of the compiled water-property tables and the texts of the limit
// messages, shared by the property lookup and the phase index.
#pragma once

#include <string_view>

namespace vk::tablim {

constexpr double pmin = 5e5;    // dyne/cm²
constexpr double pmax = 1e10;   // dyne/cm²
constexpr double hmax = 5.2e10; // erg/g
constexpr double tmax = 1400.0; // °C, the highest temperature of the tables

// Where the four tables meet: table 4 (and the 0 °C line) from ptable4 up;
// below it table 1 under htable2, table 2 up to htable3, table 3 above.
constexpr double ptable4 = 2.4e8;  // dyne/cm²
constexpr double htable2 = 1.6e10; // erg/g
constexpr double htable3 = 2.6e10; // erg/g

// Lowest enthalpy of the tables below ptable4 and from it up (erg/g).
constexpr double hmin_low = 1e7;
constexpr double hmin_high = 5e8;

// Lowest enthalpy of the tables at pressure p (erg/g).
inline double hmin(double p) { return p < ptable4 ? hmin_low : hmin_high; }

// Format items (without the enclosing parentheses) of the error records that
// both routines write; the phase index ends each of them with an empty line.
constexpr std::string_view low_p = "' *****ERROR: Pressure too low for limits of the table, for P= ',1P,G14.7,"
                                   "' (dyne/cm^2) *****'";
constexpr std::string_view high_p = "' *****ERROR: Pressure too high for limits of the table, for P= ',1P,G14.7,"
                                    "'(dyne/cm^2) *****'";
constexpr std::string_view high_h = "' *****ERROR: Enthalpy too high for limits of the table, for H= ',1P,G14.7,"
                                    "'(erg/g) *****'";

}  // namespace vk::tablim
