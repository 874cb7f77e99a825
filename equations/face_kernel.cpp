/*
 * Lists the in-grid faces of a cell and forms, for one of them, the inflows and slopes that
 * callers sum into balances and equations. cell_faces records the face index, the neighbour and a
 * signed gravity length; face_flux takes that record, picks the arrays of its direction from
 * kArrays and reads the state of both cells from the shared model globals. Only the FaceFlux is
 * written, so the face and cell arrays must already match the current iterate.
 */
#include "equations/face_kernel.h"

#include "model/fdeq.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/variables.h"

namespace vk {

int cell_faces(int i, int j, int k, CellFace (&f)[6])
{
    const Mesh& m = mesh;
    const int n = cell_of(i, j, k);
    int c = 0;
    if (i < m.nx) {
        // Face i+1 is the upper side of cell i and the lower side of cell i+1, so both cells name
        // the same index: cells 2 and 3 share x face 3.
        f[c++] = {FaceDir::x, xface_of(i + 1, j, k), n + 1, 0.0, 4};
    }
    if (i > 1) {
        f[c++] = {FaceDir::x, xface_of(i, j, k), n - 1, 0.0, 3};
    }
    if (j < m.ny) {
        f[c++] = {FaceDir::y, yface_of(i, j + 1, k), n + m.nxz, 0.0, 5};
    }
    if (j > 1) {
        f[c++] = {FaceDir::y, yface_of(i, j, k), n - m.nxz, 0.0, 2};
    }
    if (k < m.nz) {
        f[c++] = {FaceDir::z, zface_of(i, j, k + 1), n + m.nx, variables.dzc(k), 6};
    }
    if (k > 1) {
        // The length changes sign with the viewpoint: cell k sees +dzc(k) upward and cell k+1 sees
        // -dzc(k) downward.
        f[c++] = {FaceDir::z, zface_of(i, j, k), n - m.nx, -variables.dzc(k - 1), 1};
    }
    return c;
}

namespace {

// The face arrays of one direction; the gravity mobilities exist for z faces only.
struct FaceArrays {
    // kArrays fills these pointers by position, and they all have one type, so a changed order
    // here would still compile but read the wrong arrays.
    const Array1<double>*trans, *tcond, *wtw, *wts, *mobw, *mobs;
    const Array1<double>*dmobw_dp, *dmobw_dh, *dmobs_dp, *dmobs_dh;
};

// By direction, in the order of FaceDir; the module's arrays stay where they
// are, whatever their storage.
const FaceArrays kArrays[3] = {
    {&fdeq.trans_x, &fdeq.tcond_x, &fdeq.wtw_x, &fdeq.wts_x, &fdeq.mobw_x, &fdeq.mobs_x, &fdeq.dmobw_dp_x,
     &fdeq.dmobw_dh_x, &fdeq.dmobs_dp_x, &fdeq.dmobs_dh_x},
    {&fdeq.trans_y, &fdeq.tcond_y, &fdeq.wtw_y, &fdeq.wts_y, &fdeq.mobw_y, &fdeq.mobs_y, &fdeq.dmobw_dp_y,
     &fdeq.dmobw_dh_y, &fdeq.dmobs_dp_y, &fdeq.dmobs_dh_y},
    {&fdeq.trans_z, &fdeq.tcond_z, &fdeq.wtw_z, &fdeq.wts_z, &fdeq.mobw_z, &fdeq.mobs_z, &fdeq.dmobw_dp_z,
     &fdeq.dmobw_dh_z, &fdeq.dmobs_dp_z, &fdeq.dmobs_dh_z},
};

}  // namespace

void face_flux(int n, const CellFace& f, bool derivs, FaceFlux& q)
{
    const Fdeq& d = fdeq;
    const Parameters& pr = parameters;
    const Variables& v = variables;
    const FaceArrays& a = kArrays[static_cast<int>(f.dir)];
    const int e = f.face;
    const int m = f.m;
    // The stored weights belong to the higher-numbered cell, whichever side asks. With ww 1 and
    // cells 5 and 6, both views take krw(6); only dp and gl change sign, so what one cell gains
    // the other loses.
    const int hi = m > n ? m : n;
    const int lo = m > n ? n : m;

    const double tr = (*a.trans)(e);
    const double tc = (*a.tcond)(e);
    const double ww = (*a.wtw)(e), ws = (*a.wts)(e);
    const double mobw = (*a.mobw)(e), mobs = (*a.mobs)(e);
    double gmobw = 0.0, gmobs = 0.0;
    const bool z = f.dir == FaceDir::z;
    if (z) {
        gmobw = d.gmobw_z(e);
        gmobs = d.gmobs_z(e);
    }

    const double krw = ww * pr.krw(hi) + (1.0 - ww) * pr.krw(lo);
    const double krs = ws * pr.krs(hi) + (1.0 - ws) * pr.krs(lo);
    const double krhw = ww * d.krhw(hi) + (1.0 - ww) * d.krhw(lo);
    const double krhs = ws * d.krhs(hi) + (1.0 - ws) * d.krhs(lo);

    const double dp = v.p(m) - v.p(n);
    const double gl = f.gl;
    const double fw = mobw * dp + gmobw * gl;  // driving term of each phase
    const double fs = mobs * dp + gmobs * gl;

    q.qm = tr * (krw * fw + krs * fs);
    q.qe_adv = tr * (krhw * fw + krhs * fs);
    q.qe_cond = tc * (v.t(m) - v.t(n));
    if (!derivs) {
        return;
    }

    // The face mobilities follow the mean state of the two cells: one stored
    // half-derivative serves either cell.
    double fw_p = (*a.dmobw_dp)(e) * dp, fw_h = (*a.dmobw_dh)(e) * dp;
    double fs_p = (*a.dmobs_dp)(e) * dp, fs_h = (*a.dmobs_dh)(e) * dp;
    if (z) {
        fw_p += d.dgmobw_dp_z(e) * gl;
        fw_h += d.dgmobw_dh_z(e) * gl;
        fs_p += d.dgmobs_dp_z(e) * gl;
        fs_h += d.dgmobs_dh_z(e) * gl;
    }
    const double m_p = krw * fw_p + krs * fs_p, m_h = krw * fw_h + krs * fs_h;
    const double e_p = krhw * fw_p + krhs * fs_p, e_h = krhw * fw_h + krhs * fs_h;
    // Pressure difference term: -1 for n, +1 for m.
    const double m_dp = krw * mobw + krs * mobs;
    const double e_dp = krhw * mobw + krhs * mobs;

    // Upstream shares of each cell in the face relative permeabilities.
    const double wwn = n == hi ? ww : 1.0 - ww, wsn = n == hi ? ws : 1.0 - ws;
    const double wwm = 1.0 - wwn, wsm = 1.0 - wsn;

    // m_p has the same sign for both cells and m_dp opposite signs; the enthalpy slopes have no
    // m_dp because dp does not contain enthalpy.
    q.dqm_dpn = tr * (wwn * d.dkrw_dp(n) * fw + wsn * d.dkrs_dp(n) * fs + m_p - m_dp);
    q.dqm_dhn = tr * (wwn * d.dkrw_dh(n) * fw + wsn * d.dkrs_dh(n) * fs + m_h);
    q.dqm_dpm = tr * (wwm * d.dkrw_dp(m) * fw + wsm * d.dkrs_dp(m) * fs + m_p + m_dp);
    q.dqm_dhm = tr * (wwm * d.dkrw_dh(m) * fw + wsm * d.dkrs_dh(m) * fs + m_h);

    // Conduction follows t(m) - t(n), and temperature varies with both unknowns, so its slopes are
    // subtracted for n and added for m.
    q.dqe_dpn = tr * (wwn * d.dkrhw_dp(n) * fw + wsn * d.dkrhs_dp(n) * fs + e_p - e_dp) - tc * d.dt_dp(n);
    q.dqe_dhn = tr * (wwn * d.dkrhw_dh(n) * fw + wsn * d.dkrhs_dh(n) * fs + e_h) - tc * d.dt_dh(n);
    q.dqe_dpm = tr * (wwm * d.dkrhw_dp(m) * fw + wsm * d.dkrhs_dp(m) * fs + e_p + e_dp) + tc * d.dt_dp(m);
    q.dqe_dhm = tr * (wwm * d.dkrhw_dh(m) * fw + wsm * d.dkrhs_dh(m) * fs + e_h) + tc * d.dt_dh(m);
}

}  // namespace vk
