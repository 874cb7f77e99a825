// Coefficients of the Haar-Gallagher-Kell (1984) equation of state of
// ordinary water: L. Haar, J. S. Gallagher, G. S. Kell, NBS/NRC Steam Tables,
// Hemisphere, Washington, 1984, Appendix A (equations A.1-A.5, Table A.1).
// The ideal-gas function is that of Woolley (1979) as used there.
//
// Units of the formulation: T in K, P in MPa, density in g/cm3, energies per
// unit mass in J/g; R in J/(g K) = MPa cm3/(g K).
#pragma once

#include <array>

namespace vk::hgk {

constexpr double r_gas = 0.461522;         // gas constant of water
constexpr double t_ref = 647.073;          // T0 of the powers (T0/T)^k
constexpr double p_std = 0.101325;         // standard pressure of the logarithmic term

// Base function.
constexpr double alpha = 11.0;
constexpr double beta = 133.0 / 3.0;
constexpr double gamma = 3.5;

// Reference terms: u/(RT) contains +u_ref_t/T, A/(RT) contains
// +s_ref + u_ref_t/T. They put u and s of the saturated liquid at the
// triple point at zero.
constexpr double u_ref_t = 4328.4549774261;
constexpr double s_ref = 7.6180720166752;

// b(T) = b_ln ln(T/T0) + b_0 + b_3 (T0/T)^3 + b_5 (T0/T)^5 (cm3/g)
constexpr double b_ln = -0.3540782;
constexpr double b_0 = 0.7478629;
constexpr double b_3 = 0.007159876;
constexpr double b_5 = -0.003528426;

// B(T) = bb_0 + bb_1 (T0/T) + bb_2 (T0/T)^2 + bb_4 (T0/T)^4 (cm3/g)
constexpr double bb_0 = 1.1278334;
constexpr double bb_1 = -0.5944001;
constexpr double bb_2 = -5.010996;
constexpr double bb_4 = 0.63684256;

// Residual function, terms 1-36: (g/k) (T0/T)^l (1 - exp(-rho))^k, in J/g.
struct ResidualTerm {
    double g;
    int k;
    int l;
};

constexpr std::array<ResidualTerm, 36> residual = {{
    {-0.53062968529023e3, 1, 1},  {0.22744901424408e4, 1, 2},   {0.78779333020687e3, 1, 4},
    {-0.69830527374994e2, 1, 6},  {0.17863832875422e5, 2, 1},   {-0.39514731563338e5, 2, 2},
    {0.33803884280753e5, 2, 4},   {-0.13855050202703e5, 2, 6},  {-0.25637436613260e6, 3, 1},
    {0.48212575981415e6, 3, 2},   {-0.34183016969660e6, 3, 4},  {0.12223156417448e6, 3, 6},
    {0.11797433655832e7, 4, 1},   {-0.21734810110373e7, 4, 2},  {0.10829952168620e7, 4, 4},
    {-0.25441998064049e6, 4, 6},  {-0.31377774947767e7, 5, 1},  {0.52911910757704e7, 5, 2},
    {-0.13802577177877e7, 5, 4},  {-0.25109914369001e6, 5, 6},  {0.46561826115608e7, 6, 1},
    {-0.72752773275387e7, 6, 2},  {0.41774246148294e6, 6, 4},   {0.14016358244614e7, 6, 6},
    {-0.31555231392127e7, 7, 1},  {0.47929666384584e7, 7, 2},   {0.40912664781209e6, 7, 4},
    {-0.13626369388386e7, 7, 6},  {0.69625220862664e6, 9, 1},   {-0.10834900096447e7, 9, 2},
    {-0.22722827401688e6, 9, 4},  {0.38365486000660e6, 9, 6},   {0.68833257944332e4, 3, 0},
    {0.21757245522644e5, 3, 3},   {-0.26627944829770e4, 1, 3},  {-0.70730418082074e5, 5, 3},
}};

// Residual function, terms 37-40:
// g delta^l exp(-a delta^k - b tau^2), delta = rho/rho_i - 1, tau = T/T_i - 1.
struct LocalTerm {
    double g;
    int k;
    int l;
    double rho;
    double t;
    double a;
    double b;
};

constexpr std::array<LocalTerm, 4> local = {{
    {-0.225, 2, 0, 0.319, 640.0, 34.0, 20000.0},
    {-1.68, 2, 2, 0.319, 640.0, 40.0, 20000.0},
    {0.055, 2, 0, 0.319, 641.6, 30.0, 40000.0},
    {-93.0, 4, 0, 1.55, 270.0, 1050.0, 25.0},
}};

// Ideal-gas function in tau = T/100 K:
// A_id/(RT) = -1 - (c1/tau + c2) ln tau - sum_{i=3..18} c_i tau^(i-6).
constexpr std::array<double, 18> ideal = {
    0.19730271018e2,   0.209662681977e2,   -0.483429455355e0, 0.605743189245e1,
    0.2256023885e2,    -0.987532442e1,     -0.43135538513e1,  0.458155781e0,
    -0.47754901883e-1, 0.41238460633e-2,   -0.27929052852e-3, 0.14481695261e-4,
    -0.56473658748e-6, 0.16200446e-7,      -0.3303822796e-9,  0.451916067368e-11,
    -0.370734122708e-13, 0.137546068238e-15,
};

}  // namespace vk::hgk
