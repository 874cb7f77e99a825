// Truncated Taylor series in two variables (density and temperature) to
// order N: forward-mode differentiation that gives the thermodynamic
// functions of the equation of state with all their partial derivatives up to
// order N, exactly up to round-off.
#pragma once

#include <array>
#include <cmath>

namespace vk::water {

template <int N>
class Jet {
public:
    static constexpr int size = (N + 1) * (N + 2) / 2;

    Jet() = default;
    Jet(double v) { c_[0] = v; }  // NOLINT: constants mix freely with jets

    // The independent variable number `which` (0 density, 1 temperature) at v.
    static Jet variable(double v, int which)
    {
        Jet r(v);
        r.c_[which == 0 ? index(1, 0) : index(0, 1)] = 1.0;
        return r;
    }

    double value() const { return c_[0]; }
    // Taylor coefficient of d1^i d2^j.
    double coef(int i, int j) const { return c_[index(i, j)]; }
    // Partial derivative d^(i+j) f / d1^i d2^j.
    double d(int i, int j) const { return c_[index(i, j)] * fact(i) * fact(j); }

    // The partial derivative with respect to variable `which`, valid to order N-1.
    Jet partial(int which) const
    {
        Jet r;
        for (int i = 0; i <= N; ++i) {
            for (int j = 0; i + j <= N; ++j) {
                if (which == 0 && i < N - j) {
                    r.c_[index(i, j)] = (i + 1) * c_[index(i + 1, j)];
                } else if (which == 1 && j < N - i) {
                    r.c_[index(i, j)] = (j + 1) * c_[index(i, j + 1)];
                }
            }
        }
        return r;
    }

    Jet& operator+=(const Jet& b)
    {
        for (int k = 0; k < size; ++k) {
            c_[k] += b.c_[k];
        }
        return *this;
    }
    Jet& operator-=(const Jet& b)
    {
        for (int k = 0; k < size; ++k) {
            c_[k] -= b.c_[k];
        }
        return *this;
    }
    Jet& operator*=(double s)
    {
        for (double& v : c_) {
            v *= s;
        }
        return *this;
    }
    Jet& operator*=(const Jet& b) { return *this = *this * b; }
    Jet& operator/=(double s) { return *this *= 1.0 / s; }

    friend Jet operator+(Jet a, const Jet& b) { return a += b; }
    friend Jet operator-(Jet a, const Jet& b) { return a -= b; }
    friend Jet operator-(Jet a)
    {
        a *= -1.0;
        return a;
    }
    friend Jet operator*(Jet a, double s) { return a *= s; }
    friend Jet operator*(double s, Jet a) { return a *= s; }
    friend Jet operator/(Jet a, double s) { return a /= s; }
    friend Jet operator*(const Jet& a, const Jet& b)
    {
        Jet r;
        for (int i1 = 0; i1 <= N; ++i1) {
            for (int j1 = 0; i1 + j1 <= N; ++j1) {
                const double av = a.c_[index(i1, j1)];
                if (av == 0.0) {
                    continue;
                }
                for (int i2 = 0; i1 + j1 + i2 <= N; ++i2) {
                    for (int j2 = 0; i1 + j1 + i2 + j2 <= N; ++j2) {
                        r.c_[index(i1 + i2, j1 + j2)] += av * b.c_[index(i2, j2)];
                    }
                }
            }
        }
        return r;
    }
    friend Jet operator/(const Jet& a, const Jet& b) { return a * reciprocal(b); }
    friend Jet operator/(double s, const Jet& b) { return s * reciprocal(b); }

    // f(a) from the derivatives f, f', f'', ... of f at the value of a.
    static Jet compose(const Jet& a, const std::array<double, N + 1>& f)
    {
        Jet n = a;
        n.c_[0] = 0.0;
        Jet r(f[0]);
        Jet nk(1.0);
        double kf = 1.0;
        for (int k = 1; k <= N; ++k) {
            nk = nk * n;
            kf *= k;
            r += nk * (f[k] / kf);
        }
        return r;
    }

    friend Jet reciprocal(const Jet& a)
    {
        const double x = a.value();
        std::array<double, N + 1> f{};
        double v = 1.0 / x;
        for (int k = 0; k <= N; ++k) {
            f[k] = v;
            v *= -(k + 1) / x;
        }
        return compose(a, f);
    }
    friend Jet exp(const Jet& a)
    {
        std::array<double, N + 1> f{};
        f.fill(std::exp(a.value()));
        return compose(a, f);
    }
    friend Jet log(const Jet& a)
    {
        const double x = a.value();
        std::array<double, N + 1> f{};
        f[0] = std::log(x);
        double v = 1.0 / x;
        for (int k = 1; k <= N; ++k) {
            f[k] = v;
            v *= -k / x;
        }
        return compose(a, f);
    }
    friend Jet sqrt(const Jet& a)
    {
        const double x = a.value();
        std::array<double, N + 1> f{};
        double e = 0.5;
        f[0] = std::sqrt(x);
        for (int k = 1; k <= N; ++k) {
            f[k] = f[k - 1] * (e + 1.0 - k) / x;
        }
        return compose(a, f);
    }
    // a^n for an integer n (negative allowed).
    friend Jet pow(const Jet& a, int n)
    {
        if (n >= 0) {
            Jet r(1.0);
            for (int k = 0; k < n; ++k) {
                r = r * a;
            }
            return r;
        }
        return reciprocal(pow(a, -n));
    }

private:
    static constexpr int index(int i, int j)
    {
        // Ordered by total degree d = i + j, then by j.
        const int d = i + j;
        return d * (d + 1) / 2 + j;
    }
    static constexpr double fact(int n) { return n <= 1 ? 1.0 : n * fact(n - 1); }

    std::array<double, size> c_{};
};

}  // namespace vk::water
