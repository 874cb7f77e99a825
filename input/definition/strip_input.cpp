#include "input/definition/strip_input.h"

#include <string>

#include "model/file_units.h"
#include "platform/fio.h"

namespace vk {

void strip_input()
{
    std::string line;
    for (;;) {
        const int st = fio::read_line_stat(unit_input, line);
        if (st < 0) {
            break;
        }
        if (st > 0) {
            fio::stop("strip_input: cannot read line " + std::to_string(fio::line_number(unit_input) + 1) +
                          " of the input data file " + fio::file_name(unit_input),
                      2);
        }
        // Only column 1 marks a comment: "  # note" and a line of blanks are copied.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        fio::write(unit_strip, "(A)", {line});
    }
    fio::rewind(unit_strip);
}

}  // namespace vk
