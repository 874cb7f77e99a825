#include "input/arrays/preshydro.h"

#include <string_view>

#include "model/messages.h"
#include "model/controls.h"
#include "model/bc.h"
#include "model/mesh.h"
#include "model/variables.h"
#include "properties/tblookup.h"
#include "platform/signals.h"
#include "properties/tp_to_rhoh.h"

namespace vk {

namespace {

constexpr std::string_view kTableFormat = "(A,I6,A,I6,A)";
constexpr std::string_view kTable1 = "***** ERROR: Pressure-Enthalpy out of range for table for cell no. ";
constexpr std::string_view kTable2 = " or";
constexpr std::string_view kTable3 = " *****";

// A temperature at or below this marks a cell whose density comes from its enthalpy.
constexpr double kMarkTemp = -99.0;

// Fluid density of cell m at pressure p by the rule of the mode; `outside` is
// set when a table lookup found the point outside the tables. A failed lookup
// leaves rho as it was.
void density(int mode, int m, double p, const Array1<double>& hh, const Array1<double>& tt, double& rho,
             bool& outside)
{
    outside = false;
    if (mode == 1 || (mode == 3 && tt(m) > kMarkTemp)) {
        double h = 0.0;
        tp_to_rhoh(tt(m), p, rho, h);
        return;
    }
    double drho_dh = 0.0, drho_dp = 0.0, t = 0.0, dt_dh = 0.0, dt_dp = 0.0;
    double vis = 0.0, dvis_dh = 0.0, dvis_dp = 0.0;
    tblookup(p, hh(m), rho, drho_dh, drho_dp, t, dt_dh, dt_dp, vis, dvis_dh, dvis_dp, outside);
}

}  // namespace

void preshydro(int mode, const Array1<double>& hh, const Array1<double>& tt, Array1<double>& pp)
{
    const Mesh& g = mesh;
    const double grav = ctl.grav;
    double rho_a = 0.0;
    double rho_n = 0.0;
    for (int j = 1; j <= g.ny; ++j) {
        for (int i = 1; i <= g.nx; ++i) {
            const int c = i + g.nx * (j - 1);
            const int ktop = variables.ktop(c);
            // Pressure and density at the node of the layer above, carried
            // through inactive cells, which have no fluid of their own.
            double p_above = 0.0;
            bool above_active = true;
            for (int k = g.nz; k >= 1; --k) {
                if (signals::pending() != 0) {
                    return;  // the run ends: the profiles of a large grid take minutes
                }
                const int n = i + g.nx * (k - 1) + g.nxz * (j - 1);
                if (k > ktop) {
                    pp(n) = 0.0;
                    continue;
                }
                const bool active = g.nodeseq(i + g.nx * (k - 1), j) != 0;
                if (k == ktop) {
                    pp(n) = bc.ptop_col(c);
                    p_above = pp(n);
                    above_active = true;
                    continue;
                }
                const int a = n + g.nx;
                bool outside = false;
                if (above_active) {
                    density(mode, a, p_above, hh, tt, rho_a, outside);
                }
                if (!active) {
                    // The column passes through with the density above it.
                    p_above += grav * 0.5 * rho_a * (g.dz(k + 1) + g.dz(k));
                    pp(n) = 0.0;
                    above_active = false;
                    continue;
                }
                double p = p_above + grav * 0.5 * rho_a * (g.dz(k + 1) + g.dz(k));
                for (int pass = 0; pass < 2; ++pass) {
                    density(mode, n, p, hh, tt, rho_n, outside);
                    p = p_above + grav * 0.5 * (rho_a * g.dz(k + 1) + rho_n * g.dz(k));
                }
                pp(n) = p;
                if (outside) {
                    msg_both(kTableFormat, {kTable1, n, kTable2, a, kTable3});
                }
                p_above = p;
                above_active = true;
            }
        }
    }
}

}  // namespace vk
