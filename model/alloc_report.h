// Report of a failed allocation of a data module, shared by its callers
// (the problem-definition reader and the period reader).
#pragma once

#include <string_view>

namespace vk {

// Writes "Array allocation failed: " followed by `where` (such as
// "gdata, alloc_mesh") on the terminal as one list-directed line, and sets
// error flag 199. Not written to "Calc_log".
void report_alloc_failure(std::string_view where);

}  // namespace vk
