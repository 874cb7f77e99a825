// Viscosity of water by the IAPS Formulation 1985 for the viscosity of
// ordinary water substance (J. T. R. Watson, R. S. Basu, J. V. Sengers,
// J. Phys. Chem. Ref. Data 9, 1255 (1980); J. V. Sengers, B. Kamgar-Parsi,
// J. Phys. Chem. Ref. Data 13, 185 (1984)), without the critical
// enhancement, which the property tables do not carry.
#pragma once

#include <cmath>

namespace vk::water {

namespace visc {
constexpr double t_star = 647.27;       // K
constexpr double rho_star = 0.317763;   // g/cm3
constexpr double mu_star = 55.071e-5;   // poise (55.071e-6 Pa s)
constexpr double h0[4] = {1.000000, 0.978197, 0.579829, -0.202354};
constexpr double h1[6][7] = {
    {0.5132047, 0.2151778, -0.2818107, 0.1778064, -0.0417661, 0.0, 0.0},
    {0.3205656, 0.7317883, -1.070786, 0.460504, 0.0, -0.01578386, 0.0},
    {0.0, 1.241044, -1.263184, 0.2340379, 0.0, 0.0, 0.0},
    {0.0, 1.476783, 0.0, -0.4924179, 0.1600435, 0.0, -0.003629481},
    {-0.7782567, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.1885447, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
};
}  // namespace visc

// Viscosity (poise) at density rho (g/cm3) and temperature t (K).
template <class S>
S viscosity(const S& rho, const S& t)
{
    using std::exp;
    using std::sqrt;
    const S tr = t / visc::t_star;
    const S dr = rho / visc::rho_star;
    const S inv = 1.0 / tr;
    S den(0.0);
    S ip(1.0);
    for (double hk : visc::h0) {
        den += hk * ip;
        ip = ip * inv;
    }
    const S mu0 = sqrt(tr) / den;

    const S a = inv - 1.0;
    const S b = dr - 1.0;
    S sum(0.0);
    S ai(1.0);
    for (int i = 0; i < 6; ++i) {
        S bj(1.0);
        for (int j = 0; j < 7; ++j) {
            if (visc::h1[i][j] != 0.0) {
                sum += visc::h1[i][j] * ai * bj;
            }
            bj = bj * b;
        }
        ai = ai * a;
    }
    return visc::mu_star * mu0 * exp(dr * sum);
}

}  // namespace vk::water
