// Messages that several readers of the array records share: the refusal of
// a format keyword, and the messages of the distributions that give values
// by rock type. Each goes whole to the terminal and then to "Calc_log" and
// sets its error flag.
#pragma once

#include <string>
#include <string_view>

namespace vk {

constexpr int flag_invalid_format = 59;

// Numbers of one read beyond the places of a table are still read (and
// dropped) so that the input stays in step, up to this many, so that a count
// from the input cannot ask for unbounded storage.
constexpr int max_numbers_read = 10000;

// The first n characters of the format line as written, blank-padded: the
// keyword text of the messages.
std::string keyword_text(std::string_view fmtline, std::size_t n = 7);

// The four-letter name of a parameter in the messages of the distributions:
// the rock parameters by the table "POROXPERYPERZPERTHERSPECDENSCOMP", every
// other kind by its array name.
std::string param_name(int kodparm);

// A format keyword that the array does not accept: message and flag 59.
void invalid_format(std::string_view fmtline, std::string_view name);

// A format keyword that this array refuses: "<lead><name> ***" and then
// "<keytext> input is not valid for this parameter", and its flag.
void msg_form_refused(std::string_view lead, std::string_view name, std::string_view keytext, int flag);

// A form given for a parameter that has no place for it (flag 21, 22 or 76).
void msg_kodparm(std::string_view keytext, int kodparm, int flag);
// A record of a rock type that is not in use: message and flag 24.
void msg_rock_not_used(int kodparm, std::string_view fmtline, int rt);
// A record of rock type and value that cannot be read: message and flag 65.
void msg_rock_read_fault(int kodparm, std::string_view fmtline);

// True when rt names a rock type in use (and so has a place in the tables).
bool rock_in_use(int rt);

// Ends the program with the platform's read-error message when the last
// read met the end of the input (status < 0).
void stop_at_end_of_input(int status);

}  // namespace vk
