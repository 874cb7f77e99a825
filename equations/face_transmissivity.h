// Face transmissivities, thermal conductances and geometric face weights.
#pragma once

namespace vk {

// Recomputes thcond_y and thcond_z, the transmissivities and conductances of
// every face and the geometric weights gwx, gwy, gwz of the interior faces;
// zero on boundary faces and on the faces of inactive cells.
void face_transmissivity();

}  // namespace vk
