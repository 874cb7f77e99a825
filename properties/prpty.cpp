/*
 * Computes the fluid properties of the cells and the derivatives by pressure and enthalpy that the
 * flow equations need. The main loop updates the porosity, then hands the cell to one routine
 * chosen by phase index and pressure. That routine sets densities, viscosities and saturation
 * first, then relative permeabilities, then their products with enthalpy, and last the storage
 * derivatives, each step reading what the earlier ones left in the shared arrays. The phase index
 * and the rock enthalpy must be current beforehand.
 */
#include "properties/prpty.h"

#include "model/messages.h"
#include "model/run.h"
#include "model/controls.h"
#include "model/fdeq.h"
#include "model/helpers.h"
#include "model/ic.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/variables.h"
#include "properties/cell_tblookup.h"
#include "properties/critical.h"
#include "properties/kelvin.h"
#include "properties/phsbndy.h"
#include "properties/relperm.h"
#include "properties/supercrit_split.h"

namespace vk {

namespace {

constexpr char kPorosity[] =
    "(/' ***  Porosity, PHI, out of range at I, J, K  ',3I3/10X,'  IC=',I4,'   PHI(IC)=',G13.6)";
constexpr char kTableError[] = "('***** Pressure-Enthalpy table error for cell no. ',I6,' *****')";

constexpr double kAbsentVis = 1e20;  // viscosity of an absent phase (poise)

// Density derivatives of the phase that a single-phase lookup gave.
struct Lookup {
    double drho_dh = 0, drho_dp = 0;
    bool ierr = false;
};

// The caller's choice of rho and vis decides which phase receives the result. The call also passes
// the cell's temperature and its two derivatives for writing, and storage_single reads those
// derivatives, so the lookup has to come first.
Lookup lookup(int n, Array1<double>& rho, Array1<double>& vis)
{
    Lookup r;
    // The cell temperature has just looked most cells up at this state.
    cell_tblookup(n, false, variables.p(n), variables.h(n), rho(n), r.drho_dh, r.drho_dp, variables.t(n),
                  fdeq.dt_dh(n), fdeq.dt_dp(n), vis(n), r.ierr);
    return r;
}

void split(int n)
{
    supercrit_split(variables.p(n), variables.h(n), parameters.krw(n), fdeq.dkrw_dp(n), fdeq.dkrw_dh(n),
                    parameters.krs(n), fdeq.dkrs_dp(n), fdeq.dkrs_dh(n));
}

// With krw = 1 the steam side gets 0, and with krw = 0 it gets 1. The derivatives are cleared
// because values from an earlier phase state of the cell would otherwise remain.
void fixed_kr(int n, double krw)
{
    parameters.krw(n) = krw;
    parameters.krs(n) = 1.0 - krw;
    fdeq.dkrw_dp(n) = fdeq.dkrw_dh(n) = fdeq.dkrs_dp(n) = fdeq.dkrs_dh(n) = 0.0;
}

// Relative permeabilities times enthalpy where both phases carry the cell enthalpy.
void krh_single(int n)
{
    // Product rule with h as an unknown of its own, hence the extra kr term in the enthalpy
    // derivatives. It reads the relative permeabilities, so split or fixed_kr must run before it.
    const double h = variables.h(n);
    fdeq.krhw(n) = parameters.krw(n) * h;
    fdeq.dkrhw_dp(n) = fdeq.dkrw_dp(n) * h;
    fdeq.dkrhw_dh(n) = fdeq.dkrw_dh(n) * h + parameters.krw(n);
    fdeq.krhs(n) = parameters.krs(n) * h;
    fdeq.dkrhs_dp(n) = fdeq.dkrs_dp(n) * h;
    fdeq.dkrhs_dh(n) = fdeq.dkrs_dh(n) * h + parameters.krs(n);
}

// Storage derivatives of a cell filled by one phase of density rho.
void storage_single(int n, double rho, const Lookup& d)
{
    const double phi = parameters.phi(n);
    // Derivative of the porosity by pressure, from the linear law in prpty; a phi_init of 0.1 and
    // a beta of 1e-10 give 1e-11.
    const double phi0b = ic.phi_init(n) * parameters.beta(n);
    const double h = variables.h(n);
    const double rr = parameters.rhorock(n);
    fdeq.dmstor_dp(n) = d.drho_dp * phi + rho * phi0b;
    fdeq.dmstor_dh(n) = d.drho_dh * phi;
    // Derivative of h * rho * phi + (1 - phi) * rhorock * hrock. The hrock term is negative
    // because pore space that grows with pressure takes the place of rock.
    fdeq.destor_dp(n) =
        h * fdeq.dmstor_dp(n) + (parameters.cprock(n) * (1.0 - phi) * fdeq.dt_dp(n) - phi0b * variables.hrock(n)) * rr;
    // The rock enthalpy is the integral of cprock over temperature, so its
    // slope is cprock alone, as in destor_dp.
    fdeq.destor_dh(n) = (rho + h * d.drho_dh) * phi + parameters.cprock(n) * fdeq.dt_dh(n) * rr * (1.0 - phi);
}

void liquid(int n)
{
    const double p = variables.p(n);
    const Lookup d = lookup(n, variables.denw, variables.visw);
    // Above psplit the one fluid is entered as both phases, with equal density and viscosity, and
    // split shares the permeability between them. At or below it steam is absent: density 0 and a
    // viscosity so large that a quotient by it is almost 0.
    if (p > psplit) {
        variables.dens(n) = variables.denw(n);
        variables.viss(n) = variables.visw(n);
    } else {
        variables.dens(n) = 0.0;
        variables.viss(n) = kAbsentVis;
    }
    variables.satw(n) = 1.0;
    if (p > psplit) {
        split(n);
    } else {
        fixed_kr(n, 1.0);
    }
    krh_single(n);
    storage_single(n, variables.denw(n), d);
    // Reported only after the cell has been filled, so a failed lookup does not cut the work
    // short.
    if (d.ierr) {
        msg_both(kTableError, {n});
    }
}

// Mirror of liquid: the lookup fills the steam arrays, and water is the copy or the absent phase.
void steam(int n)
{
    const double p = variables.p(n);
    const Lookup d = lookup(n, variables.dens, variables.viss);
    if (p > psplit) {
        variables.denw(n) = variables.dens(n);
        variables.visw(n) = variables.viss(n);
    } else {
        variables.denw(n) = 0.0;
        variables.visw(n) = kAbsentVis;
    }
    variables.satw(n) = 0.0;
    if (p > psplit) {
        split(n);
    } else {
        fixed_kr(n, 0.0);
    }
    krh_single(n);
    storage_single(n, variables.dens(n), d);
    if (d.ierr) {
        msg_both(kTableError, {n});
    }
}

void supercritical(int n)
{
    const Lookup d = lookup(n, variables.dens, variables.viss);
    variables.denw(n) = variables.dens(n);
    variables.visw(n) = variables.viss(n);
    // A nominal value. Both phases have the same density here, so a density weighted by saturation
    // comes out the same whatever the share.
    variables.satw(n) = 0.5;
    split(n);
    krh_single(n);
    storage_single(n, variables.dens(n), d);
    if (d.ierr) {
        msg_both(kTableError, {n});
    }
}

void two_phase(int n)
{
    const double p = variables.p(n);
    const double h = variables.h(n);
    double hw, hs, dhw, dhs, drw, dvw, drs, dvs, d2t;
    phsbndy3(p, hw, hs, dhw, dhs, variables.denw(n), drw, variables.visw(n), dvw, variables.dens(n), drs,
             variables.viss(n), dvs, variables.t(n), fdeq.dt_dp(n), d2t);
    // On the saturation line the temperature depends on pressure alone.
    fdeq.dt_dh(n) = 0.0;
    const double rw = variables.denw(n);
    const double rs = variables.dens(n);

    // Saturation from the enthalpy; the derivatives of the unlimited quotient.
    const double a = rs * (hs - h);
    // Solves the mixture enthalpy, weighted by phase mass, for the water saturation. It gives 1 at
    // h = hw and 0 at h = hs. With hw = 1e10, hs = 2.8e10, h = 1.9e10, rw = 0.8 and rs = 0.01, a
    // is 9e7, b is 7.29e9 and sw is 0.0123: half way in enthalpy is still almost all steam by
    // volume.
    const double b = rw * (h - hw) + a;
    double sw = a / b;
    sw = sw < 0.0 ? 0.0 : (sw > 1.0 ? 1.0 : sw);
    const double dsw_dp = (dhs * rs + (hs - h) * drs) / b -
                          (drw * (h - hw) + dhs * rs + (hs - h) * drs - dhw * rw) * a / (b * b);
    const double dsw_dh = -rs / b - a * (rw - rs) / (b * b);
    variables.satw(n) = sw;

    relperm(ctl.irelp, p, sw, dsw_dp, dsw_dh, parameters.krw(n), fdeq.dkrw_dp(n), fdeq.dkrw_dh(n), parameters.krs(n),
            fdeq.dkrs_dp(n), fdeq.dkrs_dh(n));

    const double krw = parameters.krw(n);
    const double krs = parameters.krs(n);
    fdeq.krhw(n) = krw * hw;
    fdeq.dkrhw_dp(n) = fdeq.dkrw_dp(n) * hw + krw * dhw;
    // At full water saturation the slope is that of the liquid branch, where krw = 1 gives d(krw *
    // h)/dh = 1. The exact comparison works because the limiting above assigns exactly 1.0. The
    // steam product below does the same at sw = 0.
    fdeq.dkrhw_dh(n) = sw == 1.0 ? 1.0 : fdeq.dkrw_dh(n) * hw;
    fdeq.krhs(n) = krs * hs;
    fdeq.dkrhs_dp(n) = fdeq.dkrs_dp(n) * hs + krs * dhs;
    fdeq.dkrhs_dh(n) = sw == 0.0 ? 1.0 : fdeq.dkrs_dh(n) * hs;

    const double phi = parameters.phi(n);
    const double phi0b = ic.phi_init(n) * parameters.beta(n);
    const double rrcp = parameters.rhorock(n) * parameters.cprock(n);
    const double tk = variables.t(n) + kelvin_0c;
    fdeq.dmstor_dp(n) = (dsw_dp * (rw - rs) + drs * (1.0 - sw) + drw * sw) * phi + ((1.0 - sw) * rs + sw * rw) * phi0b;
    fdeq.dmstor_dh(n) = dsw_dh * phi * (rw - rs);
    fdeq.destor_dp(n) = phi * ((drs * (1.0 - sw) - rs * dsw_dp) * hs + (dsw_dp * rw + drw * sw) * hw +
                               dhs * (1.0 - sw) * rs + dhw * sw * rw) +
                        (hs * (1.0 - sw) * rs + sw * hw * rw - tk * rrcp) * phi0b + (1.0 - phi) * fdeq.dt_dp(n) * rrcp;
    // No rock term, since dt_dh is 0 here.
    fdeq.destor_dh(n) = (hw * rw - hs * rs) * dsw_dh * phi;
}

void air_water(int n)
{
    const double p = variables.p(n);
    const double h = variables.h(n);
    const Lookup d = lookup(n, variables.denw, variables.visw);
    variables.dens(n) = 0.0;
    variables.viss(n) = kAbsentVis;
    // Full saturation with zero slopes is the fallback, so these must be set before the call.
    double sw = 1.0, dsw_dp = 0.0, dsw_dh = 0.0;  // what the saturation functions leave unset
    unsat_sat(ctl.irelp, p, h, sw, dsw_dp, dsw_dh);
    variables.satw(n) = sw;
    ctl.ssr = 0.0;
    relperm(ctl.irelp, p, sw, dsw_dp, dsw_dh, parameters.krw(n), fdeq.dkrw_dp(n), fdeq.dkrw_dh(n), parameters.krs(n),
            fdeq.dkrs_dp(n), fdeq.dkrs_dh(n));
    // Overrides what relperm gave for steam, in line with the zero steam enthalpy products below.
    parameters.krs(n) = 0.0;

    const double krw = parameters.krw(n);
    fdeq.krhw(n) = krw * h;
    fdeq.dkrhw_dp(n) = fdeq.dkrw_dp(n) * h;
    fdeq.dkrhw_dh(n) = fdeq.dkrw_dh(n) * h + krw;
    fdeq.krhs(n) = fdeq.dkrhs_dp(n) = fdeq.dkrhs_dh(n) = 0.0;

    const double phi = parameters.phi(n);
    const double rw = variables.denw(n);
    const double rrcp = parameters.rhorock(n) * parameters.cprock(n);
    const double mh = dsw_dh * rw + d.drho_dh * sw;
    // No porosity derivative appears here, unlike in the other phases, because prpty leaves the
    // porosity of these cells unchanged.
    fdeq.dmstor_dp(n) = (dsw_dp * rw + d.drho_dp * sw) * phi;
    fdeq.dmstor_dh(n) = mh * phi;
    fdeq.destor_dp(n) = h * fdeq.dmstor_dp(n) + fdeq.dt_dp(n) * (1.0 - phi) * rrcp;
    fdeq.destor_dh(n) = (h * mh + rw * sw) * phi + fdeq.dt_dh(n) * (1.0 - phi) * rrcp;
    if (d.ierr) {
        msg_both(kTableError, {n});
    }
}

}  // namespace

void prpty(int mode)
{
    for (int n = 1; n <= mesh.nxyz; ++n) {
        int i, j, k;
        n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
        const int s = mesh.nodeseq(i + mesh.nx * (k - 1), j);
        // Mode 1 passes over cells with a node number below 1 and leaves their arrays alone. In
        // the other modes a cell numbered 0 gets neutral values without flow, while one with a
        // negative number is computed like an active cell.
        if (mode == 1 && s < 1) {
            continue;
        }
        if (mode != 1 && s == 0) {
            variables.denw(n) = 0.0;
            variables.dens(n) = 0.0;
            variables.visw(n) = kAbsentVis;
            variables.viss(n) = kAbsentVis;
            variables.satw(n) = 1.0;
            parameters.krw(n) = 0.0;
            parameters.krs(n) = 0.0;
            continue;
        }

        const int ind = variables.ind(n);
        const double p = variables.p(n);
        if (ind != 5) {
            // Linear in pressure about the initial state: a rise of 1e8 with beta = 1e-10 turns
            // 0.1 into 0.101. It must precede the phase routines, which read phi. A value out of
            // range is flagged, but the cell is still computed.
            const double phi = ((p - ic.p_init(n)) * parameters.beta(n) + 1.0) * ic.phi_init(n);
            parameters.phi(n) = phi;
            if (phi > 1.0 || phi < 0.0) {
                msg_both(kPorosity, {i, j, k, n, phi});
                run.errflag(101) = true;
            }
        }

        // Water at or above the critical pressure goes to supercritical instead. An index of 0,
        // which phreg gives a cell outside the table limits, matches no branch, so the cell keeps
        // its previous densities and derivatives.
        if (ind == 1 && p < pcritical) {
            liquid(n);
        } else if (ind == 2) {
            two_phase(n);
        } else if (ind == 3) {
            steam(n);
        } else if ((ind == 4 || ind == 1) && p >= pcritical) {
            supercritical(n);
        } else if (ind == 5 && p < pcritical) {
            air_water(n);
        }
    }
}

}  // namespace vk
