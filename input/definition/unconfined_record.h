// The unconfined-flow record of format VER3.
#pragma once

namespace vk {

// Reads `unconfined` and `patm`; with unconfined flow on, echoes them, reads
// the parameters of the saturation function of `irelp` and adds 2 to the
// count of remaining arrays.
void read_unconfined_record(int& narrays);

}  // namespace vk
