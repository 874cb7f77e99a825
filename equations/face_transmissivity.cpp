/*
 * Turns cell sizes, permeabilities and conductivities into one flow and one heat coefficient per
 * face, held in fdeq, with geometric weights held in mesh. The y and z conductivities are
 * refreshed first because the conductances read them; then one of two geometry routines fills the
 * interior faces. Closing comes last, since it overwrites interior values beside inactive cells.
 * When ny is 1 no y face is touched at any stage.
 */
#include "equations/face_transmissivity.h"

#include "model/controls.h"
#include "model/fdeq.h"
#include "model/helpers.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/variables.h"

namespace vk {

namespace {

constexpr double kTwoPi = 6.2831853071796;
constexpr double kPi = 3.1415926535898;

// Face area over the two half-cell resistances La/(2Ka) + Lb/(2Kb); a value
// that is not positive on either side (NaN included) closes the face.
double series(double area, double ka, double kb, double la, double lb)
{
    // With area 2, ka 1, kb 3 and both lengths 1, the resistances are 1/2 and 1/6 and the result
    // is 12/4 = 3.
    if (ka > 0.0 && kb > 0.0) {
        return 2.0 * area * ka * kb / (ka * lb + kb * la);
    }
    return 0.0;
}

// Harmonic mean Ka·Kb/(Ka + Kb) of two strictly positive values, else 0.
double half_harmonic(double ka, double kb)
{
    if (ka > 0.0 && kb > 0.0) {
        return ka * kb / (ka + kb);
    }
    return 0.0;
}

void copy_conductivity(Array1<double>& dst)
{
    const Array1<double>& src = parameters.thcond;
    // An unallocated source leaves the copy unallocated too, so no old values survive in it.
    // Otherwise the storage is reused when the extent matches, and whatever it held is
    // overwritten.
    if (!src.allocated()) {
        dst.deallocate();
        return;
    }
    if (dst.allocated() && dst.extent() != src.extent()) {
        dst.deallocate();
    }
    if (!dst.allocated()) {
        dst.allocate(src.extent());
    }
    for (std::int64_t n = 1; n <= src.extent(); ++n) {
        dst(n) = src(n);
    }
}

void cartesian()
{
    const Mesh& m = mesh;
    const Parameters& pr = parameters;
    Fdeq& f = fdeq;
    if (m.nx >= 2) {
        for (int j = 1; j <= m.ny; ++j) {
            for (int k = 1; k <= m.nz; ++k) {
                const double area = m.dy(j) * m.dz(k);
                for (int i = 1; i <= m.nx - 1; ++i) {
                    const int a = cell_of(i, j, k), b = a + 1, face = xface_of(i + 1, j, k);
                    const double la = m.dx(i), lb = m.dx(i + 1);
                    // This is the linear interpolation weight of cell a at the face: la 1 and lb 3
                    // give 0.75, as the centre of a is the nearer one.
                    mesh.gwx(face) = lb / (la + lb);
                    f.tcond_x(face) = series(area, pr.thcond(a), pr.thcond(b), la, lb);
                    f.trans_x(face) = series(area, pr.xperm(a), pr.xperm(b), la, lb);
                }
            }
        }
    }
    if (m.nz >= 2) {
        for (int j = 1; j <= m.ny; ++j) {
            for (int i = 1; i <= m.nx; ++i) {
                const double area = m.dx(i) * m.dy(j);
                for (int k = 1; k <= m.nz - 1; ++k) {
                    const int a = cell_of(i, j, k), b = a + m.nx, face = zface_of(i, j, k + 1);
                    const double la = m.dz(k), lb = m.dz(k + 1);
                    mesh.gwz(face) = lb / (la + lb);
                    f.tcond_z(face) = series(area, pr.thcond_z(a), pr.thcond_z(b), la, lb);
                    f.trans_z(face) = series(area, pr.zperm(a), pr.zperm(b), la, lb);
                }
            }
        }
    }
    if (m.ny >= 2) {
        for (int i = 1; i <= m.nx; ++i) {
            for (int k = 1; k <= m.nz; ++k) {
                const double area = m.dx(i) * m.dz(k);
                for (int j = 1; j <= m.ny - 1; ++j) {
                    const int a = cell_of(i, j, k), b = a + m.nxz, face = yface_of(i, j + 1, k);
                    const double la = m.dy(j), lb = m.dy(j + 1);
                    mesh.gwy(face) = lb / (la + lb);
                    f.tcond_y(face) = series(area, pr.thcond_y(a), pr.thcond_y(b), la, lb);
                    f.trans_y(face) = series(area, pr.yperm(a), pr.yperm(b), la, lb);
                }
            }
        }
    }
}

// Radial faces in squared radius, so that a ring passes the steady radial
// flow between its two nodes; ny is 1.
void cylindrical()
{
    const Mesh& m = mesh;
    const Parameters& pr = parameters;
    const Variables& v = variables;
    Fdeq& f = fdeq;
    for (int k = 1; k <= m.nz; ++k) {
        for (int i = 1; i <= m.nx - 1; ++i) {
            const int a = cell_of(i, 1, k), b = a + 1, face = xface_of(i + 1, 1, k);
            const double ra2 = v.x(i) * v.x(i), rb2 = v.x(i + 1) * v.x(i + 1);
            // xface already holds a squared radius, unlike the node radii in x, so it must not be
            // squared again.
            const double r2 = v.xface(i + 1);
            const double d = rb2 - ra2;
            mesh.gwx(face) = (rb2 - r2) / d;
            // One factor 2 of the 4 comes from dP/dr = 2r dP/d(r²), the other makes up for
            // half_harmonic giving half the usual mean: two equal permeabilities of 1 yield 0.5.
            const double c = kTwoPi * m.dz(k) * r2 * (4.0 / d);
            f.trans_x(face) = c * half_harmonic(pr.xperm(a), pr.xperm(b));
            f.tcond_x(face) = c * half_harmonic(pr.thcond(a), pr.thcond(b));
        }
    }
    for (int i = 1; i <= m.nx; ++i) {
        const double area = kPi * (v.xface(i + 1) - v.xface(i));  // the ring
        for (int k = 1; k <= m.nz - 1; ++k) {
            const int a = cell_of(i, 1, k), b = a + m.nx, face = zface_of(i, 1, k + 1);
            const double la = m.dz(k), lb = m.dz(k + 1);
            mesh.gwz(face) = lb / (la + lb);
            f.trans_z(face) = series(area, pr.zperm(a), pr.zperm(b), la, lb);
            f.tcond_z(face) = series(area, pr.thcond_z(a), pr.thcond_z(b), la, lb);
        }
    }
}

// face_flux multiplies every term by one of these two coefficients, so zeroing both stops flow,
// conduction and their slopes.
void close_x(int face)
{
    fdeq.trans_x(face) = 0.0;
    fdeq.tcond_x(face) = 0.0;
}
void close_y(int face)
{
    fdeq.trans_y(face) = 0.0;
    fdeq.tcond_y(face) = 0.0;
}
void close_z(int face)
{
    fdeq.trans_z(face) = 0.0;
    fdeq.tcond_z(face) = 0.0;
}

}  // namespace

void face_transmissivity()
{
    copy_conductivity(parameters.thcond_y);
    copy_conductivity(parameters.thcond_z);

    if (ctl.cylind) {
        cylindrical();
    } else {
        cartesian();
    }

    const Mesh& m = mesh;
    // The fill routines write interior faces only, so the outer faces get their values here.
    for (int j = 1; j <= m.ny; ++j) {
        for (int i = 1; i <= m.nx; ++i) {
            close_z(zface_of(i, j, 1));
            close_z(zface_of(i, j, m.nz + 1));
        }
        for (int k = 1; k <= m.nz; ++k) {
            close_x(xface_of(1, j, k));
            close_x(xface_of(m.nx + 1, j, k));
        }
    }
    if (m.ny >= 2) {
        for (int i = 1; i <= m.nx; ++i) {
            for (int k = 1; k <= m.nz; ++k) {
                close_y(yface_of(i, 1, k));
                close_y(yface_of(i, m.ny + 1, k));
            }
        }
    }

    for (int n = 1; n <= m.nxyz; ++n) {
        int i, j, k;
        n_to_ijk(n, i, j, k, m.nx, m.nz);
        // Only a sequence number of 0 closes the cell; a negative one leaves its faces open. The
        // first index is the position within the slice: i 2, k 3 and nx 4 give 10. Each face is
        // shared, so closing it here also shuts it for the active neighbour.
        if (m.nodeseq(i + m.nx * (k - 1), j) != 0) {
            continue;
        }
        close_x(xface_of(i, j, k));
        close_x(xface_of(i + 1, j, k));
        close_z(zface_of(i, j, k));
        close_z(zface_of(i, j, k + 1));
        if (m.ny >= 2) {
            close_y(yface_of(i, j, k));
            close_y(yface_of(i, j + 1, k));
        }
    }
}

}  // namespace vk
