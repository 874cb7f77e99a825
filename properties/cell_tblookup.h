// The table lookup of one cell at its own pressure and enthalpy, shared by
// the cell temperature and the cell properties of one property update, which
// look the same cells up at the same states one after the other.
#pragma once

namespace vk {

// tblookup at (p, h), the state of cell n: density with its enthalpy and
// pressure slopes, temperature with its slopes, viscosity (the slopes of the
// viscosity, which the cells do not use, are not given), and the error
// indicator of tblookup. With `keep` (the cell temperature) a lookup without
// error is kept for the cell; without it (the cell properties) a kept lookup
// of the same pressure and enthalpy is taken, bit for bit what tblookup
// gives, and let go. A lookup that failed, or that raised a pressure below the
// tables (which tblookup counts), is never kept: the next one is made anew,
// with its messages and counts.
void cell_tblookup(int n, bool keep, double p, double h, double& rho, double& drho_dh, double& drho_dp, double& t,
                   double& dt_dh, double& dt_dp, double& vis, bool& ierr);

}  // namespace vk
