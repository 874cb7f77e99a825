// Net fluid mass inflow of one cell from its neighbours at the current iterate.
#pragma once

namespace vk {

// q: net mass inflow (g/s, positive into the cell) of cell (i, j, k) over its
// faces to every neighbour inside the grid.
void mass_inflow(double& q, int i, int j, int k);

// The same, leaving out neighbours whose boundary code is -1.
void mass_inflow_active(double& q, int i, int j, int k);

// The slopes of the inflow of mass_inflow (or of mass_inflow_active when
// `active`) by the cell's own pressure and enthalpy, over the same faces.
void mass_inflow_slopes(double& dq_dp, double& dq_dh, int i, int j, int k, bool active);

}  // namespace vk
