// The QRM dynamic permeability function: permeabilities from the depth, the
// temperature and the ratio of pore pressure to failure pressure of each cell.
#pragma once

namespace vk {

// Sets xperm, qrm_control (the rule that set it, 0..6) and, from the second
// period on, qrm_fixk of every cell of mesh.nodelist; then yperm = xperm and
// zperm = qrm_zfac · xperm. The caller recomputes the face transmissivities.
void qrm_perm();

}  // namespace vk
