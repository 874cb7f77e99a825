/*
 * Integrates the weight of rock and pore fluid down each column and stores the result in ic.plith.
 * The first active cell from the top takes its own pressure as the start, and each active cell
 * below adds the load between its centre and the one above. Fluid density depends on the pressure
 * being sought, so it is found by repeated substitution through the property tables. Pressure,
 * enthalpy, porosity and rock density must be set beforehand.
 */
#include "input/arrays/calc_plith.h"

#include <string_view>

#include "model/messages.h"
#include "model/controls.h"
#include "model/ic.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/variables.h"
#include "properties/tblookup.h"

namespace vk {

namespace {

constexpr std::string_view kTableFormat = "(A,I6,A)";
constexpr std::string_view kTable1 = "***** Pressure-Enthalpy table error for cell no. ";
constexpr std::string_view kTable2 = " *****";

// Fluid density at (p, h); true when the point lies outside the tables (rho
// then keeps its value).
bool fluid_density(double p, double h, double& rho)
{
    double drho_dh = 0.0, drho_dp = 0.0, t = 0.0, dt_dh = 0.0, dt_dp = 0.0;
    double vis = 0.0, dvis_dh = 0.0, dvis_dp = 0.0;
    bool outside = false;
    tblookup(p, h, rho, drho_dh, drho_dp, t, dt_dh, dt_dp, vis, dvis_dh, dvis_dp, outside);
    return outside;
}

}  // namespace

void calc_plith()
{
    const Mesh& g = mesh;
    const Parameters& r = parameters;
    const Variables& v = variables;
    Array1<double>& plith = ic.plith;
    const double grav = ctl.grav;
    double rho_g = 0.0;
    double rho_n = 0.0;
    for (int j = 1; j <= g.ny; ++j) {
        for (int i = 1; i <= g.nx; ++i) {
            int up = 0;  // nearest cell above that is not inactive
            for (int k = g.nz; k >= 1; --k) {
                const int n = i + g.nx * (k - 1) + g.nxz * (j - 1);
                if (g.nodeseq(i + g.nx * (k - 1), j) == 0) {
                    plith(n) = 0.0;
                    continue;
                }
                if (up == 0) {
                    plith(n) = v.p(n);
                    up = n;
                    continue;
                }
                // The density above is looked up again at the final plith of that cell, not at its
                // fluid pressure.
                fluid_density(plith(up), v.h(up), rho_g);
                const double bulk_up = rho_g * r.phi(up) + (1.0 - r.phi(up)) * r.rhorock(up);
                auto step = [&](double rho) {
                    const double bulk_n = rho * r.phi(n) + (1.0 - r.phi(n)) * r.rhorock(n);
                    // Half of each layer lies between the two centres: with both layers 100 thick
                    // and both bulk densities 2, the step adds 200 times grav.
                    return plith(up) + grav * 0.5 * (bulk_up * g.dz(k + 1) + bulk_n * g.dz(k));
                };
                // The density of the cell above gives the first estimate, which two passes then
                // refine.
                plith(n) = step(rho_g);
                bool outside = false;
                for (int pass = 0; pass < 2; ++pass) {
                    outside = fluid_density(plith(n), v.h(n), rho_n);
                    plith(n) = step(rho_n);
                }
                // Tests the last pass alone, so a cell is reported at most once.
                if (outside) {
                    msg_both(kTableFormat, {kTable1, n, kTable2});
                }
                up = n;
            }
        }
    }
}

}  // namespace vk
