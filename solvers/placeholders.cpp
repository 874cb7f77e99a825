/*
 * Ends the program whenever called, leaving the output argument unset.
 */
#include "solvers/placeholders.h"

#include "platform/fio.h"

namespace vk {

void fill_stor(int, const Array1<int>&, const Array1<int>&, int, int&)
{
    fio::stop("fill_stor: not built yet", 3);
}

}  // namespace vk
