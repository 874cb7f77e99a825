// Records of the problem-definition echo that go to "Out_Probdefine" and then
// to "Calc_log".
#pragma once

#include <string_view>

#include "model/file_units.h"
#include "platform/fio.h"

namespace vk {

inline void echo_log(std::string_view fmt, fio::OutList items = {})
{
    fio::write(unit_echo, fmt, items);
    fio::write(unit_log, fmt, items);
}

}  // namespace vk
