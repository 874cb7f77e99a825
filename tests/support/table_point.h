// The state of the compiled property tables at one pressure and enthalpy,
// for tests that compare a routine's result with one or two of its values.
#pragma once

#include "properties/tblookup.h"

namespace vk::test {

struct TablePoint {
    double rho = 0.0;  // g/cm^3
    double t = 0.0;    // C
    double vis = 0.0;  // g/(cm s)
    bool outside = false;
};

inline TablePoint table_point(double p, double h)
{
    TablePoint s;
    double drho_dh = 0.0, drho_dp = 0.0, dt_dh = 0.0, dt_dp = 0.0, dvis_dh = 0.0, dvis_dp = 0.0;
    tblookup(p, h, s.rho, drho_dh, drho_dp, s.t, dt_dh, dt_dp, s.vis, dvis_dh, dvis_dp, s.outside);
    return s;
}

}  // namespace vk::test
