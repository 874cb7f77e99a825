#include "equations/face_flow_coef.h"

#include <algorithm>
#include <cmath>

#include "model/controls.h"
#include "model/fdeq.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/variables.h"

namespace vk {

namespace {

constexpr double pi = 3.1415926535898;
constexpr double two_pi = 6.2831853071796;

// The arrays of one direction: the face data read and the fluxes written.
struct Direction {
    const Array1<double>& trans;
    const Array1<double>& visw;
    const Array1<double>& viss;
    const Array1<double>& denw;
    const Array1<double>& dens;
    const Array1<double>& wtw;
    const Array1<double>& wts;
    Array1<double>& darcyw;
    Array1<double>& darcys;
};

// One line of cells along a direction: the cell and the low face of position
// l = 1..len (face len+1 is the high face of the last cell), the face area
// between positions l and l+1 and the gravity length there (0 off z).
struct Line {
    int len;
    int (*cell)(int l, int a, int b);
    int (*face)(int l, int a, int b);
    double (*area)(int l, int a, int b);
    double (*gravity_length)(int l);
    int a, b;  // the two indices that fix the line
};

bool active(int n)
{
    const int m = (n - 1) % mesh.nxz + 1;
    const int j = (n - 1) / mesh.nxz + 1;
    return mesh.nodeseq(m, j) != 0;
}

void set_face(const Direction& d, int f, double qw, double qs)
{
    d.darcyw(f) = qw;
    d.darcys(f) = qs;
}

void line_fluxes(const Direction& d, const Line& ln)
{
    const Variables& v = variables;
    const Parameters& pr = parameters;
    for (int l = 1; l < ln.len; ++l) {
        const int na = ln.cell(l, ln.a, ln.b);
        const int nb = ln.cell(l + 1, ln.a, ln.b);
        const int f = ln.face(l + 1, ln.a, ln.b);
        if (!active(na)) {
            set_face(d, ln.face(l, ln.a, ln.b), 0.0, 0.0);
            set_face(d, f, 0.0, 0.0);
            continue;
        }
        if (!active(nb)) {
            set_face(d, f, 0.0, 0.0);
            continue;
        }
        const double krw = d.wtw(f) * pr.krw(nb) + (1.0 - d.wtw(f)) * pr.krw(na);
        const double krs = d.wts(f) * pr.krs(nb) + (1.0 - d.wts(f)) * pr.krs(na);
        const double area = ln.area(l, ln.a, ln.b);
        const double dp = v.p(nb) - v.p(na);
        const double gdz = ctl.grav * ln.gravity_length(l);
        set_face(d, f, -(d.trans(f) / (d.visw(f) * area)) * krw * (dp + d.denw(f) * gdz),
                 -(d.trans(f) / (d.viss(f) * area)) * krs * (dp + d.dens(f) * gdz));
    }
    set_face(d, ln.face(1, ln.a, ln.b), 0.0, 0.0);
    set_face(d, ln.face(ln.len + 1, ln.a, ln.b), 0.0, 0.0);
    if (!active(ln.cell(ln.len, ln.a, ln.b))) {
        set_face(d, ln.face(ln.len, ln.a, ln.b), 0.0, 0.0);
    }
}

// x lines: l = i, fixed (j, k).
int x_cell(int i, int j, int k) { return cell_of(i, j, k); }
int x_face(int i, int j, int k) { return i + mesh.nx1z * (j - 1) + (mesh.nx + 1) * (k - 1); }
double x_area(int i, int j, int k)
{
    if (ctl.cylind) {
        return two_pi * mesh.dz(k) * std::sqrt(variables.xface(i + 1));
    }
    return mesh.dy(j) * mesh.dz(k);
}
// y lines: l = j, fixed (k, i).
int y_cell(int j, int k, int i) { return cell_of(i, j, k); }
int y_face(int j, int k, int i) { return i + mesh.nx * (k - 1) + mesh.nxz * (j - 1); }
double y_area(int, int k, int i) { return mesh.dx(i) * mesh.dz(k); }
// z lines: l = k, fixed (j, i).
int z_cell(int k, int j, int i) { return cell_of(i, j, k); }
int z_face(int k, int j, int i) { return i + mesh.nx * (k - 1) + mesh.nxz1 * (j - 1); }
double z_area(int, int j, int i)
{
    if (ctl.cylind) {
        return pi * (variables.xface(i + 1) - variables.xface(i));
    }
    return mesh.dx(i) * mesh.dy(j);
}
double no_gravity(int) { return 0.0; }
double layer_distance(int k) { return variables.dzc(k); }

// Velocity and mass flux of one phase in a cell from the fluxes qa, qb of its
// low and high face and the phase densities ra, rb there. A cell with one
// closed face takes the open face's flux in full; a phase without volume
// (divisor 0) moves at no velocity.
void cell_component(double qa, double qb, double ra, double rb, double divisor, double& vel, double& mflux)
{
    const double w = (qa == 0.0 || qb == 0.0) ? 1.0 : 0.5;
    vel = divisor > 0.0 ? w * (qa + qb) / divisor : 0.0;
    mflux = w * (qa * ra + qb * rb);
}

struct CellDir {
    const Direction& d;
    int (*face)(int l, int a, int b);
    Array1<double>& vw;
    Array1<double>& vs;
    Array1<double>& mfw;
    Array1<double>& mfs;
    int slot;  // velmax entry of the steam velocity; water is slot+1, mass fluxes +6
};

void cell_values(const CellDir& c, int n, int l, int a, int b, double dw, double ds, bool blend)
{
    const int fa = c.face(l, a, b);
    const int fb = c.face(l + 1, a, b);
    const Direction& d = c.d;
    if (dw >= 0.0) {
        cell_component(d.darcyw(fa), d.darcyw(fb), d.denw(fa), d.denw(fb), dw, c.vw(n), c.mfw(n));
    }
    if (ds >= 0.0) {
        cell_component(d.darcys(fa), d.darcys(fb), d.dens(fa), d.dens(fb), ds, c.vs(n), c.mfs(n));
    }
    if (blend) {
        c.vw(n) += c.vs(n);
        c.mfw(n) += c.mfs(n);
        c.vs(n) = 0.0;
        c.mfs(n) = 0.0;
    }
    Array1<double>& vm = variables.velmax;
    vm(c.slot) = std::max(vm(c.slot), std::abs(c.vs(n)));
    vm(c.slot + 1) = std::max(vm(c.slot + 1), std::abs(c.vw(n)));
    vm(c.slot + 6) = std::max(vm(c.slot + 6), std::abs(c.mfs(n)));
    vm(c.slot + 7) = std::max(vm(c.slot + 7), std::abs(c.mfw(n)));
}

}  // namespace

void face_flow_coef()
{
    Fdeq& f = fdeq;
    Variables& v = variables;
    const Direction dx{f.trans_x, f.visw_x, f.viss_x, f.denw_x, f.dens_x, f.wtw_x, f.wts_x, v.darcyw_x, v.darcys_x};
    const Direction dy{f.trans_y, f.visw_y, f.viss_y, f.denw_y, f.dens_y, f.wtw_y, f.wts_y, v.darcyw_y, v.darcys_y};
    const Direction dz{f.trans_z, f.visw_z, f.viss_z, f.denw_z, f.dens_z, f.wtw_z, f.wts_z, v.darcyw_z, v.darcys_z};
    const int nx = mesh.nx, ny = mesh.ny, nz = mesh.nz;

    if (nx >= 2) {
        for (int j = 1; j <= ny; ++j) {
            for (int k = 1; k <= nz; ++k) {
                line_fluxes(dx, Line{nx, x_cell, x_face, x_area, no_gravity, j, k});
            }
        }
    }
    if (ny >= 2) {
        for (int k = 1; k <= nz; ++k) {
            for (int i = 1; i <= nx; ++i) {
                line_fluxes(dy, Line{ny, y_cell, y_face, y_area, no_gravity, k, i});
            }
        }
    }
    if (nz >= 2) {
        for (int j = 1; j <= ny; ++j) {
            for (int i = 1; i <= nx; ++i) {
                line_fluxes(dz, Line{nz, z_cell, z_face, z_area, layer_distance, j, i});
            }
        }
    }

    for (Array1<double>* a : {&v.vxw, &v.vyw, &v.vzw, &v.vxs, &v.vys, &v.vzs, &v.mfxw, &v.mfyw, &v.mfzw, &v.mfxs,
                              &v.mfys, &v.mfzs, &v.velmax}) {
        a->fill(0.0);
    }

    const CellDir cx{dx, x_face, v.vxw, v.vxs, v.mfxw, v.mfxs, 1};
    const CellDir cy{dy, y_face, v.vyw, v.vys, v.mfyw, v.mfys, 3};
    const CellDir cz{dz, z_face, v.vzw, v.vzs, v.mfzw, v.mfzs, 5};
    const Parameters& pr = parameters;
    for (int j = 1; j <= ny; ++j) {
        for (int k = 1; k <= nz; ++k) {
            for (int i = 1; i <= nx; ++i) {
                const int n = cell_of(i, j, k);
                const double phi = pr.phi(n);
                if (!active(n) || !(phi > 0.0)) {
                    continue;
                }
                // Divisors of water and steam; a negative one leaves the phase at 0.
                const double sw = v.satw(n);
                const int ind = v.ind(n);
                double dw = -1.0, ds = -1.0;
                bool blend = false;
                if (ind == 1 || sw >= 1.0) {
                    dw = phi;
                } else if (ind == 2 || ind == 4) {
                    dw = phi * sw;
                    ds = phi * (1.0 - sw);
                    blend = ind == 4;
                } else if (ind == 3) {
                    ds = phi;
                } else if (ind == 5) {
                    dw = phi * sw;
                }
                if (nx >= 2) {
                    cell_values(cx, n, i, j, k, dw, ds, blend);
                }
                if (ny >= 2) {
                    cell_values(cy, n, j, k, i, dw, ds, blend);
                }
                if (nz >= 2) {
                    cell_values(cz, n, k, j, i, dw, ds, blend);
                }
            }
        }
    }
}

}  // namespace vk
