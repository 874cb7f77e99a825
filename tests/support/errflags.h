// The error flags that a test finds set.
#pragma once

#include <vector>

#include "model/run.h"

namespace vk::test {

// Numbers of the set error flags among first..last, in increasing order.
inline std::vector<int> set_errflags(int first = 1, int last = 200)
{
    std::vector<int> set;
    for (int k = first; k <= last; ++k) {
        if (run.errflag(k)) {
            set.push_back(k);
        }
    }
    return set;
}

}  // namespace vk::test
