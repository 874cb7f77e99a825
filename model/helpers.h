// Small shared helpers: cell numbers to (i, j, k), times between seconds and
// years, the unit changes of the K7 plot file, the date text of the run
// information, upper case, and the edition text of the version tag.
#pragma once

#include <string>
#include <string_view>

#include "platform/fio.h"

namespace vk {

// Cell number n = i + nx*(k-1) + nx*nz*(j-1) to (i, j, k).
void n_to_ijk(int n, int& i, int& j, int& k, int nx, int nz);
// Areal-first index n = i + nx*(j-1) + nx*ny*(k-1) to (i, j, k).
void areal_to_ijk(int n, int& i, int& j, int& k, int nx, int ny);

double years_to_seconds(double x);
double seconds_to_years(double x);
double per_s_to_per_yr(double x);
double cm_to_km(double x);
double dyne_to_atm(double x);

// "07 Feb 2020 13:05:09" from the clock; 20 blanks when the clock gives no date.
void date_stamp(std::string& text);
// The same text for a given clock reading.
std::string date_text(const fio::ClockReading& c);

// Copy with the letters a to z in upper case, every other character unchanged.
std::string upcase(std::string_view text);

// Sets run.vertag to the edition text of the compiled-in version tag.
void get_version();
// The edition text of a version tag, 24 characters.
std::string version_text(std::string_view tag);

}  // namespace vk
