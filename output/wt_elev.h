// The water table of an unconfined run.
#pragma once

namespace vk {

// Fills wtable (the elevation where the pressure equals patm, per column) and
// run.wtchg_l2, the norm of its change since the last call.
void wt_elev();

}  // namespace vk
