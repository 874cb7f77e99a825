// Cell properties and cell temperature on a row of cells with hand-set
// pressure, enthalpy and phase index, against the property tables and the
// formulas of the storage derivatives; the derivatives also against central
// differences of the stored mass and energy of storage_terms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "equations/storage_terms.h"
#include "model/run.h"
#include "model/controls.h"
#include "log_capture.h"
#include "properties/hrock_update.h"
#include "properties/node_temp.h"
#include "properties/phreg.h"
#include "properties/phsbndy.h"
#include "properties/prpty.h"
#include "properties/relperm.h"
#include "properties/supercrit_split.h"
#include "properties/tblookup.h"
#include "tests/support/capture.h"
#include "tests/support/small_grid.h"

namespace vk::test {
namespace {

struct Table {
    double rho = 0, rho_h = 0, rho_p = 0, t = 0, t_h = 0, t_p = 0, mu = 0, mu_h = 0, mu_p = 0;
};

Table table(double p, double h)
{
    Table r;
    bool ierr = true;
    tblookup(p, h, r.rho, r.rho_h, r.rho_p, r.t, r.t_h, r.t_p, r.mu, r.mu_h, r.mu_p, ierr);
    EXPECT_FALSE(ierr) << p << " " << h;
    return r;
}

struct Sat {
    double hw, hs, dhw, dhs, rw, drw, vw, dvw, rs, drs, vs, dvs, t, dt, d2t;
};

Sat sat(double p)
{
    Sat s;
    phsbndy3(p, s.hw, s.hs, s.dhw, s.dhs, s.rw, s.drw, s.vw, s.dvw, s.rs, s.drs, s.vs, s.dvs, s.t, s.dt, s.d2t);
    return s;
}

// The enthalpy of a two-phase cell of water saturation sw at pressure p.
double h_for_sw(double p, double sw)
{
    const Sat s = sat(p);
    return (sw * s.rw * s.hw + (1 - sw) * s.rs * s.hs) / (sw * s.rw + (1 - sw) * s.rs);
}

void near(double got, double want, const char* what)
{
    EXPECT_NEAR(got, want, 1e-12 * std::abs(want) + 1e-300) << what;
}

class PrptyTest : public LogTest {
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        make_small_grid(9, 1, 1);
        for (int i = 1; i <= 9; ++i) {
            mesh.dx(i) = 1.0;
        }
        mesh.dy(1) = mesh.dz(1) = 1.0;
        ctl.irelp = 1;
        ctl.swr = 0.3;
        ctl.ssr = 0.05;
        ctl.patm = 1.01325e6;
        ctl.pbub = 9e5;
        ctl.grav = 980.665;
        for (int n = 1; n <= mesh.nxyz; ++n) {
            ic.p_init(n) = 1e6;
            ic.phi_init(n) = 0.2;
            parameters.beta(n) = 1e-10;
            parameters.rhorock(n) = 2.65;
            parameters.cprock(n) = 1e7;
            parameters.dcprock_dt(n) = 0.0;
            variables.hrock(n) = 5e9;
        }
    }
    void TearDown() override
    {
        ctl.irelp = 0;
        ctl.swr = ctl.ssr = ctl.patm = ctl.pbub = ctl.grav = 0.0;
        reset_modules();
        LogTest::TearDown();
    }
    static void set(int n, int ind, double p, double h)
    {
        variables.ind(n) = ind;
        variables.p(n) = p;
        variables.h(n) = h;
    }
    // One state of every branch, in cell order.
    void every_branch()
    {
        set(1, 1, 1e7, 4e9);          // liquid
        set(2, 2, 1e7, h_for_sw(1e7, 0.6));  // two-phase
        set(3, 3, 1e6, 2.9e10);       // steam
        set(4, 4, 3e8, 2.5e10);       // supercritical
        set(5, 1, 2.5e8, 1e10);       // phase index 1 above the critical pressure
        set(6, 1, 2.2e8, 1.2e10);     // liquid at the split pressure exactly
        set(7, 1, 2.201e8, 1.2e10);   // liquid just above it
        set(8, 3, 2.201e8, 3.0e10);   // steam just above it
        set(9, 2, 2e6, h_for_sw(2e6, 0.5));  // two-phase at a lower pressure
    }
};

TEST_F(PrptyTest, SinglePhaseBranchesAgainstTheTables)
{
    every_branch();
    prpty(0);
    EXPECT_TRUE(flags().empty());
    const Variables& v = variables;
    const Fdeq& f = fdeq;
    const Parameters& r = parameters;

    // Liquid: water from the table, no steam, krw 1.
    {
        const Table w = table(1e7, 4e9);
        near(r.phi(1), ((1e7 - 1e6) * 1e-10 + 1.0) * 0.2, "phi");
        near(v.denw(1), w.rho, "denw");
        near(v.visw(1), w.mu, "visw");
        near(v.t(1), w.t, "t");
        near(f.dt_dp(1), w.t_p, "dt_dp");
        near(f.dt_dh(1), w.t_h, "dt_dh");
        EXPECT_EQ(v.dens(1), 0.0);
        EXPECT_EQ(v.viss(1), 1e20);
        EXPECT_EQ(v.satw(1), 1.0);
        EXPECT_EQ(r.krw(1), 1.0);
        EXPECT_EQ(r.krs(1), 0.0);
        near(f.krhw(1), 4e9, "krhw");
        EXPECT_EQ(f.dkrhw_dh(1), 1.0);
        EXPECT_EQ(f.krhs(1), 0.0);
        const double phi = r.phi(1);
        near(f.dmstor_dp(1), w.rho_p * phi + w.rho * 0.2 * 1e-10, "dmstor_dp");
        near(f.dmstor_dh(1), w.rho_h * phi, "dmstor_dh");
        near(f.destor_dp(1), 4e9 * f.dmstor_dp(1) + (1e7 * (1 - phi) * w.t_p - 0.2 * 1e-10 * 5e9) * 2.65, "destor_dp");
        near(f.destor_dh(1), (w.rho + 4e9 * w.rho_h) * phi + 1e7 * w.t_h * 2.65 * (1 - phi), "destor_dh");
    }
    // Steam: steam from the table, no water, krs 1.
    {
        const Table s = table(1e6, 2.9e10);
        near(v.dens(3), s.rho, "dens");
        near(v.viss(3), s.mu, "viss");
        near(v.t(3), s.t, "t");
        EXPECT_EQ(v.denw(3), 0.0);
        EXPECT_EQ(v.visw(3), 1e20);
        EXPECT_EQ(v.satw(3), 0.0);
        EXPECT_EQ(r.krw(3), 0.0);
        EXPECT_EQ(r.krs(3), 1.0);
        near(f.krhs(3), 2.9e10, "krhs");
        EXPECT_EQ(f.dkrhs_dh(3), 1.0);
        near(f.dmstor_dh(3), s.rho_h * r.phi(3), "dmstor_dh");
    }
    // Supercritical, and phase index 1 above the critical pressure: one fluid in both phases.
    for (int n : {4, 5}) {
        SCOPED_TRACE(n);
        const Table s = table(v.p(n), v.h(n));
        near(v.dens(n), s.rho, "dens");
        EXPECT_EQ(v.denw(n), v.dens(n));
        EXPECT_EQ(v.visw(n), v.viss(n));
        EXPECT_EQ(v.satw(n), 0.5);
        double krw = -1, a, b, krs, c, d;
        supercrit_split(v.p(n), v.h(n), krw, a, b, krs, c, d);
        near(r.krw(n), krw, "krw");
        near(f.dkrw_dh(n), b, "dkrw_dh");
        near(f.dkrhs_dh(n), d * v.h(n) + krs, "dkrhs_dh");
    }
    // At the split pressure exactly: fixed relative permeabilities, no steam.
    EXPECT_EQ(r.krw(6), 1.0);
    EXPECT_EQ(v.dens(6), 0.0);
    EXPECT_EQ(v.viss(6), 1e20);
    // Just above it the supercritical split serves water and steam cells.
    EXPECT_EQ(v.dens(7), v.denw(7));
    EXPECT_EQ(v.viss(7), v.visw(7));
    EXPECT_LT(r.krw(7), 1.0);
    EXPECT_GT(r.krw(7), 0.5);
    EXPECT_EQ(v.denw(8), v.dens(8));
    EXPECT_LT(r.krw(8), 0.5);
    EXPECT_EQ(v.satw(8), 0.0);
}

TEST_F(PrptyTest, TwoPhaseBranchAgainstTheSaturationLine)
{
    every_branch();
    prpty(0);
    const Variables& v = variables;
    const Fdeq& f = fdeq;
    const Parameters& r = parameters;
    for (int n : {2, 9}) {
        SCOPED_TRACE(n);
        const double h = v.h(n);
        const Sat s = sat(v.p(n));
        near(v.denw(n), s.rw, "denw");
        near(v.dens(n), s.rs, "dens");
        near(v.visw(n), s.vw, "visw");
        near(v.viss(n), s.vs, "viss");
        near(v.t(n), s.t, "t");
        near(f.dt_dp(n), s.dt, "dt_dp");
        EXPECT_EQ(f.dt_dh(n), 0.0);
        // Sw = rho_s (Hs - H) / (rho_w (H - Hw) + rho_s (Hs - H)).
        const double sw = s.rs * (s.hs - h) / (s.rw * (h - s.hw) + s.rs * (s.hs - h));
        near(v.satw(n), sw, "satw");
        ASSERT_GT(sw, 0.35);
        ASSERT_LT(sw, 0.95);
        near(f.krhw(n), r.krw(n) * s.hw, "krhw");
        near(f.krhs(n), r.krs(n) * s.hs, "krhs");
        near(f.dkrhw_dp(n), f.dkrw_dp(n) * s.hw + r.krw(n) * s.dhw, "dkrhw_dp");
        near(f.dkrhs_dh(n), f.dkrs_dh(n) * s.hs, "dkrhs_dh");
        near(f.destor_dh(n), (s.hw * s.rw - s.hs * s.rs) * r.phi(n) * f.dmstor_dh(n) / (r.phi(n) * (s.rw - s.rs)),
             "destor_dh");
    }
}

// The derivatives against central differences of the mass and energy of one
// cell of unit volume, with a constant specific heat and the rock enthalpy
// that goes with it.
TEST_F(PrptyTest, StorageDerivativesAreTheDerivativesOfTheStorageTerms)
{
    every_branch();
    // An air-water cell in place of cell 6; it makes the residual steam
    // saturation 0 for the rest of the run, as it would be here.
    set(6, 5, 7e5, 4e8);
    ctl.unconfined = true;
    auto state = [&]() {
        prpty(0);
        hrock_update();
        prpty(0);
        storage_terms();
    };
    state();
    const std::vector<double> mp(fdeq.dmstor_dp.span().begin(), fdeq.dmstor_dp.span().end());
    const std::vector<double> mh(fdeq.dmstor_dh.span().begin(), fdeq.dmstor_dh.span().end());
    const std::vector<double> ep(fdeq.destor_dp.span().begin(), fdeq.destor_dp.span().end());
    const std::vector<double> eh(fdeq.destor_dh.span().begin(), fdeq.destor_dh.span().end());
    for (int n : {1, 2, 3, 4, 6, 9}) {
        SCOPED_TRACE(n);
        for (int which = 0; which < 2; ++which) {
            Array1<double>& x = which == 0 ? variables.p : variables.h;
            const double x0 = x(n);
            const double dx = x0 * 1e-6;
            x(n) = x0 + dx;
            state();
            const double m1 = variables.mass(n), e1 = variables.energy(n);
            x(n) = x0 - dx;
            state();
            const double m0 = variables.mass(n), e0 = variables.energy(n);
            x(n) = x0;
            const double dm = (m1 - m0) / (2 * dx), de = (e1 - e0) / (2 * dx);
            const double want_m = which == 0 ? mp[n - 1] : mh[n - 1];
            const double want_e = which == 0 ? ep[n - 1] : eh[n - 1];
            EXPECT_NEAR(dm, want_m, 2e-4 * std::abs(want_m) + 1e-30) << (which == 0 ? "P" : "H");
            EXPECT_NEAR(de, want_e, 2e-4 * std::abs(want_e) + 1e-30) << (which == 0 ? "P" : "H");
        }
    }
    ctl.unconfined = false;
}

TEST_F(PrptyTest, AirWaterCellAndTheResidualSteamSaturationItClears)
{
    set(1, 5, 7e5, 4e8);
    const double h2 = h_for_sw(1e7, 0.6);
    set(2, 2, 1e7, h2);
    for (int n = 3; n <= 9; ++n) {
        set(n, 1, 1e7, 4e9);
    }
    ic.p_init(1) = 0.0;  // the porosity of an air-water cell is not recomputed
    parameters.phi(1) = 0.33;
    prpty(0);
    const Variables& v = variables;
    EXPECT_EQ(parameters.phi(1), 0.33);
    EXPECT_EQ(ctl.ssr, 0.0);
    const Table w = table(7e5, 4e8);
    near(v.denw(1), w.rho, "denw");
    EXPECT_EQ(v.dens(1), 0.0);
    EXPECT_EQ(v.viss(1), 1e20);
    // Corey suction: Sw = swr + (pcb / pc)^2 (1 - swr).
    const double pc = 1.01325e6 - 7e5, pcb = 1.01325e6 - 9e5;
    const double sw = 0.3 + (pcb / pc) * (pcb / pc) * 0.7;
    near(v.satw(1), sw, "satw");
    const double dsw = 2 * 0.7 * pcb * pcb / (pc * pc * pc);
    double krw, dkrw_dp, dkrw_dh, krs, dkrs_dp, dkrs_dh;
    relperm(1, 7e5, sw, dsw, 0.0, krw, dkrw_dp, dkrw_dh, krs, dkrs_dp, dkrs_dh);
    near(parameters.krw(1), krw, "krw");
    EXPECT_EQ(parameters.krs(1), 0.0);
    near(fdeq.dkrs_dp(1), dkrs_dp, "dkrs_dp keeps the value of relperm");
    near(fdeq.krhw(1), krw * 4e8, "krhw");
    EXPECT_EQ(fdeq.krhs(1), 0.0);
    near(fdeq.dmstor_dp(1), (dsw * w.rho + w.rho_p * sw) * 0.33, "dmstor_dp");
    // The two-phase cell after it uses a residual steam saturation of 0.
    const Sat s = sat(1e7);
    const double sw2 = v.satw(2);
    ASSERT_GT(sw2, 0.3);
    const double b = s.rw * (h2 - s.hw) + s.rs * (s.hs - h2);
    const double a = s.rs * (s.hs - h2);
    const double dsw_dh = -s.rs / b - a * (s.rw - s.rs) / (b * b);
    relperm(1, 1e7, sw2, 0.0, dsw_dh, krw, dkrw_dp, dkrw_dh, krs, dkrs_dp, dkrs_dh);
    near(parameters.krw(2), krw, "krw with ssr 0");
    near(fdeq.dkrw_dh(2), dkrw_dh, "dkrw_dh with ssr 0");
}

TEST_F(PrptyTest, TwoPhaseCellBelowTheSaturatedWaterEnthalpy)
{
    const Sat s = sat(1e7);
    set(1, 2, 1e7, s.hw - 5e4);  // by hand: the phase index gives water here
    for (int n = 2; n <= 9; ++n) {
        set(n, 1, 1e7, 4e9);
    }
    prpty(0);
    EXPECT_EQ(variables.satw(1), 1.0);
    EXPECT_EQ(parameters.krw(1), 1.0);
    EXPECT_EQ(fdeq.dkrhw_dh(1), 1.0);
    // The derivatives come from the unlimited quotient.
    const double h = s.hw - 5e4;
    const double a = s.rs * (s.hs - h), b = s.rw * (h - s.hw) + a;
    const double dsw_dh = -s.rs / b - a * (s.rw - s.rs) / (b * b);
    near(fdeq.dmstor_dh(1), dsw_dh * parameters.phi(1) * (s.rw - s.rs), "dmstor_dh");
}

// A cell whose previous iterate was two-phase and whose enthalpy now lies
// just below the saturated-water enthalpy: as the phase index places it, its
// stored mass and energy follow its enthalpy at the slopes the Newton rows
// take. Kept two-phase, its saturation would be clipped to 1 and its storage
// would not move at all, whatever those slopes said.
TEST_F(PrptyTest, StorageJustBelowTheLineFollowsTheEnthalpy)
{
    const Sat s = sat(1e7);
    for (int n = 1; n <= 9; ++n) {
        set(n, 1, 1e7, 4e9);
    }
    run.itnr = 4;
    variables.ind_nr(1) = 2;
    auto state = [&](double h) {
        variables.h(1) = h;
        phreg(variables.p, variables.h);
        node_temp(variables.p, variables.h, variables.t);
        hrock_update();
        prpty(0);
        storage_terms();
    };
    const double h = s.hw - 5e4, dh = 1e4;
    state(h);
    const double mh = fdeq.dmstor_dh(1), eh = fdeq.destor_dh(1);
    state(h + dh);
    const double m1 = variables.mass(1), e1 = variables.energy(1);
    state(h - dh);
    const double m0 = variables.mass(1), e0 = variables.energy(1);
    run.itnr = 0;
    EXPECT_EQ(variables.ind(1), 1);
    ASSERT_NE(m1, m0);
    EXPECT_NEAR((m1 - m0) / (2 * dh), mh, 1e-6 * std::abs(mh));
    EXPECT_NEAR((e1 - e0) / (2 * dh), eh, 1e-6 * std::abs(eh));
}

TEST_F(PrptyTest, ModesTreatInactiveAndUnnumberedCellsDifferently)
{
    every_branch();
    mesh.nodeseq(3, 1) = 0;   // inactive
    mesh.nodeseq(4, 1) = -1;  // constant value, unnumbered
    for (int n : {3, 4}) {
        variables.denw(n) = 7.0;
        variables.dens(n) = 7.0;
        variables.visw(n) = 7.0;
        variables.viss(n) = 7.0;
        variables.satw(n) = 7.0;
        parameters.krw(n) = parameters.krs(n) = 7.0;
        parameters.phi(n) = 7.0;
    }
    prpty(1);
    for (int n : {3, 4}) {
        EXPECT_EQ(variables.denw(n), 7.0);
        EXPECT_EQ(variables.satw(n), 7.0);
        EXPECT_EQ(parameters.phi(n), 7.0);
    }
    prpty(0);
    EXPECT_EQ(variables.denw(3), 0.0);
    EXPECT_EQ(variables.dens(3), 0.0);
    EXPECT_EQ(variables.visw(3), 1e20);
    EXPECT_EQ(variables.viss(3), 1e20);
    EXPECT_EQ(variables.satw(3), 1.0);
    EXPECT_EQ(parameters.krw(3), 0.0);
    EXPECT_EQ(parameters.krs(3), 0.0);
    EXPECT_EQ(parameters.phi(3), 7.0);
    EXPECT_EQ(variables.denw(4), variables.dens(4));  // supercritical, treated
    EXPECT_EQ(variables.satw(4), 0.5);
}

TEST_F(PrptyTest, PorosityOutOfRangeIsStoredReportedAndFlagged)
{
    every_branch();
    parameters.beta(2) = 1e-6;  // ((1e7 - 1e6) 1e-6 + 1) 0.2 = 2.0
    parameters.beta(5) = 0.0;   // no compressibility: phi_init whatever the pressure
    const std::string term = terminal_output([] { prpty(0); });
    EXPECT_DOUBLE_EQ(parameters.phi(2), 2.0);
    EXPECT_EQ(parameters.phi(5), 0.2);
    EXPECT_EQ(flags(), std::vector<int>{101});
    const std::string msg = "\n ***  Porosity, PHI, out of range at I, J, K    2  1  1\n"
                            "            IC=   2   PHI(IC)=  2.00000    \n";
    EXPECT_EQ(term, msg);
    const auto log = log_lines();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "");
    EXPECT_EQ(log[2], "            IC=   2   PHI(IC)=  2.00000    ");
}

