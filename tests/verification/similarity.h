// The similarity solution of radial production from a two-phase reservoir: a
// line-source well producing at a constant mass rate from an infinite, uniform
// layer of water and steam at saturation, without conduction, gravity or
// capillary pressure. Pressure and saturation depend on r and t only through
// η = r²/t; the mass and energy balances become ordinary differential
// equations in η, integrated here from the undisturbed far field inward with
// the program's own saturation line and relative permeabilities, and the
// far-field amplitude is found by shooting on the well rate. cgs units.
#pragma once

#include <vector>

namespace vk::test {

struct TwoPhaseReservoir {
    double p0 = 0.0;          // initial pressure (dyne/cm²)
    double h0 = 0.0;          // initial enthalpy (erg/g), two-phase at p0
    double perm = 0.0;        // permeability (cm²)
    double phi = 0.0;         // porosity
    double rhorock = 0.0;     // rock density (g/cm³)
    double cprock = 0.0;      // rock specific heat (erg/g-K)
    double thickness = 0.0;   // layer thickness (cm)
    double rate = 0.0;        // production rate (g/s), > 0 out of the layer
    int irelp = 1;            // relative-permeability type
    double swr = 0.0, ssr = 0.0;
};

// The reservoir of examples/verification/twophase_radial, produced at `rate` (g/s).
TwoPhaseReservoir twophase_radial_reservoir(double rate);

struct SimilaritySolution {
    // Nodes in s = ln η (η in cm²/s), increasing.
    std::vector<double> s, p, sw, flux;
    double sw0 = 0.0;         // initial water saturation
    double amplitude = 0.0;   // far-field amplitude found by the shooting
    double pressure(double eta) const;
    double saturation(double eta) const;
};

// Integrates between η = η_far·e^-range and the far field, where the
// linearised solution is taken up; nsteps steps of the classical Runge-Kutta
// scheme in ln η.
SimilaritySolution two_phase_similarity(const TwoPhaseReservoir& res, int nsteps = 6000);

// Total compressibility ∂M/∂p along the far-field path and the mass mobility
// at the initial state: the linearised solution is
// p0 − Q/(4π h λ)·E1(c η/(4λ)).
struct FarField {
    double ct = 0.0;          // g/cm³ per dyne/cm²
    double mobility = 0.0;    // λ = k Σ kr ρ/μ (s)
    double sw0 = 0.0;
};
FarField two_phase_far_field(const TwoPhaseReservoir& res);

// Fluid mass and energy per bulk volume and the flowing enthalpy of the
// two-phase state (p, sw), as the program's storage terms and face flows
// form them.
struct TwoPhaseAccumulation {
    double mass = 0.0, energy = 0.0, flowing_enthalpy = 0.0;
};
TwoPhaseAccumulation two_phase_accumulation(const TwoPhaseReservoir& res, double p, double sw);

}  // namespace vk::test
