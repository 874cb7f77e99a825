// Face Darcy fluxes, cell interstitial velocities and mass fluxes, for output.
#pragma once

namespace vk {

// Fills darcyw_*, darcys_*, the cell velocities vxw .. vzs, the mass fluxes
// mfxw .. mfzs and velmax from the current state.
void face_flow_coef();

}  // namespace vk
