// Mass and energy residuals of every cell and the largest of each.
#pragma once

namespace vk {

// fdeq.resmass, fdeq.resenergy (per bulk volume) of every cell whose balance
// is solved, as its rows state it (cell_rows), net gain positive: net inflow
// minus storage change over delt plus sources, or in the energy balance of a
// cell held at its pressure (code 10, seeping) plus the heat of the boundary
// supply; 0 for inactive and constant-value cells, and in the mass balance
// of a cell held at its pressure. run.resm_max, run.rese_max: the residuals of
// largest magnitude with their signs and (i, j, k); among equal magnitudes
// the lowest cell number. When no residual is non-zero the cells of the
// previous call stay.
void calc_residuals();

}  // namespace vk
