// The state of every cell with its copies at time level n (start of the step)
// and at the previous Newton-Raphson iterate, the fluid properties derived
// from it, the quantities only printouts and plots use, the node coordinates
// and face positions of the grid, and the per-column tops.
#pragma once

#include "platform/array.h"

namespace vk {

struct Variables {
    // State of the cells (nxyz).
    Array1<int> ind;                 // phase index
    Array1<double> p, h;             // pressure (dyne/cm^2), enthalpy (erg/g)
    Array1<double> p_n, h_n;         // ... at time level n
    Array1<int> ind_n;
    Array1<double> p_nr, h_nr;       // ... at the previous Newton-Raphson iterate
    Array1<int> ind_nr;
    Array1<int> ncross;              // crossings of the saturation line in the current try
    Array1<double> delp, delh;       // Newton-Raphson corrections
    Array1<double> t;                // temperature (C)
    Array1<double> satw, satw_n;     // water saturation, now and at level n
    Array1<double> denw, dens;       // densities (g/cm^3), 0 where the phase is absent
    Array1<double> visw, viss;       // viscosities (poise), 1e20 where the phase is absent
    Array1<double> hrock;            // rock enthalpy (erg/g)
    Array1<double> mass, energy;     // fluid mass (g) and energy (erg) in place
    Array1<double> mass_n, energy_n;
    Array1<double> mass_nm1, energy_nm1;  // ... at time level n-1

    // For printouts and plots (nxyz).
    Array1<double> pchange;          // p - p_init
    Array1<double> potw, pots;       // hydraulic potentials (dyne/cm^2)
    Array1<double> headw, heads;     // potentiometric heads (cm)
    Array1<double> wtable;           // water-table elevation (cm), unconfined runs
    Array1<double> nusselt, peclet;
    Array1<double> vxw, vxs, vyw, vys, vzw, vzs;        // interstitial velocities (cm/s)
    Array1<double> mfxw, mfxs, mfyw, mfys, mfzw, mfzs;  // mass fluxes (g/s-cm^2)
    Array1<double> velmax;           // (12) largest magnitudes of the velocities and mass fluxes
    Array1<double> darcyw_x, darcys_x;  // (nx1yz) Darcy fluxes of the x-faces
    Array1<double> darcyw_y, darcys_y;  // (nxy1z)
    Array1<double> darcyw_z, darcys_z;  // (nxyz1), positive upward

    // Coordinates and per-column tops.
    Array1<double> x;                // (nx) node coordinate or node radius (cm)
    Array1<double> y;                // (ny)
    Array1<double> z;                // (nz) layer centre above the bottom face of the grid
    Array1<double> xface;            // (nx+1) squared radii of the cell boundaries (cylindrical)
    Array1<double> dzc;              // (nz-1) distance between the centres of layers k and k+1
    Array1<int> ktop;                // (nxy) layer of the topmost cell that is not inactive
    Array1<double> ztopnode;         // (nxy) z of that cell
    Array1<double> zsurf;            // (nxy) top face of that cell; not zeroed

    // The table lookup of each cell by the cell temperature, kept for the
    // cell properties of the same state (properties/cell_tblookup.h), one
    // column per cell (9, nxyz): the pressure and the enthalpy looked up (the
    // pressure NaN when none is kept), then density, its enthalpy and
    // pressure slopes, temperature, its slopes, viscosity.
    Array2<double> lookup;
};

extern Variables variables;

void alloc_variables(int& status);

}  // namespace vk
