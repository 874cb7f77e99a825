// Messages that go to the terminal and then to "Calc_log" (when it is open).
#pragma once

#include <string_view>

#include "platform/fio.h"

namespace vk {

// One formatted record, written whole to the terminal and then to "Calc_log".
void msg_both(std::string_view fmt, fio::OutList items = {});
// One list-directed record, to the terminal and then to "Calc_log".
void msg_both_list(fio::OutList items);
// One formatted record to "Calc_log" only (when it is open).
void msg_log(std::string_view fmt, fio::OutList items = {});

}  // namespace vk
