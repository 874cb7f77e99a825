// Special functions of the analytic reference solutions.
#pragma once

namespace vk::test {

// Exponential integral E1(x) = ∫_x^∞ e^-s/s ds, x > 0 (the well function of
// Theis 1935). Series for x <= 1, continued fraction beyond; ~1e-15 relative.
double expint_e1(double x);

// Regularized upper incomplete gamma function Q(a, x) = Γ(a, x)/Γ(a), a > 0,
// x >= 0 (the injection temperature profile of Avdonin 1964). Series for
// x < a + 1, continued fraction beyond.
double gamma_q(double a, double x);

}  // namespace vk::test
