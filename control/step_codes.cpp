/*
 * Turns the integer codes of a time step into letters and texts and counts their use in the run
 * statistics. time_step_vk calls delt_reason before the first try, so retries after a cut add no
 * second count, and conv_reason once a converged step has also passed its change limits. The
 * letters go to places 0 and 2 of run.stepcode, which the compact summary line prints.
 */
#include "control/step_codes.h"

#include <string_view>

#include "model/messages.h"
#include "model/run.h"
#include "model/controls.h"
#include "model/print_controls.h"
#include "platform/fio.h"

namespace vk {

namespace {

struct Reason {
    char letter;
    std::string_view text;
};

// Step-length reason codes 0..10.
constexpr Reason reasons[] = {
    {'X', "Time step not adjusted"},
    {'W', "Time step set for maximum Water Saturation change"},
    {'P', "Time step set for maximum Pressure change"},
    {'H', "Time step set for maximum Enthalpy change"},
    {'M', "Time step set by factor for maximum time step increase"},
    {'R', "Time step reset to value before writing output"},
    {'I', "Time step set to input value for initial step"},
    {'D', "Time step set to time for reading new input data"},
    {'O', "Time step set to time for writing output data"},
    {'R', "Time step reset to value before reading new data"},
    {'M', "Time step set to maximum allowed value"},
};
// Last row of reasons; a new row needs it raised, and its count would land on index 11, which the
// step cuts hold.
constexpr int max_reason = 10;
constexpr std::string_view msg_invalid = "**** Invalid time step control flag ****   LTMCNTL:";
constexpr int err_invalid_code = 125;
constexpr std::size_t reason_width = 80;

struct Criterion {
    char letter;
    std::string_view label;
};

// Convergence codes 1..3; code 3 has its own label in unconfined runs.
constexpr Criterion criteria[] = {
    {'R', "Residuals"},
    {'C', "AbsChgP&H"},
    {'%', "%Chg P&H"},
};
constexpr std::string_view label_unconfined = "AbsChgP,%ChgH";
constexpr std::size_t label_width = 13;

}  // namespace

void delt_reason(int code, char& letter)
{
    std::string text;
    if (code >= 0 && code <= max_reason) {
        letter = reasons[code].letter;
        text = reasons[code].text;
        if (code >= 1) {
            run.nreason(code) += 1;
        }
    } else {
        text = fio::format("(A,I3)", {msg_invalid, code});
        // time_step_vk tests this flag right after the call and ends the step before any solve.
        run.errflag(err_invalid_code) = true;
        letter = ' ';
    }
    text.resize(reason_width, ' ');
    if (prt.iprtlev >= 1) {
        msg_both("(8X,A)", {text.substr(0, text.find_last_not_of(' ') + 1)});
    }
}

void conv_reason(int code, char& letter, std::string& label)
{
    // Code 0 arrives here when maxitnr is below 1; letter and label then keep what they held.
    if (code < 1 || code > 3) {
        return;
    }
    run.nconv(code) += 1;
    letter = criteria[code - 1].letter;
    label = std::string(code == 3 && ctl.unconfined ? label_unconfined : criteria[code - 1].label);
    label.resize(label_width, ' ');
}

}  // namespace vk
