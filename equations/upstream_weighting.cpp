#include "equations/upstream_weighting.h"

#include <cmath>

#include "model/controls.h"
#include "model/fdeq.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/run.h"
#include "model/variables.h"

namespace vk {

namespace {

constexpr double kImmobile = 0.01;  // relative permeability below which a phase counts as nearly immobile
constexpr int kAirWater = 5;

// Full upstream by the sign of the potential difference; a tie, or a
// potential that is not a number, stays at the midpoint.
double by_sign(double hi, double lo)
{
    if (hi > lo) {
        return 1.0;
    }
    if (hi < lo) {
        return 0.0;
    }
    return 0.5;
}

// 0.5 at equal potentials, full upstream once the ratio passes 1 + thresh.
// The logarithm needs two positive potentials and a positive threshold;
// otherwise the sign of the difference decides.
double potential_weight(double hi, double lo, double thresh)
{
    if (!(hi > 0.0 && lo > 0.0 && thresh > 0.0)) {
        return by_sign(hi, lo);
    }
    const double w = 0.5 + (0.5 / std::log10(1.0 + thresh)) * std::log10(hi / lo);
    if (w >= 1.0) {
        return 1.0;
    }
    if (w <= 0.0) {
        return 0.0;
    }
    if (w > 0.0) {
        return w;
    }
    return by_sign(hi, lo);  // NaN (both potentials infinite)
}

// Share c = kr/0.01 of a nearly immobile phase's own weight, within 0..1.
double mobile_share(double kr) { return kr > 0.0 ? kr / kImmobile : 0.0; }

// A phase nearly immobile in the cell its own potentials make upstream is
// pulled towards that cell, so that it cannot leave a cell that holds almost
// none of it with the other cell's mobility. Taking the other phase's weight
// instead would make the face's flow jump where that phase's potential
// difference, not this one's, changes sign (water under steam: the steam
// would leave the liquid cell while the water is lifted, none while it is
// held), and Newton's iterates would flip between the two.
double pull_upstream(double w, double kr_lo, double kr_hi)
{
    if (w > 0.5 && kr_hi < kImmobile) {
        const double c = mobile_share(kr_hi);
        return w * c + 1.0 - c;
    }
    if (w < 0.5 && kr_lo < kImmobile) {
        return mobile_share(kr_lo) * w;
    }
    return w;
}

struct FaceDensities {
    const Array1<double>& denw;
    const Array1<double>& dens;
};

// Weights of one interior face between lo and hi; z_lo, z_hi are the
// elevations the potentials take.
void weigh(int lo, int hi, int face, bool zface, double z_lo, double z_hi, const FaceDensities& d, Array1<double>& wtw,
           Array1<double>& wts)
{
    const Variables& v = variables;
    const Parameters& pr = parameters;
    const double g = ctl.grav;
    const double thr = ctl.upw_thresh;
    const bool air = v.ind(lo) == kAirWater || v.ind(hi) == kAirWater;
    const double sw_lo = v.satw(lo), sw_hi = v.satw(hi);

    const double rw = d.denw(face);
    const double pw_lo = v.p(lo) + rw * g * z_lo;
    const double pw_hi = v.p(hi) + rw * g * z_hi;
    double ww;
    if (sw_lo == 0.0 && sw_hi == 0.0) {
        ww = 0.5;
    } else if (air) {
        if (zface) {
            ww = pw_hi > pw_lo ? 1.0 : 0.0;
        } else {
            ww = v.p(lo) <= v.p(hi) ? 1.0 : 0.0;
        }
    } else {
        ww = potential_weight(pw_hi, pw_lo, thr);
    }

    double ws;
    if ((sw_lo == 1.0 && sw_hi == 1.0) || air) {
        ws = 0.5;
    } else {
        const double rs = d.dens(face);
        ws = potential_weight(v.p(hi) + rs * g * z_hi, v.p(lo) + rs * g * z_lo, thr);
    }

    if (sw_lo != sw_hi && !air) {
        ww = pull_upstream(ww, pr.krw(lo), pr.krw(hi));
        ws = pull_upstream(ws, pr.krs(lo), pr.krs(hi));
    }
    wtw(face) = ww;
    wts(face) = ws;
}

bool numbered(int n)
{
    const int j = (n - 1) / mesh.nxz + 1;
    return mesh.nodeseq(n - mesh.nxz * (j - 1), j) != 0;
}

}  // namespace

void upstream_weighting()
{
    if (run.itnr > 3) {
        return;
    }
    const Mesh& m = mesh;
    const Array1<double>& z = variables.z;
    Fdeq& f = fdeq;
    const FaceDensities dx{f.denw_x, f.dens_x}, dy{f.denw_y, f.dens_y}, dz{f.denw_z, f.dens_z};
    for (int j = 1; j <= m.ny; ++j) {
        for (int k = 1; k <= m.nz; ++k) {
            for (int i = 2; i <= m.nx; ++i) {
                const int hi = cell_of(i, j, k), lo = hi - 1;
                if (numbered(lo) && numbered(hi)) {
                    weigh(lo, hi, xface_of(i, j, k), false, z(k), z(k), dx, f.wtw_x, f.wts_x);
                }
            }
        }
    }
    for (int k = 1; k <= m.nz; ++k) {
        for (int i = 1; i <= m.nx; ++i) {
            for (int j = 2; j <= m.ny; ++j) {
                const int hi = cell_of(i, j, k), lo = hi - m.nxz;
                if (numbered(lo) && numbered(hi)) {
                    weigh(lo, hi, yface_of(i, j, k), false, z(k), z(k), dy, f.wtw_y, f.wts_y);
                }
            }
        }
    }
    for (int j = 1; j <= m.ny; ++j) {
        for (int i = 1; i <= m.nx; ++i) {
            for (int k = 2; k <= m.nz; ++k) {
                const int hi = cell_of(i, j, k), lo = hi - m.nx;
                if (numbered(lo) && numbered(hi)) {
                    weigh(lo, hi, zface_of(i, j, k), true, z(k - 1), z(k), dz, f.wtw_z, f.wts_z);
                }
            }
        }
    }
}

}  // namespace vk
