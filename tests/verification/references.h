// Reference solutions of the verification problems that are formulas, with
// the water properties they need taken from the program's own tables at the
// problem's state. cgs units: dyne/cm², erg/g, g/cm³, poise, cm, s, °C.
#pragma once

#include <vector>

namespace vk::test {

// Conduction from a face held at t1 into a half-space at t0 (Carslaw and
// Jaeger 1959, 2.4): t0 + (t1 - t0)·erfc(x / (2√(κ t))).
double conduction_halfspace(double x, double t, double kappa, double t0, double t1);

// Liquid at (p, h) with its compressibility along the path that a cell's
// mass and energy balances take when its rock, not conduction, holds the
// heat (φρ dh + (1-φ)ρr cr dT = 0, Theis's storage without conduction).
struct LiquidState {
    double rho = 0.0, vis = 0.0, t = 0.0;
    double compressibility = 0.0;  // (1/ρ) dρ/dp along that path
};
LiquidState liquid_state(double p, double h, double phi, double rhorock, double cprock);

// Theis (1935) drawdown of a line-source well producing the mass rate q
// from a layer of thickness b and permeability k: q μ/(4π k b ρ)·E1(u),
// u = φ μ c r²/(4 k t).
double theis_drawdown(double r, double t, double q, double k, double b, double phi, const LiquidState& s);

// Avdonin (1964) temperature of radial injection with radial conduction:
// T0 + (Ti - T0)·Q(ν, r² (ρc)m / (4 λ t)), ν = q cw/(4π b λ), with Q the
// regularized upper incomplete gamma function.
double avdonin_temperature(double r, double t, double nu, double kappa_m, double t0, double ti);

// The boiling curve with depth: dP/dz = ρw(Tsat(P))·g from ptop at depth 0,
// with the saturated-water density of the program's saturation line,
// integrated by the classical Runge-Kutta scheme in steps of at most dz_max.
// Returns the pressures at the given depths (increasing).
std::vector<double> boiling_curve_pressures(const std::vector<double>& depths, double ptop, double grav,
                                            double dz_max = 10.0);

// Saturation temperature of the program's saturation line at p.
double saturation_temperature(double p);

}  // namespace vk::test