// The cell properties take the lookups of the cell temperature where the
// state is still the one looked up: the same numbers as lookups of their own;
// a cell changed in between is looked up anew, and a pressure below the
// tables is counted by both, as by lookups of their own.
TEST_F(PrptyTest, PropertiesTakeTheTemperaturesLookupsOnlyAtTheirStates)
{
    const Array1<double>* arrays[] = {&variables.denw,  &variables.dens,  &variables.visw,  &variables.viss,
                                      &variables.t,     &fdeq.dt_dh,      &fdeq.dt_dp,      &fdeq.dmstor_dp,
                                      &fdeq.dmstor_dh,  &fdeq.destor_dp,  &fdeq.destor_dh,  &parameters.krw};
    auto snapshot = [&] {
        std::vector<double> v;
        for (const auto* a : arrays) {
            for (int n = 1; n <= mesh.nxyz; ++n) {
                v.push_back((*a)(n));
            }
        }
        return v;
    };
    every_branch();
    prpty(1);  // nothing kept: lookups of its own
    const std::vector<double> own = snapshot();
    node_temp(variables.p, variables.h, variables.t);
    prpty(1);
    EXPECT_EQ(snapshot(), own);

    node_temp(variables.p, variables.h, variables.t);
    variables.h(1) = 4.1e9;
    prpty(1);
    EXPECT_EQ(variables.denw(1), table(1e7, 4.1e9).rho);
    EXPECT_EQ(variables.t(1), table(1e7, 4.1e9).t);

    ctl.unconfined = true;
    set(1, 5, 4e5, 4e8);
    const int before = run.nreason(20);
    node_temp(variables.p, variables.h, variables.t);
    prpty(1);
    EXPECT_EQ(run.nreason(20), before + 2);
    EXPECT_EQ(variables.denw(1), table(5e5, 4e8).rho);
    ctl.unconfined = false;
    ctl.ssr = 0.05;
}

TEST_F(PrptyTest, CellTemperatureAndItsLookupErrors)
{
    every_branch();
    set(3, 3, 2e10, 2.9e10);  // above the tables
    variables.t(3) = -5.0;
    const std::string term = terminal_output([] { node_temp(variables.p, variables.h, variables.t); });
    near(variables.t(1), table(1e7, 4e9).t, "liquid");
    near(variables.t(2), sat(1e7).t, "two-phase");
    near(variables.t(4), table(3e8, 2.5e10).t, "supercritical");
    EXPECT_EQ(variables.t(3), -5.0);
    EXPECT_NE(term.find("***** ERROR: Pressure-Enthalpy out of table range for cell no.      3 *****\n"),
              std::string::npos);
    const auto log = log_lines();
    bool found = false;
    for (const auto& l : log) {
        found = found || l == "***** ERROR: Pressure-Enthalpy out of table range error for cell no.      3 *****";
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(flags(), std::vector<int>{123});

    clear_errflags();
    const std::string term2 = terminal_output([] { prpty(1); });
    EXPECT_NE(term2.find("***** Pressure-Enthalpy table error for cell no.      3 *****\n"), std::string::npos);
    EXPECT_TRUE(run.errflag(123));
}

}  // namespace
}  // namespace vk::test
