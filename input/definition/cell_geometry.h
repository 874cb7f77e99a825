// The cell geometry from the spacing arrays: node positions in x (or r), y
// and z, the squared boundary radii of cylindrical grids, the distances
// between layer centres and, per x-y column, the top cell with its
// elevations and top area; echoed to "Out_Probdefine" in the input units of
// the spacing arrays.
#pragma once

namespace vk {

// Reads the spacing records (XSPA, YSPA, ZSPA; in VER3 cylindrical runs only
// XSPA and ZSPA) and computes and echoes the geometry. Computed node radii
// must satisfy 0 <= well radius < first node radius < ... < maximum radius;
// otherwise the radii are reported (error 26) and left uncomputed. Sizes
// whose cell volumes or face areas (ring areas in cylindrical grids) are not
// finite and positive in double precision are refused with the figures of
// the first such cell (error 26).
void cell_geometry();

// The geometry from the spacing arrays as they stand (no reading).
void compute_geometry();

}  // namespace vk
