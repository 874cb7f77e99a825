// The face kernel: which faces a cell has, the inflows of one face against
// hand values (whose cell the weight belongs to, the sign of gravity), a
// hydrostatic column at rest, the antisymmetry of every face term and a
// closed domain whose inflows sum to zero; and the one-cell sums built on it.
#include <gtest/gtest.h>

#include <cmath>

#include "equations/cell_face_flux.h"
#include "equations/face_kernel.h"
#include "equations/mass_inflow.h"
#include "model/helpers.h"
#include "tests/support/errflags.h"
#include "tests/support/flow_grid.h"

namespace vk::test {
namespace {

class FaceKernelTest : public ::testing::Test {
protected:
    void TearDown() override { reset_modules(); }
};

// The face of cell n to neighbour m.
CellFace face_to(int n, int m)
{
    int i, j, k;
    n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
    CellFace f[6];
    const int nf = cell_faces(i, j, k, f);
    for (int s = 0; s < nf; ++s) {
        if (f[s].m == m) {
            return f[s];
        }
    }
    ADD_FAILURE() << "no face from " << n << " to " << m;
    return {};
}

FaceFlux flux(int n, int m, bool derivs = true)
{
    FaceFlux q;
    face_flux(n, face_to(n, m), derivs, q);
    return q;
}

TEST_F(FaceKernelTest, FacesOfACellInTheirOrder)
{
    FlowGridSetup s;
    s.nx = s.ny = s.nz = 3;
    ASSERT_TRUE(make_flow_grid(s));
    mesh.dz(2) = 200.0;
    mesh.dz(3) = 300.0;
    compute_flow_geometry();  // dzc 150, 250
    CellFace f[6];
    const int n = cell_of(2, 2, 2);
    ASSERT_EQ(cell_faces(2, 2, 2, f), 6);
    const struct {
        FaceDir dir;
        int face, m, slot;
        double gl;
    } want[6] = {{FaceDir::x, xface_of(3, 2, 2), n + 1, 4, 0.0},    {FaceDir::x, xface_of(2, 2, 2), n - 1, 3, 0.0},
                 {FaceDir::y, yface_of(2, 3, 2), n + 9, 5, 0.0},    {FaceDir::y, yface_of(2, 2, 2), n - 9, 2, 0.0},
                 {FaceDir::z, zface_of(2, 2, 3), n + 3, 6, 250.0}, {FaceDir::z, zface_of(2, 2, 2), n - 3, 1, -150.0}};
    for (int s2 = 0; s2 < 6; ++s2) {
        SCOPED_TRACE(s2);
        EXPECT_EQ(f[s2].dir, want[s2].dir);
        EXPECT_EQ(f[s2].face, want[s2].face);
        EXPECT_EQ(f[s2].m, want[s2].m);
        EXPECT_EQ(f[s2].slot, want[s2].slot);
        EXPECT_EQ(f[s2].gl, want[s2].gl);
    }
    ASSERT_EQ(cell_faces(1, 1, 1, f), 3);
    EXPECT_EQ(f[0].slot, 4);
    EXPECT_EQ(f[1].slot, 5);
    EXPECT_EQ(f[2].slot, 6);
    EXPECT_EQ(f[2].gl, 150.0);
    ASSERT_EQ(cell_faces(3, 3, 3, f), 3);
    EXPECT_EQ(f[0].slot, 3);
    EXPECT_EQ(f[2].slot, 1);
    EXPECT_EQ(f[2].gl, -250.0);
}

// Hand values on a 2-cell row and a 2-cell column with every face array set:
// the water weight 1 takes the higher cell's krw, the steam weight 0 the
// lower cell's krs, from whichever side the face is seen.
TEST_F(FaceKernelTest, InflowsOfOneFaceByHand)
{
    for (const bool z : {false, true}) {
        SCOPED_TRACE(z ? "z-face" : "x-face");
        FlowGridSetup s;
        (z ? s.nz : s.nx) = 2;
        ASSERT_TRUE(make_flow_grid(s));
        ASSERT_TRUE(finish_flow_grid());
        Fdeq& f = fdeq;
        const int e = 2;
        (z ? f.trans_z : f.trans_x)(e) = 2.0;
        (z ? f.tcond_z : f.tcond_x)(e) = 3.0;
        (z ? f.wtw_z : f.wtw_x)(e) = 1.0;
        (z ? f.wts_z : f.wts_x)(e) = 0.0;
        (z ? f.mobw_z : f.mobw_x)(e) = 5.0;
        (z ? f.mobs_z : f.mobs_x)(e) = 7.0;
        f.gmobw_z(e) = 11.0;
        f.gmobs_z(e) = 13.0;
        parameters.krw(1) = 0.9;
        parameters.krw(2) = 0.3;
        parameters.krs(1) = 0.2;
        parameters.krs(2) = 0.6;
        f.krhw(1) = 17.0;
        f.krhw(2) = 19.0;
        f.krhs(1) = 23.0;
        f.krhs(2) = 29.0;
        variables.p(1) = 10.0;
        variables.p(2) = 14.0;
        variables.t(1) = 20.0;
        variables.t(2) = 25.0;
        const double gl = z ? 100.0 : 0.0;  // dzc(1), seen from the lower cell
        const double fw = 5.0 * 4.0 + 11.0 * gl, fs = 7.0 * 4.0 + 13.0 * gl;
        const FaceFlux lo = flux(1, 2, false), hi = flux(2, 1, false);
        EXPECT_DOUBLE_EQ(lo.qm, 2.0 * (0.3 * fw + 0.2 * fs));
        EXPECT_DOUBLE_EQ(lo.qe_adv, 2.0 * (19.0 * fw + 23.0 * fs));
        EXPECT_DOUBLE_EQ(lo.qe_cond, 3.0 * 5.0);
        // From above, the pressure difference and the gravity length both change sign.
        EXPECT_DOUBLE_EQ(hi.qm, -lo.qm);
        EXPECT_DOUBLE_EQ(hi.qe_adv, -lo.qe_adv);
        EXPECT_DOUBLE_EQ(hi.qe_cond, -15.0);
    }
}

// Water at rest: the pressure of the lower cell exceeds the upper one's by
// ρ·g·dzc with the face density, so no mass crosses the face.
TEST_F(FaceKernelTest, HydrostaticColumnHasNoVerticalFlow)
{
    FlowGridSetup s;
    s.nz = 3;
    s.dz = 250.0;
    ASSERT_TRUE(make_flow_grid(s));
    const double h = h_of_tp(1e7, 60.0);
    for (int k = 1; k <= 3; ++k) {
        set_state(k, 1e7, h);
    }
    ASSERT_TRUE(finish_flow_grid());
    for (int it = 0; it < 8; ++it) {  // face densities follow the pressures
        for (int k = 2; k >= 1; --k) {
            variables.p(k) = variables.p(k + 1) + fdeq.denw_z(k + 1) * s.grav * variables.dzc(k);
        }
        ASSERT_TRUE(update_flow_state());
    }
    for (int k = 1; k <= 2; ++k) {
        const double scale = fdeq.trans_z(k + 1) * fdeq.mobw_z(k + 1) * (variables.p(k) - variables.p(k + 1));
        EXPECT_NEAR(flux(k, k + 1).qm, 0.0, 1e-12 * scale);
        EXPECT_NEAR(flux(k + 1, k).qm, 0.0, 1e-12 * scale);
    }
}

// A liquid cell 100 m under a steam cell, upstream weights with a narrow
// threshold. Around the lower pressure at which the water's potentials are
// equal, the face carries water alone, at the liquid's enthalpy, while the
// water is lifted, and nothing while it is held: the steam, which the
// liquid cell lacks, never leaves it, and the mass crossing the face goes to
// 0 from both sides as the water's potential difference does.
TEST_F(FaceKernelTest, WaterUnderSteamCarriesOnlyWhatItsPotentialsDrive)
{
    FlowGridSetup s;
    s.nz = 2;
    s.dz = 1e4;
    s.upstream = true;
    s.upw_thresh = 1e-3;
    ASSERT_TRUE(make_flow_grid(s));
    const double ps = 1e7, hl = h_of_tp(1.8e7, 180.0);
    set_state(1, 1.8e7, hl);
    set_state(2, ps, h_of_tp(ps, 250.0));
    ASSERT_TRUE(finish_flow_grid());
    ASSERT_EQ(variables.ind(1), 1);
    ASSERT_EQ(variables.ind(2), 3);
    const double dz = variables.dzc(1);
    double p0 = 0;  // equal water potentials with the face density
    for (int it = 0; it < 8; ++it) {
        p0 = ps + fdeq.denw_z(2) * s.grav * dz;
        variables.p(1) = p0;
        ASSERT_TRUE(update_flow_state());
    }
    for (const double d : {-1e5, -1e3, -1.0, 1.0, 1e3, 1e5}) {
        SCOPED_TRACE(d);
        variables.p(1) = p0 + d;
        ASSERT_TRUE(update_flow_state());
        const double lift = variables.p(1) - ps - fdeq.denw_z(2) * s.grav * dz;  // water potential, below minus above
        ASSERT_EQ(lift > 0.0, d > 0.0);
        const FaceFlux q = flux(2, 1, false);  // into the steam cell
        if (d < 0.0) {
            EXPECT_EQ(q.qm, 0.0);
            EXPECT_EQ(q.qe_adv, 0.0);
        } else {
            EXPECT_GT(q.qm, 0.0);
            EXPECT_LE(q.qm, fdeq.trans_z(2) * fdeq.mobw_z(2) * lift * (1.0 + 1e-9));
            EXPECT_NEAR(q.qe_adv, hl * q.qm, 1e-12 * hl * q.qm);
        }
    }
}

// A 2x2x2 block of water, boiling water and steam with a conduction contrast,
// every pair of phases across some face.
void mixed_block(bool upstream)
{
    FlowGridSetup s;
    s.nx = s.ny = s.nz = 2;
    s.upstream = upstream;
    ASSERT_TRUE(make_flow_grid(s));
    set_state(cell_of(1, 1, 1), 1.2e7, h_of_tp(1.2e7, 250.0));
    set_state(cell_of(2, 1, 1), 1.0e7, h_of_tp(1.0e7, 80.0));
    set_state(cell_of(1, 2, 1), 5.0e6, h_two_phase(5.0e6, 0.7));
    set_state(cell_of(2, 2, 1), 5.1e6, h_two_phase(5.1e6, 0.5));
    set_state(cell_of(1, 1, 2), 1.1e7, h_of_tp(1.1e7, 150.0));
    set_state(cell_of(2, 1, 2), 4.9e6, h_two_phase(4.9e6, 0.6));
    set_state(cell_of(1, 2, 2), 4.0e6, h_of_tp(4.0e6, 300.0));
    set_state(cell_of(2, 2, 2), 4.2e6, h_of_tp(4.2e6, 320.0));
    parameters.thcond(cell_of(2, 2, 2)) = 5e5;
    ASSERT_TRUE(finish_flow_grid()) << testing::PrintToString(set_errflags());
}

TEST_F(FaceKernelTest, EveryFaceTermIsAntisymmetric)
{
    for (const bool upstream : {false, true}) {
        SCOPED_TRACE(upstream ? "upstream" : "midpoint");
        mixed_block(upstream);
        int phases = 0;
        for (int n = 1; n <= 8; ++n) {
            phases |= 1 << variables.ind(n);
        }
        EXPECT_EQ(phases, (1 << 1) | (1 << 2) | (1 << 3));
        for (int n = 1; n <= 8; ++n) {
            int i, j, k;
            n_to_ijk(n, i, j, k, 2, 2);
            CellFace f[6];
            const int nf = cell_faces(i, j, k, f);
            for (int s = 0; s < nf; ++s) {
                const int m = f[s].m;
                FaceFlux a, b;
                face_flux(n, f[s], true, a);
                face_flux(m, face_to(m, n), true, b);
                const double tol = 1e-14;
                EXPECT_NEAR(a.qm, -b.qm, tol * std::abs(a.qm));
                EXPECT_NEAR(a.qe_adv, -b.qe_adv, tol * std::abs(a.qe_adv));
                EXPECT_NEAR(a.qe_cond, -b.qe_cond, tol * std::abs(a.qe_cond));
                // n's derivatives of n's inflow are minus those of m's inflow.
                EXPECT_NEAR(a.dqm_dpn, -b.dqm_dpm, tol * std::abs(a.dqm_dpn));
                EXPECT_NEAR(a.dqm_dhn, -b.dqm_dhm, tol * std::abs(a.dqm_dhn) + 1e-300);
                EXPECT_NEAR(a.dqm_dpm, -b.dqm_dpn, tol * std::abs(a.dqm_dpm));
                EXPECT_NEAR(a.dqm_dhm, -b.dqm_dhn, tol * std::abs(a.dqm_dhm) + 1e-300);
                EXPECT_NEAR(a.dqe_dpn, -b.dqe_dpm, tol * std::abs(a.dqe_dpn));
                EXPECT_NEAR(a.dqe_dhn, -b.dqe_dhm, tol * std::abs(a.dqe_dhn));
                EXPECT_NEAR(a.dqe_dpm, -b.dqe_dpn, tol * std::abs(a.dqe_dpm));
                EXPECT_NEAR(a.dqe_dhm, -b.dqe_dhn, tol * std::abs(a.dqe_dhm));
            }
        }
    }
}

TEST_F(FaceKernelTest, ClosedDomainInflowsSumToZero)
{
    mixed_block(true);
    double qm = 0, qe = 0, qm_abs = 0, qe_abs = 0;
    for (int n = 1; n <= 8; ++n) {
        double mass, heat, adv, cond;
        int faces;
        int i, j, k;
        n_to_ijk(n, i, j, k, 2, 2);
        cell_face_flux(mass, heat, adv, cond, faces, i, j, k);
        EXPECT_EQ(faces, 3);
        qm += mass;
        qe += heat;
        qm_abs += std::abs(mass);
        qe_abs += std::abs(heat);
    }
    EXPECT_GT(qm_abs, 0.0);
    EXPECT_NEAR(qm, 0.0, 1e-14 * qm_abs);
    EXPECT_NEAR(qe, 0.0, 1e-14 * qe_abs);
}

// mass_inflow and cell_face_flux are the kernel's sums over the faces;
// mass_inflow_active and cell_face_flux leave out neighbours of code -1,
// even across a face that would carry flow.
TEST_F(FaceKernelTest, OneCellSumsAreTheKernelsSums)
{
    mixed_block(false);
    const int c = cell_of(1, 1, 2);
    const int out = cell_of(2, 1, 2);
    set_code(out, -1);  // its faces keep their transmissivity here
    const int faces[3] = {out, cell_of(1, 2, 2), cell_of(1, 1, 1)};
    double qm = 0, adv = 0, cond = 0;
    for (int m : faces) {
        const FaceFlux q = flux(c, m, false);
        EXPECT_NE(q.qm, 0.0);
        if (m != out) {
            qm += q.qm;
            adv += q.qe_adv;
            cond += q.qe_cond;
        }
    }
    const FaceFlux qo = flux(c, out, false);
    double q_all = 0, q_act = 0;
    mass_inflow(q_all, 1, 1, 2);
    mass_inflow_active(q_act, 1, 1, 2);
    EXPECT_DOUBLE_EQ(q_all, qm + qo.qm);
    EXPECT_DOUBLE_EQ(q_act, qm);

    double mass, heat, a, k;
    int nf;
    cell_face_flux(mass, heat, a, k, nf, 1, 1, 2);
    EXPECT_EQ(nf, 2);
    EXPECT_DOUBLE_EQ(mass, qm);
    EXPECT_DOUBLE_EQ(a, adv);
    EXPECT_DOUBLE_EQ(k, cond);
    EXPECT_DOUBLE_EQ(heat, adv + cond);

    // A hotter neighbour across conductance C adds C·ΔT.
    const CellFace up = face_to(cell_of(1, 1, 1), c);
    EXPECT_DOUBLE_EQ(flux(cell_of(1, 1, 1), c, false).qe_cond,
                     fdeq.tcond_z(up.face) * (variables.t(c) - variables.t(cell_of(1, 1, 1))));

    // All neighbours out: zeros and no face.
    set_code(cell_of(1, 2, 2), -1);
    set_code(cell_of(1, 1, 1), -1);
    cell_face_flux(mass, heat, a, k, nf, 1, 1, 2);
    EXPECT_EQ(nf, 0);
    EXPECT_EQ(mass, 0.0);
    EXPECT_EQ(heat, 0.0);
    mass_inflow_active(q_act, 1, 1, 2);
    EXPECT_EQ(q_act, 0.0);
}

}  // namespace
}  // namespace vk::test
