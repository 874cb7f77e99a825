/*
 * Keeps the shared run state; the flag scan stops at the first set flag.
 */
#include "model/run.h"

namespace vk {

Run run;

bool any_errflag()
{
    for (int k = 1; k <= 200; ++k) {
        if (run.errflag(k)) {
            return true;
        }
    }
    return false;
}

void clear_errflags() { run.errflag.fill(false); }

}  // namespace vk
