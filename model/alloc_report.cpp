/*
 * Names the failed allocation on the terminal and raises flag 199, then returns, so the caller
 * itself must end the reading.
 */
#include "model/alloc_report.h"

#include <string>

#include "model/run.h"
#include "model/file_units.h"
#include "platform/fio.h"

namespace vk {

namespace {
constexpr std::string_view msg_failed = "Array allocation failed: ";
constexpr int err_alloc = 199;
}  // namespace

void report_alloc_failure(std::string_view where)
{
    fio::write_list(iscreen, {std::string(msg_failed) + std::string(where)});
    run.errflag(err_alloc) = true;
}

}  // namespace vk
