// Water properties for the generator of the compiled property data, from the
// Haar-Gallagher-Kell (1984) equation of state and the IAPS 1985 viscosity:
// density roots, the single-phase state from pressure and enthalpy with its
// derivatives, and the saturation state from pressure.
//
// Units: the functions taking or returning cgs quantities say so (P in
// dyne/cm2, H in erg/g, T in deg C, viscosity in poise); the others use
// those of the formulation (K, MPa, g/cm3, J/g).
#pragma once

namespace vk::water {

constexpr double t_crit = 647.126;     // K
constexpr double rho_crit = 0.322;     // g/cm3
constexpr double p_crit_cgs = 2.2055e8;
constexpr double t_band = 646.3;       // K, upper end of the Gibbs-equality saturation

// Which density root of P(rho, T) = P: the largest (liquid), the smallest
// (vapour), or the only one above the critical temperature.
enum class Side { liquid, vapour, any };

// Pressure (MPa), dP/drho, enthalpy (J/g) and Gibbs function (J/g) at (rho, T).
struct Point {
    double p = 0.0, dpdr = 0.0, h = 0.0, g = 0.0;
};
Point point(double rho, double tk);

// The density root on the given side; NaN when there is none.
double density_root(double p_mpa, double tk, Side side);

// A single-phase state in cgs units with its derivatives: d_h with respect to
// H at constant P, d_p with respect to P at constant H, d_hp the mixed second
// derivative. Quantity index: 0 density, 1 temperature, 2 viscosity.
struct Props {
    double p = 0.0, h = 0.0;
    double rho = 0.0, t = 0.0, mu = 0.0;
    double d_h[3] = {}, d_p[3] = {}, d_hp[3] = {};
    double value(int q) const { return q == 0 ? rho : (q == 1 ? t : mu); }
};

// The state of the single-phase surface at density rho and temperature tk.
Props props_at(double rho, double tk);

// The single-phase state at pressure p (dyne/cm2) and enthalpy h (erg/g):
// liquid below the saturated-water enthalpy, vapour above the saturated-steam
// enthalpy, the fluid at and above the critical pressure. False when (p, h)
// lies inside the two-phase region or the iteration fails. `sat`, when
// given, is the saturation state at p (to save its computation).
struct Saturation;
bool ph_state(double p, double h, Props& out, const Saturation* sat = nullptr);

// Saturation by Gibbs equality at temperature tk (K): pressure (MPa) and the
// two densities. False when the iteration fails.
struct GibbsSat {
    double tk = 0.0, p = 0.0, rho_l = 0.0, rho_v = 0.0;
};
bool gibbs_sat_t(double tk, GibbsSat& out);
bool gibbs_sat_p(double p_mpa, GibbsSat& out);

// Saturated densities of the near-critical band (646.3 K < T <= 647.126 K):
// rho_crit +- 0.657128 (1 - T/647.126)^0.325, the pressure that of the vapour
// density.
GibbsSat band_sat_t(double tk);

// The saturation state at pressure p (dyne/cm2): Gibbs equality up to
// 646.3 K, the near-critical band above. False above the end of the band
// (just below the critical pressure).
struct Saturation {
    double p = 0.0;       // dyne/cm2
    double tk = 0.0;      // K
    double rho_w = 0.0, rho_s = 0.0;
    double h_w = 0.0, h_s = 0.0;  // erg/g
    bool band = false;
};
bool saturation_at(double p, Saturation& out);

// The pressure (dyne/cm2) where the Gibbs-equality saturation line reaches
// 646.3 K and where the band reaches 647.126 K.
double p_gibbs_end();
double p_band_end();

// Viscosity (poise) at density rho (g/cm3) and temperature tk (K).
double viscosity_at(double rho, double tk);

}  // namespace vk::water
