// Rock properties of every cell and the tables kept per rock type.
//
// The eight rock parameters are numbered by their array kind: 1 porosity,
// 2..4 x, y, z permeability, 5 thermal conductivity, 6 rock specific heat,
// 7 rock density, 8 rock compressibility. Values are held in cgs units.
// Negative values in rock_val mark a parameter given otherwise: -99.999 not
// given, -16/-32/-64 depth functions of porosity, -16/-32/-256/-128 of x
// permeability, -1 a function of temperature or time.
#pragma once

#include "platform/array.h"

namespace vk {

constexpr int max_rock_types = 999;

struct Parameters {
    // Per cell (nxyz).
    Array1<double> krs;         // steam relative permeability
    Array1<double> krw;         // water relative permeability
    Array1<double> phi;         // porosity
    Array1<double> thcond;      // thermal conductivity (erg/s-cm-K), x-face conductances
    Array1<double> thcond_y;    // copy for the y-face conductances
    Array1<double> thcond_z;    // copy for the z-face conductances
    Array1<double> xperm;       // permeability in x (cm^2)
    Array1<double> yperm;       // permeability in y (cm^2)
    Array1<double> zperm;       // permeability in z (cm^2)
    Array1<double> xperm_n;     // x permeability at the start of the step (dynamic permeability)
    Array1<double> beta;        // compressibility of the porous matrix (cm^2/dyne)
    Array1<double> rhorock;     // rock density (g/cm^3)
    Array1<double> cprock;      // rock specific heat (erg/g-K)
    Array1<double> dcprock_dt;  // its derivative with respect to temperature
    Array1<int> irock;          // rock type, 0 when the cell records give none

    // Rock-type tables, rock types 1..999; fixed size, cleared by alloc_parameters.
    int nrock = 0;                                               // entries of rock_list in use
    Array1<bool> rock_used{max_rock_types};                      // a cell in the computation has it
    Array1<int> rock_list{max_rock_types};                       // rock types in use, ascending
    Array2<double> rock_val{8, max_rock_types};                  // (p, rt) value or marker
    Array1<double> rock_yrat{max_rock_types};                    // y perm as a multiple of x perm
    Array1<double> rock_zrat{max_rock_types};                    // z perm as a multiple of x perm
    Array2<int> rtft_opt{8, max_rock_types};                     // kind of the function of temperature
    Array2<int> rtft_npt{8, max_rock_types};                     // its number of points, 2..4
    Array3<double> rtft_pts{8, max_rock_types, 8};               // (p, rt, 2k-1) value k, (p, rt, 2k) temperature k
    Array2<int> rtfm_opt{3, max_rock_types};                     // kind of the function of time, x/y/z perm
    Array2<int> rtfm_npt{3, max_rock_types};                     // its number of points, 2..4
    Array3<double> rtfm_pts{3, max_rock_types, 8};               // (q, rt, 2k-1) value k, (q, rt, 2k) time k (s)
};

extern Parameters parameters;

// Allocates the per-cell arrays; on success zeroes them and clears the tables.
void alloc_parameters(int& status);

}  // namespace vk
