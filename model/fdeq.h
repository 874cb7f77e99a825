// Terms of the Newton equations of the mass and energy balances: per cell the
// residuals and the derivatives that the property update supplies, per face
// (x, y, z; numbered as in mesh.h) the transmissivity and thermal conductance,
// the phase weights and the face densities, viscosities and mobilities with
// their half-derivatives (one half-derivative serves both cells of a face).
// All 68 arrays are zeroed at allocation.
#pragma once

#include "platform/array.h"

namespace vk {

struct Fdeq {
    // Per cell (nxyz).
    Array1<double> resmass, resenergy;        // residuals of the mass and energy balances
    Array1<double> krhw, krhs;                // relative permeability times phase enthalpy
    Array1<double> dkrw_dp, dkrw_dh, dkrs_dp, dkrs_dh;
    Array1<double> dkrhw_dp, dkrhw_dh, dkrhs_dp, dkrhs_dh;
    Array1<double> dt_dp, dt_dh;              // temperature derivatives
    Array1<double> dmstor_dp, dmstor_dh;      // stored mass per bulk volume
    Array1<double> destor_dp, destor_dh;      // stored energy per bulk volume
    Array1<double> dqhsrc_dp, dqhsrc_dh;      // heat source rate

    // Per x-face (nx1yz).
    Array1<double> trans_x, tcond_x;          // transmissivity (cm^3), thermal conductance
    Array1<double> wtw_x, wts_x;              // weight of the higher-index cell, water and steam
    Array1<double> denw_x, dens_x, visw_x, viss_x;
    Array1<double> mobw_x, mobs_x;            // density over viscosity
    Array1<double> dmobw_dp_x, dmobw_dh_x, dmobs_dp_x, dmobs_dh_x;

    // Per y-face (nxy1z).
    Array1<double> trans_y, tcond_y;          // transmissivity (cm^3), thermal conductance
    Array1<double> wtw_y, wts_y;              // weight of the higher-index cell, water and steam
    Array1<double> denw_y, dens_y, visw_y, viss_y;
    Array1<double> mobw_y, mobs_y;            // density over viscosity
    Array1<double> dmobw_dp_y, dmobw_dh_y, dmobs_dp_y, dmobs_dh_y;

    // Per z-face (nxyz1).
    Array1<double> trans_z, tcond_z;          // transmissivity (cm^3), thermal conductance
    Array1<double> wtw_z, wts_z;              // weight of the higher-index cell, water and steam
    Array1<double> denw_z, dens_z, visw_z, viss_z;
    Array1<double> mobw_z, mobs_z;            // density over viscosity
    Array1<double> dmobw_dp_z, dmobw_dh_z, dmobs_dp_z, dmobs_dh_z;
    // Gravity mobilities of the z-faces (nxyz1): density squared times grav over viscosity.
    Array1<double> gmobw_z, gmobs_z;
    Array1<double> dgmobw_dp_z, dgmobw_dh_z, dgmobs_dp_z, dgmobs_dh_z;
};

extern Fdeq fdeq;

void alloc_fdeq(int& status);

}  // namespace vk
