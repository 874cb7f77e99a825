#pragma once

#include <cmath>

namespace vk {

// Start value of the saturation pressure (MPa) at tk (K): a correlation valid
// from the triple point to 647.25 K, refined by the Gibbs-equality iteration.
// Inline, so that the property generator compiles it under its own
// floating-point flags.
inline double ps_start(double tk)
{
    if (tk <= 314.0) {
        return 0.1 * std::exp(6.3573118 - 8858.843 / tk + 607.56335 * std::pow(tk, -0.6));
    }
    static constexpr double a[8] = {-7.8889166, 2.5514255, -6.716169,  33.239495,
                                    -105.38479, 174.35319, -148.39348, 48.631602};
    const double v = tk / 647.25;
    const double w = std::fabs(1.0 - v);
    double sum = 0.0;
    for (int i = 1; i <= 8; ++i) {
        sum += a[i - 1] * std::pow(w, (i + 1) / 2.0);
    }
    return 22.093 * std::exp(sum / v);
}

}  // namespace vk
