#include "input/definition/strip_input.h"

#include <string>
#include <vector>

#include "model/file_units.h"
#include "platform/fio.h"

namespace vk {

void strip_input()
{
    // The scratch copy goes at every end of the run, a read-error stop included.
    fio::delete_at_stop(unit_strip);
    std::vector<long> deck_lines;
    std::string line;
    for (;;) {
        const int st = fio::read_line_stat(unit_input, line);
        if (st < 0) {
            break;
        }
        if (st > 0) {
            fio::stop("Read error: " + fio::read_error_text(), 2);
        }
        // Only column 1 marks a comment: "  # note" and a line of blanks are copied.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        fio::write(unit_strip, "(A)", {line});
        deck_lines.push_back(fio::line_number(unit_input));
    }
    fio::rewind(unit_strip);
    // Read errors name the deck and its line, not the copy.
    fio::set_line_origin(unit_strip, fio::file_name(unit_input), std::move(deck_lines));
}

}  // namespace vk
