// Mass and energy residuals of every cell and the largest of each.
#pragma once

namespace vk {

// fdeq.resmass, fdeq.resenergy (per bulk volume) of every cell whose balance
// is solved: net inflow minus storage change over delt plus sources; 0 for
// inactive, constant-value and seeping cells, and in the mass balance of a
// specified-pressure cell. run.resm_max, run.rese_max: the residuals of
// largest magnitude with their signs and (i, j, k); among equal magnitudes
// the lowest cell number. When no residual is non-zero the cells of the
// previous call stay.
void calc_residuals();

}  // namespace vk
