// The printouts of the current state to the result files.
#pragma once

namespace vk {

// istop 0: every output whose interval is not 0 and that is due; any other
// value: every output whose interval is not 0. Sets tnext.
void pdata(int istop);

}  // namespace vk
