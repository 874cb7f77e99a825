#include "input/definition/title_lines.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "model/messages.h"
#include "model/run.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "input/definition/text_fields.h"
#include "model/helpers.h"

namespace vk {

namespace {

constexpr std::size_t kLineWidth = 80;
constexpr std::string_view kTitleWord = "TITLE";
constexpr std::string_view kErrTitle = "*** ERROR: Invalid First Line of Input File ***";
constexpr std::string_view kErrFormat = "ERROR: *** INVALID FORMAT VERSION OF INPUT FILE ***";
constexpr std::string_view kErrFormatLine = "Line 2 begins with: ";

struct FormatToken {
    std::string_view token;
    int ifmtver;
    int isubver;
};
constexpr std::array<FormatToken, 4> kFormats{{
    {"2FOR", 1, 0},
    {"VER2", 2, 0},
    {"VER3", 3, 0},
    {"VER3.2", 3, 2},
}};

}  // namespace

bool read_title_lines(std::string& line2_copy)
{
    std::string raw;

    fio::read_line(unit_strip, raw);
    const std::string line1 = field(raw, kLineWidth);
    if (upcase(adjustl(line1).substr(0, kTitleWord.size())) != kTitleWord) {
        msg_both("(/A)", {kErrTitle});
        run.errflag(6) = true;
    }
    // The title is always columns 6..80 as read: blanks before TITLE shift it.
    ctl.title1 = trim_right(line1.substr(kTitleWord.size()));

    fio::read_line(unit_strip, raw);
    std::string line2 = field(raw, kLineWidth);
    // A tab after the token separates like a blank, as in every list-directed record.
    std::replace(line2.begin(), line2.end(), '\t', ' ');
    std::string copy = adjustl(line2);
    const std::size_t blank = copy.find(' ');
    std::string token;
    if (blank != std::string::npos) {
        token = upcase(copy.substr(0, blank));
        copy.replace(0, blank, token);
    }
    line2_copy = copy;

    ctl.isubver = 0;
    bool known = false;
    if (!token.empty()) {
        for (const FormatToken& f : kFormats) {
            if (token == f.token) {
                ctl.ifmtver = f.ifmtver;
                ctl.isubver = f.isubver;
                known = true;
                break;
            }
        }
    }
    if (!known) {
        msg_both("(TR5,A/TR10,A,A10)", {kErrFormat, kErrFormatLine, fio::printable(line2.substr(0, 10))});
        run.errflag(7) = true;
        return false;
    }
    // From the position of the blank in the adjusted copy, applied to the line as read.
    ctl.title2 = trim_right(line2.substr(blank));
    return true;
}

}  // namespace vk
