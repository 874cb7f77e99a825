/*
 * Sends records to the terminal unconditionally and copies them to the log unit only while that is
 * open; a log-only record is otherwise dropped without notice.
 */
#include "model/messages.h"

#include "model/file_units.h"

namespace vk {

void msg_both(std::string_view fmt, fio::OutList items)
{
    fio::write(iscreen, fmt, items);
    if (fio::is_open(unit_log)) {
        fio::write(unit_log, fmt, items);
    }
}

void msg_both_list(fio::OutList items)
{
    fio::write_list(iscreen, items);
    if (fio::is_open(unit_log)) {
        fio::write_list(unit_log, items);
    }
}

void msg_log(std::string_view fmt, fio::OutList items)
{
    if (fio::is_open(unit_log)) {
        fio::write(unit_log, fmt, items);
    }
}

}  // namespace vk
