/*
 * Stops the program as soon as one of these routines is called, so no caller continues with unset
 * results.
 */
#include "properties/placeholders.h"

#include "platform/fio.h"

namespace vk {

void node_temp(const Array1<double>&, const Array1<double>&, Array1<double>&)
{
    fio::stop("node_temp: not built yet", 3);
}
void rtftemp_update() { fio::stop("rtftemp_update: not built yet", 3); }
void rtftime_update() { fio::stop("rtftime_update: not built yet", 3); }

}  // namespace vk
