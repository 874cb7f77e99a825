/*
 * Turns a clock reading into a date text of fixed width, blank when the reading is unusable.
 */
#include "model/helpers.h"

#include <string_view>

namespace vk {

namespace {
constexpr std::string_view month_names = "JanFebMarAprMayJunJulAugSepOctNovDec";
constexpr std::string_view date_format = "(I2.2,1X,A3,1X,I4,1X,I2.2,':',I2.2,':',I2.2)";
constexpr std::size_t date_length = 20;
}  // namespace

std::string date_text(const fio::ClockReading& c)
{
    // The month is tested before it serves as an offset into month_names.
    if (!c.valid || c.month < 1 || c.month > 12) {
        return std::string(date_length, ' ');
    }
    // Month 2 starts at offset 3 and gives "Feb".
    const std::string_view month = month_names.substr(3 * static_cast<std::size_t>(c.month - 1), 3);
    std::string text = fio::format(date_format, {c.day, month, c.year, c.hour, c.minute, c.second});
    text.resize(date_length, ' ');
    return text;
}

void date_stamp(std::string& text) { text = date_text(fio::clock_now()); }

}  // namespace vk
