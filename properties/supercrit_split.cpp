/*
 * Divides a supercritical fluid into water and steam shares by its angle around the split point,
 * and subcritical fluid by the side of hcritical it lies on.
 */
#include "properties/supercrit_split.h"

#include <cmath>

#include "properties/critical.h"

namespace vk {

void supercrit_split(double p, double h, double& krw, double& dkrw_dp, double& dkrw_dh, double& krs, double& dkrs_dp,
                     double& dkrs_dh)
{
    // The split point (psplit, hcritical).
    constexpr double pc = psplit;
    constexpr double hc = hcritical;
    // Handling h == hc here avoids dividing by g = 0 below.
    if (p <= pc || h == hc) {
        if (p > pc) {
            krw = 0.5;
        } else if (h < hc) {
            krw = 1.0;
        } else if (h > hc) {
            krw = 0.0;
        }
        krs = 1.0 - krw;
        dkrw_dp = dkrw_dh = dkrs_dp = dkrs_dh = 0.0;
        return;
    }
    // The angle of (P - pc, H - hc) seen from the split point.
    const double b = p - pc;
    const double g = h - hc;
    const double x = b / g;
    const double th = std::atan(x);
    const double w = 0.5 * std::sin(th) / (1.0 + x * x);
    if (h < hc) {
        // Approaches 1 near p = pc and 0.5 near h = hc, meeting the fixed values above. At b = -g
        // the angle is -45 degrees and krw about 0.854.
        krw = 0.5 + 0.5 * std::cos(th);
        dkrw_dp = -w / g;
        dkrw_dh = w * b / (g * g);
    } else {
        krw = 0.5 - 0.5 * std::cos(th);
        // Removes tiny remnants far on the steam side.
        if (krw < 1e-20) {
            krw = 0.0;
        }
        dkrw_dp = w / g;
        dkrw_dh = -w * b / (g * g);
    }
    krs = 1.0 - krw;
    dkrs_dp = -dkrw_dp;
    dkrs_dh = -dkrw_dh;
}

}  // namespace vk
