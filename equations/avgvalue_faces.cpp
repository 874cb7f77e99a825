/*
 * Fills the fdeq face arrays in one pass: faces between two numbered cells are evaluated from
 * both, while faces on the grid boundary copy the properties of the single cell beside them.
 * FaceArrays bundles the arrays of one direction, so interior and boundary serve x, y and z alike.
 * The failure count is reset before the first evaluation and read after the last, since avgvalue
 * and avgvalue_level add to it in between.
 */
#include "equations/avgvalue.h"

#include "model/controls.h"
#include "model/fdeq.h"
#include "model/mesh.h"
#include "model/messages.h"
#include "model/variables.h"

namespace vk {

namespace {

// Node number of a cell, 0 if it has none. The first index is the position within an x-z slice:
// with nx = 10, i = 3 and k = 2 give 13.
int seq(int i, int j, int k) { return mesh.nodeseq(i + mesh.nx * (k - 1), j); }

// The face arrays of one direction.
struct FaceArrays {
    Array1<double>&denw, &visw, &mobw, &dmobw_dp, &dmobw_dh;
    Array1<double>&dens, &viss, &mobs, &dmobs_dp, &dmobs_dh;
    // Null for x and y. All six are set together or not at all, because gmobw alone is tested
    // before the others are used.
    Array1<double>* gmobw;
    Array1<double>* gmobs;
    Array1<double>* dgmobw_dp;
    Array1<double>* dgmobw_dh;
    Array1<double>* dgmobs_dp;
    Array1<double>* dgmobs_dh;
};

void interior(const FaceArrays& a, int face, int na, int nb)
{
    if (a.gmobw == nullptr) {
        avgvalue_level(na, nb, a.denw(face), a.visw(face), a.mobw(face), a.dmobw_dp(face), a.dmobw_dh(face),
                       a.dens(face), a.viss(face), a.mobs(face), a.dmobs_dp(face), a.dmobs_dh(face));
        return;
    }
    avgvalue(na, nb, a.denw(face), a.visw(face), a.mobw(face), a.dmobw_dp(face), a.dmobw_dh(face), (*a.gmobw)(face),
             (*a.dgmobw_dp)(face), (*a.dgmobw_dh)(face), a.dens(face), a.viss(face), a.mobs(face),
             a.dmobs_dp(face), a.dmobs_dh(face), (*a.gmobs)(face), (*a.dgmobs_dp)(face), (*a.dgmobs_dh)(face));
}

// A face on the grid boundary carries the properties of its one cell; a
// cell without a node number may hold no properties, so its face gets those
// of an absent fluid (no flux uses them: the transmissivity there is 0).
void boundary(const FaceArrays& a, int face, int i, int j, int k)
{
    const int n = cell_of(i, j, k);
    const bool active = seq(i, j, k) != 0;
    const double rw = active ? variables.denw(n) : 0.0;
    // The 1e20 keeps the quotient below defined: 0 / 1e20 is 0, whereas 0 / 0 would be NaN.
    const double vw = active ? variables.visw(n) : 1e20;
    const double rs = active ? variables.dens(n) : 0.0;
    const double vs = active ? variables.viss(n) : 1e20;
    // Only values are stored; the derivative entries of a boundary face stay as they were.
    a.denw(face) = rw;
    a.visw(face) = vw;
    a.mobw(face) = rw / vw;
    a.dens(face) = rs;
    a.viss(face) = vs;
    a.mobs(face) = rs / vs;
    if (a.gmobw != nullptr) {
        (*a.gmobw)(face) = ctl.grav * rw * rw / vw;
        (*a.gmobs)(face) = ctl.grav * rs * rs / vs;
    }
}

}  // namespace

void avgvalue_faces()
{
    Fdeq& f = fdeq;
    const FaceArrays ax{f.denw_x, f.visw_x, f.mobw_x, f.dmobw_dp_x, f.dmobw_dh_x, f.dens_x, f.viss_x, f.mobs_x,
                        f.dmobs_dp_x, f.dmobs_dh_x, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    const FaceArrays ay{f.denw_y, f.visw_y, f.mobw_y, f.dmobw_dp_y, f.dmobw_dh_y, f.dens_y, f.viss_y, f.mobs_y,
                        f.dmobs_dp_y, f.dmobs_dh_y, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    const FaceArrays az{f.denw_z,      f.visw_z,      f.mobw_z,      f.dmobw_dp_z,   f.dmobw_dh_z,    f.dens_z,
                        f.viss_z,      f.mobs_z,      f.dmobs_dp_z,  f.dmobs_dh_z,   &f.gmobw_z,      &f.gmobs_z,
                        &f.dgmobw_dp_z, &f.dgmobw_dh_z, &f.dgmobs_dp_z, &f.dgmobs_dh_z};
    const int nx = mesh.nx, ny = mesh.ny, nz = mesh.nz;
    avgvalue_pass_begin();

    // Face i lies between cells i - 1 and i, so interior faces run from 2 to nx. A face with an
    // unnumbered cell on either side keeps its earlier contents. The order x, z, y decides which
    // failure comes first and is reported in full.
    for (int j = 1; j <= ny; ++j) {
        for (int k = 1; k <= nz; ++k) {
            for (int i = 2; i <= nx; ++i) {
                if (seq(i, j, k) != 0 && seq(i - 1, j, k) != 0) {
                    interior(ax, xface_of(i, j, k), cell_of(i, j, k), cell_of(i - 1, j, k));
                }
            }
        }
    }
    for (int j = 1; j <= ny; ++j) {
        for (int i = 1; i <= nx; ++i) {
            for (int k = 2; k <= nz; ++k) {
                if (seq(i, j, k) != 0 && seq(i, j, k - 1) != 0) {
                    interior(az, zface_of(i, j, k), cell_of(i, j, k), cell_of(i, j, k - 1));
                }
            }
        }
    }
    for (int i = 1; i <= nx; ++i) {
        for (int k = 1; k <= nz; ++k) {
            for (int j = 2; j <= ny; ++j) {
                if (seq(i, j, k) != 0 && seq(i, j - 1, k) != 0) {
                    interior(ay, yface_of(i, j, k), cell_of(i, j, k), cell_of(i, j - 1, k));
                }
            }
        }
    }

    for (int j = 1; j <= ny; ++j) {
        for (int k = 1; k <= nz; ++k) {
            boundary(ax, xface_of(1, j, k), 1, j, k);
            boundary(ax, xface_of(nx + 1, j, k), nx, j, k);
        }
        for (int i = 1; i <= nx; ++i) {
            boundary(az, zface_of(i, j, 1), i, j, 1);
            boundary(az, zface_of(i, j, nz + 1), i, j, nz);
        }
    }
    // With a single row no y face is written at all, as the interior y loop is then empty too.
    if (ny >= 2) {
        for (int i = 1; i <= nx; ++i) {
            for (int k = 1; k <= nz; ++k) {
                boundary(ay, yface_of(i, 1, k), i, 1, k);
                boundary(ay, yface_of(i, ny + 1, k), i, ny, k);
            }
        }
    }
    // The first failure is already written out, so 5 failures give 4 here and a single one adds no
    // line.
    if (avgvalue_failures() > 1) {
        msg_both("(3X,'the same at',I9,' other faces')", {avgvalue_failures() - 1});
    }
}

}  // namespace vk
