/*
 * Works down the wanted columns from layer nz to layer 1, building each cell's state on that of
 * the nearest cell above that is not inactive. The pressure above, with a density for the gap
 * between the two nodes, gives the pressure; the pressure gives the enthalpy; both together give
 * temperature and density from the tables. That density is carried down in `rho_up` and is needed
 * once the pressure above has passed the critical point, where the saturation curve ends. Only pp,
 * hh and tt of the wanted columns are written.
 */
#include "input/arrays/presboil.h"

#include <string_view>

#include "model/messages.h"
#include "model/run.h"
#include "input/arrays/array_input.h"
#include "model/controls.h"
#include "model/mesh.h"
#include "properties/critical.h"
#include "properties/phsbndy.h"
#include "properties/tblookup.h"

namespace vk {

namespace {

constexpr double kHsuper = 2.2e10;       // enthalpy of a cell at or above the critical pressure (erg/g)
constexpr double kBelowBoiling = 1e7;    // offset below the saturated-water enthalpy (erg/g)
constexpr int kPasses = 5;

constexpr std::string_view kCritFormat = "(2A/TR11,A/TR11,A,1P,G12.4,TR4,A,1P,G12.4)";
constexpr std::string_view kCrit1 = " ***** ERROR: ";
constexpr std::string_view kCrit2 = "Problem defining boiling point temperature with depth conditions *****";
constexpr std::string_view kCrit3 = "Input pressure along top greater than critical point pressure";
constexpr std::string_view kCritPtop = "Ptop=";
constexpr std::string_view kCritPcrit = "Pcritical=";
constexpr std::string_view kTableFormat = "(A,I6,A)";
constexpr std::string_view kTable1 = "***** ERROR: Pressure-Enthalpy out of range in table for cell no. ";
constexpr std::string_view kTable2 = " *****";

double sat_water_enthalpy(double p)
{
    double hw = 0.0, hs = 0.0;
    phsbndy1(p, hw, hs);
    return hw;
}

// Saturated-water density and its pressure derivative at p.
void sat_water_density(double p, double& rhow, double& drhow_dp)
{
    double hw = 0.0, hs = 0.0, dhw = 0.0, dhs = 0.0, visw = 0.0, dvisw = 0.0;
    double rhos = 0.0, drhos = 0.0, viss = 0.0, dviss = 0.0, tsat = 0.0, dtsat = 0.0, d2tsat = 0.0;
    phsbndy3(p, hw, hs, dhw, dhs, rhow, drhow_dp, visw, dvisw, rhos, drhos, viss, dviss, tsat, dtsat, d2tsat);
}

// Fluid density and temperature from the tables; true when the point lies
// outside them (the results then keep their values).
bool table_state(double p, double h, double& rho, double& t)
{
    double drho_dh = 0.0, drho_dp = 0.0, dt_dh = 0.0, dt_dp = 0.0, vis = 0.0, dvis_dh = 0.0, dvis_dp = 0.0;
    bool outside = false;
    tblookup(p, h, rho, drho_dh, drho_dp, t, dt_dh, dt_dp, vis, dvis_dh, dvis_dp, outside);
    return outside;
}

}  // namespace

void presboil(Array1<double>& pp, Array1<double>& hh, Array1<double>& tt, int i0, int j0)
{
    const Mesh& g = mesh;
    const double ptop = array_input.ptop;
    const double grav = ctl.grav;
    if (ptop >= pcritical) {
        msg_both(kCritFormat, {kCrit1, kCrit2, kCrit3, kCritPtop, ptop, kCritPcrit, pcritical});
        run.errflag(73) = true;
        return;
    }
    const bool all = i0 == 0 && j0 == 0;
    for (int j = 1; j <= g.ny; ++j) {
        for (int i = 1; i <= g.nx; ++i) {
            if (!all && (i != i0 || j != j0)) {
                continue;
            }
            int up = 0;  // nearest cell above that is not inactive
            double rho_up = 0.0;
            for (int k = g.nz; k >= 1; --k) {
                const int n = i + g.nx * (k - 1) + g.nxz * (j - 1);
                // An inactive cell gets pressure 0 but keeps its enthalpy and temperature, and
                // `up` still points to the last cell with a fluid state.
                if (g.nodeseq(i + g.nx * (k - 1), j) == 0) {
                    pp(n) = 0.0;
                    continue;
                }
                if (up == 0) {
                    pp(n) = ptop;
                    hh(n) = sat_water_enthalpy(ptop);
                } else {
                    // Sum of two cell heights, twice the distance between their nodes, hence the
                    // 0.5 in the pressure steps: heights of 100 and 200 cm give d = 300 and nodes
                    // 150 cm apart.
                    const double d = g.dz(k + 1) + g.dz(k);
                    if (pp(up) <= pcritical) {
                        double rhow = 0.0, drhow_dp = 0.0;
                        sat_water_density(pp(up), rhow, drhow_dp);
                        // First guess of the density midway between the nodes. The full pressure
                        // step is 0.5 * rhow * grav * d, so half of it, 0.25 * rhow * grav * d,
                        // times the pressure derivative corrects the density at the upper node.
                        double rho = rhow + drhow_dp * 0.25 * rhow * grav * d;
                        pp(n) = pp(up) + grav * 0.5 * rho * d;
                        // Density and pressure depend on each other, so the step is repeated with
                        // the density at the mean of the two pressures. When that mean reaches the
                        // critical pressure there is no saturated water to look up, and the
                        // pressure of the last pass stands.
                        for (int pass = 0; pass < kPasses; ++pass) {
                            const double pm = 0.5 * (pp(up) + pp(n));
                            if (pm >= pcritical) {
                                break;
                            }
                            sat_water_density(pm, rho, drhow_dp);
                            pp(n) = pp(up) + grav * 0.5 * rho * d;
                        }
                    } else {
                        // Below the critical depth there is no boiling curve:
                        // the column goes on with the fluid of the cell above.
                        pp(n) = pp(up) + grav * 0.5 * rho_up * d;
                    }
                    hh(n) = pp(n) >= pcritical ? kHsuper : sat_water_enthalpy(pp(n));
                }
                // Taken off in both cases, so a cell at or above the critical pressure ends with
                // 2.2e10 - 1e7 = 2.199e10 erg/g.
                hh(n) -= kBelowBoiling;
                // The lookup must follow the offset, since it also sets `rho_up` for the next cell
                // down. A point outside the tables is reported and the column goes on.
                if (table_state(pp(n), hh(n), rho_up, tt(n))) {
                    msg_both(kTableFormat, {kTable1, n, kTable2});
                }
                up = n;
            }
        }
    }
}

}  // namespace vk
