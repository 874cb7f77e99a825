// The numbered error table and the report of the errors detected in a run.
// Error k belongs to flag k of run.errflag.
#pragma once

#include <span>
#include <string_view>

namespace vk {

constexpr int nerrflags = 200;

enum class ErrorLayout {
    one,          // the row's line only
    ic_file,      // then the name of the file of initial conditions, then line2
    second_line,  // then line2, padded like the row
    blank_after,  // then an empty line
};

struct ErrorRow {
    int no;
    std::string_view text;   // "number - ROUTINE - description"
    std::string_view line2 = {};
    ErrorLayout layout = ErrorLayout::one;
};

// The row of error k, or nullptr when k has none.
const ErrorRow* error_row(int k);
// Every row, in ascending order of number.
std::span<const ErrorRow> error_rows();

// When any flag first..last is set: the heading to "Calc_log", then the text
// of every set flag of the whole table, in ascending order, to "Calc_log" and
// then to the terminal.
void error_report(int first, int last);

}  // namespace vk
