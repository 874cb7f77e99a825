/*
 * The stub stops the run at once and ignores both arguments.
 */
#include "input/placeholders.h"

#include "platform/fio.h"

namespace vk {

void reinput_arrays(int, int&) { fio::stop("reinput_arrays: not built yet", 3); }

}  // namespace vk
