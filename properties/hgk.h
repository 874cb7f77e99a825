// Evaluation of the Haar-Gallagher-Kell (1984) Helmholtz function of water at
// a density and a temperature: pressure, dP/drho and the dimensionless
// Helmholtz, Gibbs, internal-energy and enthalpy functions. Units of the
// formulation: K, MPa, g/cm3.
#pragma once

namespace vk::hgk {

// The functions of temperature alone: the powers (T0/T)^k, k = 0..9, and the
// base-function terms b(T), B(T) with their first and second derivatives.
struct Temperature {
    double tk = 0.0;
    double tz[10] = {};
    double b = 0.0, db = 0.0, d2b = 0.0;
    double bb = 0.0, dbb = 0.0, d2bb = 0.0;
};

Temperature temperature_terms(double tk);

// The state at one density: P = rho R T Z + Q and dP/drho (MPa, MPa cm3/g),
// and A/(RT), G/(RT), u/(RT), h/(RT) with the reference terms included.
struct State {
    double rho = 0.0;
    double p = 0.0;
    double dpdr = 0.0;
    double ar = 0.0;
    double gr = 0.0;
    double ur = 0.0;
    double hr = 0.0;
};

State state_at(double rho, const Temperature& tt);

}  // namespace vk::hgk
