// Under-relaxation of the Newton-Raphson corrections in unconfined runs.
#pragma once

namespace vk {

// Sets run.relax_p and run.relax_h from the largest corrections of the
// current solve (delp, delh over the solved cells) against the change applied
// in the previous iteration: a reversal is damped the more the stronger it
// is, and no pressure (enthalpy) moves by more than dp_max (dh_max percent of
// the largest initial enthalpy) in one iteration. Keeps the largest
// corrections in dpcorr_prev, dhcorr_prev for the next call. The factors are
// always finite, in 0..1.
void under_relax();

// The factor of a ratio r of the new correction to the change applied
// before: 1 for r >= 0, (r + 3)/(3 + |r|) down to 0.5 at r = -1, then
// 1/(2|r|). An undefined ratio (previous change 0, NaN) gives 1.
double relax_factor(double r);

}  // namespace vk
