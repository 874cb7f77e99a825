#include "platform/array.h"

#include <cstdio>
#include <cstdlib>

namespace vk {

namespace alloc_test {
namespace {
int countdown = 0;
}

void arm(int k) { countdown = k > 0 ? k : 0; }

bool should_fail()
{
    if (countdown == 0) {
        return false;
    }
    --countdown;
    return countdown == 0;
}

int left() { return countdown; }
}  // namespace alloc_test

void array_bounds_failure(std::int64_t index, std::int64_t lo, std::int64_t hi, int dim)
{
    // Goes straight to stderr: the I/O layer may itself be what failed.
    std::fprintf(stderr, "Array index %lld outside %lld..%lld in dimension %d\n",
                 static_cast<long long>(index), static_cast<long long>(lo),
                 static_cast<long long>(hi), dim);
    std::abort();
}

}  // namespace vk
