// Boundary conditions of every cell and the boundary fluxes of every column.
// Per-column arrays are indexed by c = i + nx*(j-1), per-cell arrays by the
// cell number, (nxz, ny) arrays by (i + nx*(k-1), j).
#pragma once

#include "model/mesh.h"
#include "platform/array.h"

namespace vk {

struct Bc {
    Array1<double> ptop_col;  // (nxy) pressure at the top of the column (dyne/cm^2)
    Array1<double> qcond;     // (nxy) basal conductive heat flux (erg/s-cm^2)
    Array1<double> qprec;     // (nxy) precipitation volume flux (cm/s)
    Array1<double> tprec;     // (nxy) temperature of the precipitation (C)
    Array1<double> rhoprec;   // (nxy) density of the precipitation (g/cm^3)
    Array1<double> hprec;     // (nxy) enthalpy of the precipitation (erg/g)
    Array1<double> qhprec;    // (nxy) heat inflow of the precipitation (erg/s)
    Array1<double> atop;      // (nxy) horizontal area of the column (cm^2); not zeroed
    Array2<int> ibc;          // (nxz, ny) boundary-condition code; not zeroed
    Array2<int> nodein;       // (nxz, ny) 1 cell of a single-cell record, -1 other; not zeroed
    Array2<bool> seeping;     // (nxz, ny) seepage state of codes 30 and 50; not zeroed
    Array1<double> hspec;     // (nxyz) specified enthalpy (erg/g), -99 where a temperature was given
    Array1<double> tspec;     // (nxyz) specified temperature (C)
    Array1<double> bcaux;     // (nxyz) spare per-cell array; not zeroed
};

extern Bc bc;

void alloc_bc(int& status);

// Boundary code and seepage state of cell n.
inline int cell_code(int n) { return bc.ibc((n - 1) % mesh.nxz + 1, (n - 1) / mesh.nxz + 1); }
inline bool cell_seeping(int n) { return bc.seeping((n - 1) % mesh.nxz + 1, (n - 1) / mesh.nxz + 1); }

}  // namespace vk
