// Upstream weights of the water and steam relative permeabilities at the faces.
#pragma once

namespace vk {

// Recomputes wtw_* and wts_* of every interior face between two cells that
// are not inactive; does nothing once the Newton-Raphson iteration passes 3.
void upstream_weighting();

}  // namespace vk
