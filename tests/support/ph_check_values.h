// Check values of single-phase states at given pressure and enthalpy (the
// table nodes of the compiled property data): temperature, density and their
// enthalpy and pressure derivatives, with the tolerance of the derivatives.
#pragma once

#include <vector>

namespace vk::test {

struct PhCheck {
    double p, h, t, rho, dtdh, dtdp, drdh, drdp;
    double dtol;
};

// `p_top_row` is the pressure 10^9.95 of the last-but-one row of the
// high-pressure table, as the caller holds it.
inline std::vector<PhCheck> ph_check_values(double p_top_row)
{
    return {
        {5e5, 1e7, 0.2344602618583, 0.9998208929435, 2.365972251e-08, -2.415371127e-08, 1.790792956e-12,
         4.907144403e-11, 1e-7},
        {1e7, 1e9, 23.64251918528, 0.9978105441589, 2.392110941e-08, -2.221392622e-08, -5.903030562e-12,
         5.064148301e-11, 1e-7},
        {1e8, 1e10, 231.8323498657, 0.831569155783, 2.162045976e-08, -4.8051233e-09, -2.902305362e-11,
         9.874746366e-11, 1e-7},
        {2.35e8, 2.55e10, 390.6070508704, 0.1631301833298, 6.563706626e-09, 5.068247622e-07, -2.193285008e-11,
         6.585067704e-10, 1e-7},
        {2.3e8, 4.8e10, 1085.699669338, 0.03689043469668, 3.773246652e-08, 9.219881346e-08, -1.116709873e-12,
         1.583116161e-10, 1e-7},
        {p_top_row, 4.8e10, 1152.885186788, 0.7420336848986, 2.979757444e-08, -1.561661719e-08,
         -9.47527536e-12, 4.342801907e-11, 1e-7},
        {5e5, 3e10, 262.3248602601, 0.000202640360241, 5.036193955e-08, 1.560162421e-06, -1.917816776e-14,
         4.053300266e-10, 1e-7},
        {2.3e8, 2.086e10, 377.3890244436, 0.3351651102583, 4.202029032e-10, 3.488524033e-07, -6.045663327e-11,
         1.119617973e-09, 1e-5},
    };
}

}  // namespace vk::test
