// Water and steam properties at the cell faces, evaluated at the mean
// pressure and enthalpy of the two cells of each face.
#pragma once

namespace vk {

// The face properties between cells na (the higher-index cell) and nb at the
// mean of their pressures and enthalpies, for water and then for steam:
// density, viscosity, mobility (density over viscosity), its half-derivatives
// with respect to pressure and enthalpy, gravity mobility (density² · grav
// over viscosity) and its half-derivatives. An absent phase gets density 0,
// viscosity 1e20 and zero mobilities. A failed lookup (flag 75) or a pair of
// phases without a rule (flags 74 and 121) returns at once; the first failure
// of a pass over the faces is reported, with the face, the pressure,
// enthalpy and phase of its two cells and their mean, on the terminal and in
// "Calc_log"; later ones of the same pass are only counted.
//
// avgvalue_pass_begin starts a pass (the next failure is reported again);
// avgvalue_failures is the count of failures since then.
void avgvalue(int na, int nb, double& denw, double& visw, double& mobw, double& dmobw_dp, double& dmobw_dh,
              double& gmobw, double& dgmobw_dp, double& dgmobw_dh, double& dens, double& viss, double& mobs,
              double& dmobs_dp, double& dmobs_dh, double& gmobs, double& dgmobs_dp, double& dgmobs_dh);

int avgvalue_failures();
void avgvalue_pass_begin();

// The same without the gravity outputs, for the faces between cells of one
// layer (x and y faces), whose fluxes have no gravity term.
void avgvalue_level(int na, int nb, double& denw, double& visw, double& mobw, double& dmobw_dp, double& dmobw_dh,
                    double& dens, double& viss, double& mobs, double& dmobs_dp, double& dmobs_dh);

// Fills the face arrays of fdeq: avgvalue at every x, y and z face between
// two cells with node numbers (the gravity mobilities on z faces only), and
// the properties of their own cell at the faces on the grid boundary. One
// pass: its first failure is reported whole, the count of the others in one
// line after it.
void avgvalue_faces();

}  // namespace vk
