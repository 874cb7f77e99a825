// Flows into one cell through its faces: mass, advected and conducted heat.
#pragma once

namespace vk {

// Sums over the faces to neighbours inside the grid whose boundary code is
// not -1 (positive into the cell); `faces` counts them.
void cell_face_flux(double& mass, double& heat, double& adv_heat, double& cond_heat, int& faces, int i, int j,
                    int k);

}  // namespace vk
