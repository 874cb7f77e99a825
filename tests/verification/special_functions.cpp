#include "tests/verification/special_functions.h"

#include <cmath>
#include <limits>

namespace vk::test {

namespace {

constexpr double kEuler = 0.57721566490153286061;
constexpr double kEps = 1e-16;
constexpr double kTiny = 1e-300;
constexpr int kMaxTerms = 1000;

// Modified Lentz evaluation of b0 + a1/(b1 + a2/(b2 + ...)) for the two
// continued fractions below, given the partial numerator and denominator.
template <class A, class B>
double lentz(A a, B b)
{
    double f = b(0);
    if (f == 0.0) {
        f = kTiny;
    }
    double c = f, d = 0.0;
    for (int n = 1; n <= kMaxTerms; ++n) {
        d = b(n) + a(n) * d;
        d = d == 0.0 ? kTiny : d;
        c = b(n) + a(n) / c;
        c = c == 0.0 ? kTiny : c;
        d = 1.0 / d;
        const double delta = c * d;
        f *= delta;
        if (std::abs(delta - 1.0) < kEps) {
            break;
        }
    }
    return f;
}

}  // namespace

double expint_e1(double x)
{
    if (!(x > 0.0)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (x <= 1.0) {
        // E1 = -γ - ln x - Σ (-x)^k / (k k!)
        double sum = 0.0, term = 1.0;
        for (int k = 1; k <= kMaxTerms; ++k) {
            term *= -x / k;
            const double add = term / k;
            sum += add;
            if (std::abs(add) < kEps * std::abs(sum)) {
                break;
            }
        }
        return -kEuler - std::log(x) - sum;
    }
    // E1 = e^-x / (x + 1 - 1/(x + 3 - 4/(x + 5 - ...)))
    const double f = lentz([](int n) { return -static_cast<double>(n) * n; },
                           [x](int n) { return x + 1.0 + 2.0 * n; });
    return std::exp(-x) / f;
}

double gamma_q(double a, double x)
{
    if (!(a > 0.0) || x < 0.0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (x == 0.0) {
        return 1.0;
    }
    const double lead = std::exp(-x + a * std::log(x) - std::lgamma(a));
    if (x < a + 1.0) {
        // P(a, x) = e^-x x^a / Γ(a+1) Σ x^n / ((a+1)...(a+n))
        double term = 1.0 / a, sum = term;
        for (int n = 1; n <= kMaxTerms; ++n) {
            term *= x / (a + n);
            sum += term;
            if (std::abs(term) < kEps * std::abs(sum)) {
                break;
            }
        }
        return 1.0 - sum * lead;
    }
    // Q(a, x) = e^-x x^a / Γ(a) · 1/(x + 1 - a - 1(1-a)/(x + 3 - a - ...))
    const double f = lentz([a](int n) { return -n * (n - a); }, [a, x](int n) { return x + 1.0 - a + 2.0 * n; });
    return lead / f;
}

}  // namespace vk::test
