// Pressures and the enthalpy at which the cell and face properties change
// their treatment near the critical point of water.
#pragma once

namespace vk {

constexpr double pcritical = 2.2055e8;  // critical pressure: no two-phase state at or above (dyne/cm²)
constexpr double psplit = 2.2e8;        // above it the supercritical split replaces fixed relative permeabilities
constexpr double hcritical = 2.086e10;  // enthalpy that separates water-like from steam-like fluid (erg/g)

}  // namespace vk
