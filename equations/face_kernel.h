// The fluid mass and energy that cross one cell face, and their derivatives
// with respect to the pressure and enthalpy of either cell of the face. Every
// assembly, flux and balance routine takes its face terms from here: nothing
// else writes a flux formula.
#pragma once

namespace vk {

enum class FaceDir { x, y, z };

// One face of a cell n, seen from n.
struct CellFace {
    FaceDir dir = FaceDir::x;
    int face = 0;     // index in the face arrays of its direction (trans_x, ...)
    int m = 0;        // the neighbour's cell number
    double gl = 0.0;  // gravity length: 0 on x and y faces, +dzc(k) to the cell above,
                      // -dzc(k-1) to the cell below (cm)
    int slot = 0;     // slot of the neighbour table nbr: 1 k-1, 2 j-1, 3 i-1, 4 i+1, 5 j+1, 6 k+1
};

// The faces of cell (i, j, k) to the neighbours that lie inside the grid,
// whatever their state, in the order i+1, i-1, j+1, j-1, k+1, k-1. Returns
// their number, 0 to 6.
int cell_faces(int i, int j, int k, CellFace (&f)[6]);

// Inflows into cell n across one face (positive into n) and, when asked, their
// derivatives with respect to the unknowns of n and of the neighbour m.
struct FaceFlux {
    double qm = 0.0;       // fluid mass, water plus steam (g/s)
    double qe_adv = 0.0;   // heat carried by the fluid (erg/s)
    double qe_cond = 0.0;  // heat conducted (erg/s)
    double dqm_dpn = 0.0, dqm_dhn = 0.0, dqm_dpm = 0.0, dqm_dhm = 0.0;
    double dqe_dpn = 0.0, dqe_dhn = 0.0, dqe_dpm = 0.0, dqe_dhm = 0.0;

    double qe() const { return qe_adv + qe_cond; }
};

// The terms of face f of cell n at the current iterate, from the face arrays
// (transmissivity, conductance, weights, mobilities and their stored
// half-derivatives) and the cell arrays of n and f.m. With `derivs` false only
// the three inflows are formed.
void face_flux(int n, const CellFace& f, bool derivs, FaceFlux& q);

}  // namespace vk
