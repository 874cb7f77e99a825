/*
 * Turns bad input values into messages and error flags without stopping the run. The range and
 * finiteness checks end in refuse, which adds the current position in unit_strip and raises the
 * flag; a missing array raises its own flag without a position, and a warning raises none. Callers
 * carry on with the bad value unless they replace it.
 */
#include "input/definition/value_checks.h"

#include <cmath>
#include <string>

#include "model/file_units.h"
#include "model/messages.h"
#include "model/run.h"
#include "platform/fio.h"

namespace vk {

namespace {

constexpr std::string_view kFmt = "(/TR5,A/TR11,A)";
constexpr std::string_view kError = "**** INPUT ERROR: ";
constexpr std::string_view kEnd = " ****";

// A value as the messages show it: 1P,G12.5 without its leading blanks.
std::string shown(double v)
{
    const std::string s = fio::format("(1P,G12.5)", {v});
    // A result of blanks only leaves b at npos, and the guard then returns an empty string.
    const auto b = s.find_first_not_of(' ');
    const auto e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// The position is taken at the time of the call, so a check should run before another record is
// read.
void refuse(const std::string& text, int flag)
{
    msg_both(kFmt, {std::string(kError) + text + std::string(kEnd), fio::position(unit_strip)});
    run.errflag(flag) = true;
}

}  // namespace

bool finite_value(double v, double as_read, std::string_view what)
{
    if (std::isfinite(v)) {
        return true;
    }
    refuse(std::string(what) + " is out of range after conversion to the units of the system (" +
               (shown(as_read)) + " as read)",
           err_value_not_finite);
    return false;
}

// The search stops at the first bad element, so an array full of infinities gives one message, for
// element 1. An empty array passes.
bool finite_array(const Array1<double>& a, std::string_view what, std::string_view element)
{
    for (std::int64_t n = 1; n <= a.extent(); ++n) {
        if (!std::isfinite(a(n))) {
            refuse(std::string(what) + " value of " + std::string(element) + " " + std::to_string(n) +
                       " is out of range after conversion to the units of the system",
                   err_value_not_finite);
            return false;
        }
    }
    return true;
}

void impossible_value(std::string_view what, double v, std::string_view rule)
{
    refuse(std::string(what) + " = " + (shown(v)) + " " + std::string(rule), err_value_impossible);
}

bool value_in(double v, double lo, double hi, std::string_view what)
{
    // Both bounds are included, and a NaN fails both comparisons, so it is refused as well.
    if (v >= lo && v <= hi) {
        return true;
    }
    impossible_value(what, v, "must lie in " + (shown(lo)) + " .. " + (shown(hi)));
    return false;
}

void missing_array(std::string_view name, std::string_view meaning)
{
    msg_both("(/TR5,A)", {std::string(kError) + "no array record gives " + std::string(name) + " (" +
                              std::string(meaning) + "), which this problem needs" + std::string(kEnd)});
    run.errflag(err_array_missing) = true;
}

void input_warning(std::string_view text)
{
    msg_log(kFmt, {"*** WARNING: " + std::string(text) + " ***", fio::position(unit_strip)});
}

}  // namespace vk
