// The whole-grid solve of one Newton-Raphson iteration: assemble, scale,
// factor, solve by restarted GMRES, unscale.
#pragma once

namespace vk {

// Solves for delp and delh; when GMRES reaches its limit it sets cutflag and
// counts the cut, leaving zero corrections. Failures set their error flag.
void gmres_asem_solve();

}  // namespace vk
