// Net fluid mass and energy flow into one cell from its neighbours.
#pragma once

namespace vk {

// fm (g/s) and fe (erg/s: advection plus conduction) into cell (i, j, k),
// positive into the cell, over the faces to every neighbour inside the grid
// whose boundary code is not -1; the cell's own code is not looked at.
void cell_net_flux(double& fm, double& fe, int i, int j, int k);

}  // namespace vk
