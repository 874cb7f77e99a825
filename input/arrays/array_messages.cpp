/*
 * Builds the error reports of the array readers and records each one in run.errflag, then returns
 * to the caller. The text pieces and Fortran-style formats are constants here, and the parameter
 * name and keyword are filled in from the caller's arguments. Only stop_at_end_of_input is meant
 * to end the program, so a reader that has reported a fault must itself decide whether to go on.
 */
#include "input/arrays/array_messages.h"

#include "model/messages.h"
#include "model/run.h"
#include "model/file_units.h"
#include "input/definition/text_fields.h"
#include "model/units.h"
#include "model/parameters.h"
#include "platform/fio.h"

namespace vk {

namespace {

constexpr std::string_view kRockParamNames = "POROXPERYPERZPERTHERSPECDENSCOMP";

constexpr std::string_view kFmtInvalidFormat = "(A,A,A,A,A)";
constexpr std::string_view kInputError = "**** INPUT ERROR: ";
constexpr std::string_view kFormatNotValid = " format not valid for ";
constexpr std::string_view kEndStars = " ***";

constexpr std::string_view kFmtRefused = "(/A,A,A/10X,A,A)";
constexpr std::string_view kNotValidHere = " input is not valid for this parameter";

constexpr std::string_view kFmtKodparm = "(/A/10X,A,A,I2)";
constexpr std::string_view kProblemArray = "*** ERROR - Problem with array input ***";
constexpr std::string_view kNotForKodparm = " input is not valid for parameter, kodparm= ";

// Shared by both rock messages: three lines of three items each, with an integer in eighth place.
// A change to either item list has to keep this pattern.
constexpr std::string_view kFmtRockLines = "(/A,A,A/10X,A,A,A/10X,A,I2,A)";
constexpr std::string_view kErrorDefining = "***  ERROR defining ";
constexpr std::string_view kProblemWith = "Problem with ";
constexpr std::string_view kInput = " input";
constexpr std::string_view kRockType = "Rock type ";
constexpr std::string_view kNotUsed = " not used in this simulation";
constexpr std::string_view kCheckThat = "Check that";
constexpr std::string_view kRockTypesDefined = " rock types are defined";

constexpr int kFlagRockNotUsed = 24;
constexpr int kFlagRockReadFault = 65;

}  // namespace

std::string keyword_text(std::string_view fmtline, std::size_t n)
{
    return field(fmtline, n);
}

std::string param_name(int kodparm)
{
    // The first eight codes index the packed table in steps of four characters: code 3 starts at
    // offset 8 and gives YPER.
    if (kodparm >= 1 && kodparm <= 8) {
        return std::string(kRockParamNames.substr(4 * static_cast<std::size_t>(kodparm - 1), 4));
    }
    if (kodparm >= 1 && kodparm <= nkinds) {
        return std::string(kind_names[static_cast<std::size_t>(kodparm - 1)]);
    }
    // Four blanks keep the width of the message for a code outside 1..nkinds.
    return "    ";
}

void invalid_format(std::string_view fmtline, std::string_view name)
{
    msg_both(kFmtInvalidFormat, {kInputError, keyword_text(fmtline), kFormatNotValid, name, kEndStars});
    run.errflag(flag_invalid_format) = true;
}

void msg_form_refused(std::string_view lead, std::string_view name, std::string_view keytext, int flag)
{
    msg_both(kFmtRefused, {lead, name, kEndStars, keytext, kNotValidHere});
    run.errflag(flag) = true;
}

void msg_kodparm(std::string_view keytext, int kodparm, int flag)
{
    msg_both(kFmtKodparm, {kProblemArray, keytext, kNotForKodparm, kodparm});
    run.errflag(flag) = true;
}

void msg_rock_not_used(int kodparm, std::string_view fmtline, int rt)
{
    msg_both(kFmtRockLines, {kErrorDefining, param_name(kodparm), kEndStars, kProblemWith, keyword_text(fmtline),
                             kInput, kRockType, rt, kNotUsed});
    run.errflag(kFlagRockNotUsed) = true;
}

void msg_rock_read_fault(int kodparm, std::string_view fmtline)
{
    msg_both(kFmtRockLines, {kErrorDefining, param_name(kodparm), kEndStars, kProblemWith, keyword_text(fmtline),
                             kInput, kCheckThat, parameters.nrock, kRockTypesDefined});
    run.errflag(kFlagRockReadFault) = true;
}

bool rock_in_use(int rt)
{
    // The range is tested first, so a type number straight from the input never indexes rock_used
    // out of bounds.
    return rt >= 1 && rt <= max_rock_types && parameters.rock_used(rt);
}

void stop_at_end_of_input(int status)
{
    // Only a negative status acts; zero or positive returns at once, leaving other read errors to
    // the caller.
    if (status < 0) {
        // A further read at the end of the input stops with the platform's message.
        int dummy = 0;
        fio::read_list(unit_strip, {dummy});
    }
}

}  // namespace vk
