// The grid sizes, the counts derived from them and the arrays that describe
// the grid: cell widths, geometric face weights, the node numbering of the
// slice solver, the active-cell numbering and neighbour table of the
// whole-grid solver, the list of cells in the computation and the print masks
// of the faces.
//
// Cell n = i + nx*(k-1) + nx*nz*(j-1); x-face i' + (nx+1)*((k-1) + nz*(j-1));
// y-face i + nx*(k-1) + nx*nz*(j'-1); z-face i + nx*((k'-1) + (nz+1)*(j-1));
// face i' lies on the low-index side of cell i'. Column c = i + nx*(j-1).
// Per-slice arrays (m, j) hold entry m + (count per slice)*(j-1).
#pragma once

#include "platform/array.h"

namespace vk {

struct Mesh {
    int nx = 0;  // cell columns (x, or r in cylindrical runs), index i
    int ny = 0;  // cell slices (y), index j; 1 in cylindrical runs
    int nz = 0;  // cell rows (z), index k, k = 1 the bottom row

    // Derived once by alloc_mesh.
    int nxz = 0;    // cells per slice
    int nx1z = 0;   // x-faces per slice
    int nx1yz = 0;  // x-faces of the grid
    int nxy = 0;    // vertical cell columns
    int nxyz = 0;   // cells of the grid
    int nxy1z = 0;  // y-faces of the grid
    int nxyz1 = 0;  // z-faces of the grid
    int nxz1 = 0;   // z-faces per slice

    int nx1 = 0, ny1 = 0, nz1 = 0;  // faces per row, per y-line, per column (set by gdata)
    int nsolve = 0;     // cells whose pressure and enthalpy are unknowns
    int nnodelist = 0;  // entries of nodelist in use
    int nact = 0;       // cells of the whole-grid linear system

    Array1<double> gwx;        // (nx1yz) geometric weight of each x-face
    Array1<double> gwy;        // (nxy1z) ... of each y-face
    Array1<double> gwz;        // (nxyz1) ... of each z-face
    Array1<double> dx;         // (nx) cell widths in x or r (cm)
    Array1<double> dy;         // (ny) cell widths in y (cm)
    Array1<double> dz;         // (nz) cell thicknesses (cm)
    Array2<int> nbr;           // (6, nxyz) active neighbours k-1, j-1, i-1, i+1, j+1, k+1; not zeroed
    Array1<int> iact;          // (nxyz) active-cell number, 0 outside the system
    Array1<int> nnode_slice;   // (ny) nodes of each slice
    Array1<int> nodelist;      // (nxyz) cells that are not inactive, unknown cells first
    Array2<int> nodeseq;       // (nxz, ny) node sequence number, 0 inactive, -1 constant value
    Array2<int> nodeik;        // (2*nxz, ny) i and k of each node
    Array2<int> fmaskx;        // (nx1z, ny) print mask of the x-faces, 0 printed, -1 blank
    Array2<int> fmasky;        // (nxz, ny+1) ... of the y-faces
    Array2<int> fmaskz;        // (nxz1, ny) ... of the z-faces
};

extern Mesh mesh;

// Number of cell (i, j, k) on the mesh.
inline int cell_of(int i, int j, int k) { return i + mesh.nx * (k - 1) + mesh.nxz * (j - 1); }

// Face numbers: x-face i1 of row (k, j), y-face j1 of cell (i, k), z-face k1
// of column (i, j); face i1 (j1, k1) lies on the low-index side of cell i1.
inline int xface_of(int i1, int j, int k) { return i1 + (mesh.nx + 1) * ((k - 1) + mesh.nz * (j - 1)); }
inline int yface_of(int i, int j1, int k) { return i + mesh.nx * (k - 1) + mesh.nxz * (j1 - 1); }
inline int zface_of(int i, int j, int k1) { return i + mesh.nx * ((k1 - 1) + (mesh.nz + 1) * (j - 1)); }

// Derives the counts from nx, ny, nz and allocates the mesh arrays; status 0
// on success. A grid that check_grid_size refuses gets a non-zero status and
// nothing is set.
void alloc_mesh(int& status);

}  // namespace vk
