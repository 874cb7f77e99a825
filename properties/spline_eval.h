// Evaluation of a natural cubic spline on one knot interval, from the knot
// values and the second derivatives at the knots.
#pragma once

namespace vk {

struct SplineAt {
    int k;       // interval [x(k), x(k+1)], 1-based
    double a;    // (x(k+1) - x)/Δ
    double b;    // (x - x(k))/Δ
    double d;    // Δ = x(k+1) - x(k)
    double rd;   // 1/Δ
    double d6;   // Δ/6
    double dd6;  // Δ²/6
};

// x: the knots (0-based storage), k: the interval found by the search.
inline SplineAt spline_at(const double* x, int k, double v)
{
    const double d = x[k] - x[k - 1];
    return {k, (x[k] - v) / d, (v - x[k - 1]) / d, d, 1.0 / d, d / 6.0, d * d / 6.0};
}

// y, y2: one quantity's knot values and second derivatives (0-based storage).
inline double spline_y(const SplineAt& s, const double* y, const double* y2)
{
    const double a = s.a, b = s.b;
    return a * y[s.k - 1] + b * y[s.k] + ((a * a * a - a) * y2[s.k - 1] + (b * b * b - b) * y2[s.k]) * s.dd6;
}

inline double spline_dy(const SplineAt& s, const double* y, const double* y2)
{
    const double a = s.a, b = s.b;
    return (y[s.k] - y[s.k - 1]) * s.rd - (3.0 * a * a - 1.0) * s.d6 * y2[s.k - 1] + (3.0 * b * b - 1.0) * s.d6 * y2[s.k];
}

inline double spline_d2y(const SplineAt& s, const double* y2) { return s.a * y2[s.k - 1] + s.b * y2[s.k]; }

// Linear search from the guess k over the intervals 1..n-1 of n knots.
inline int spline_search(const double* x, int n, int k, double v)
{
    while (v > x[k] && k < n - 1) {
        ++k;
    }
    while (v < x[k - 1] && k > 1) {
        --k;
    }
    return k;
}

}  // namespace vk
