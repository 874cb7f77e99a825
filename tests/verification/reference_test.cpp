// The reference solutions themselves: the special functions against
// independent evaluations, the similarity solution against its linearised
// form and against the fluid and heat that its well has produced.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/verification/references.h"
#include "tests/verification/similarity.h"
#include "tests/verification/special_functions.h"

namespace vk::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

// E1(x) = ∫_0^∞ exp(-x e^v) dv, by Simpson's rule on a fine grid.
double e1_by_quadrature(double x)
{
    const double vmax = std::log(40.0 / x) + 1.0;
    const int n = 200000;
    const double h = vmax / n;
    double sum = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double w = (i == 0 || i == n) ? 1.0 : (i % 2 ? 4.0 : 2.0);
        sum += w * std::exp(-x * std::exp(i * h));
    }
    return sum * h / 3.0;
}

TEST(VerificationReference, ExponentialIntegralMatchesQuadratureOnBothBranches)
{
    for (const double x : {1e-6, 1e-3, 0.1, 0.5, 1.0, 1.5, 4.0, 12.0, 30.0}) {
        const double e = expint_e1(x), q = e1_by_quadrature(x);
        EXPECT_NEAR(e, q, 1e-10 * q) << "x = " << x;
    }
    // Abramowitz and Stegun (1964), table 5.1.
    EXPECT_NEAR(expint_e1(1.0), 0.219383934395520, 1e-14);
    EXPECT_TRUE(std::isnan(expint_e1(0.0)));
}

TEST(VerificationReference, IncompleteGammaMatchesItsClosedForms)
{
    for (const double x : {0.0, 1e-4, 0.3, 1.0, 2.5, 7.0, 40.0}) {
        EXPECT_NEAR(gamma_q(1.0, x), std::exp(-x), 1e-14) << "x = " << x;
        EXPECT_NEAR(gamma_q(0.5, x), std::erfc(std::sqrt(x)), 1e-14) << "x = " << x;
        EXPECT_NEAR(gamma_q(3.0, x), std::exp(-x) * (1.0 + x + 0.5 * x * x), 1e-14) << "x = " << x;
    }
    // Γ(ν, x) = (ν - 1)·Γ(ν - 1, x) + x^(ν-1)·e^-x, for a ν of the injection problem.
    for (const double x : {0.2, 1.7, 9.0}) {
        const double nu = 1.7258;
        const double lhs = gamma_q(nu, x) * std::tgamma(nu);
        const double rhs = (nu - 1.0) * gamma_q(nu - 1.0, x) * std::tgamma(nu - 1.0) + std::pow(x, nu - 1.0) * std::exp(-x);
        EXPECT_NEAR(lhs, rhs, 1e-13 * rhs) << "x = " << x;
    }
}

TEST(VerificationReference, SimilaritySolutionOfAWeakWellIsTheLinearisedOne)
{
    // A hundred-thousandth of the problem's rate: flashing makes the
    // saturation, and with it the mobility, follow even small drawdowns.
    const TwoPhaseReservoir res = twophase_radial_reservoir(0.167);
    const SimilaritySolution sol = two_phase_similarity(res);
    const FarField ff = two_phase_far_field(res);
    const double a = ff.ct / (4.0 * ff.mobility);
    const double amp = res.rate / (4.0 * kPi * res.thickness * ff.mobility);
    for (const double x : {1e-4, 1e-2, 0.3, 1.0, 3.0}) {
        const double eta = x / a;
        const double linear = amp * expint_e1(x);
        EXPECT_NEAR(res.p0 - sol.pressure(eta), linear, 5e-4 * linear) << "a eta = " << x;
    }
}

TEST(VerificationReference, SimilaritySolutionHoldsTheFluidAndHeatItsWellProduced)
{
    // At any time t the layer has lost Q·t of fluid: π h t ∫ (M0 - M(η)) dη,
    // and the heat produced at the flowing enthalpy of the well.
    const TwoPhaseReservoir res = twophase_radial_reservoir(1.67e4);
    const SimilaritySolution sol = two_phase_similarity(res);
    const TwoPhaseAccumulation far = two_phase_accumulation(res, res.p0, sol.sw0);
    double mass = 0.0, energy = 0.0;
    for (std::size_t i = 1; i < sol.s.size(); ++i) {
        const TwoPhaseAccumulation a = two_phase_accumulation(res, sol.p[i - 1], sol.sw[i - 1]);
        const TwoPhaseAccumulation b = two_phase_accumulation(res, sol.p[i], sol.sw[i]);
        const double ea = std::exp(sol.s[i - 1]), eb = std::exp(sol.s[i]);
        mass += 0.5 * ((far.mass - a.mass) * ea + (far.mass - b.mass) * eb) * (sol.s[i] - sol.s[i - 1]);
        energy += 0.5 * ((far.energy - a.energy) * ea + (far.energy - b.energy) * eb) * (sol.s[i] - sol.s[i - 1]);
    }
    const TwoPhaseAccumulation well = two_phase_accumulation(res, sol.p.front(), sol.sw.front());
    EXPECT_NEAR(kPi * res.thickness * mass, res.rate, 1e-4 * res.rate);
    EXPECT_NEAR(kPi * res.thickness * energy, res.rate * well.flowing_enthalpy, 1e-4 * res.rate * well.flowing_enthalpy);
}

}  // namespace
}  // namespace vk::test
