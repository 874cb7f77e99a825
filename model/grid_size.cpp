#include "model/grid_size.h"

#include <cstdint>
#include <limits>

namespace vk {

int grid_size_error(int nx, int ny, int nz)
{
    if (nx < 1 || ny < 1 || nz < 1) {
        return err_grid_too_small;
    }
    const std::int64_t x = nx, y = ny, z = nz;
    // Every count the data model keeps in 32 bits: the eight derived counts,
    // the sizes plus one, and the equations (two per cell) with the row
    // pointer past the last.
    const std::int64_t counts[] = {x * z,     (x + 1) * z,     (x + 1) * y * z, x * y,
                                   x * y * z, x * (y + 1) * z, x * y * (z + 1), x * (z + 1),
                                   x + 1,     y + 1,           z + 1,           2 * x * y * z + 1};
    for (const std::int64_t c : counts) {
        if (c > std::numeric_limits<std::int32_t>::max()) {
            return err_grid_too_large;
        }
    }
    return 0;
}

}  // namespace vk
