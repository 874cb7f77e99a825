// Radial production from a confined liquid reservoir against the line
// source of Theis (1935), the density, viscosity and compressibility of the
// water taken from the program's tables at the initial state.
#include <gtest/gtest.h>

#include "properties/tp_to_rhoh.h"
#include "tests/verification/references.h"
#include "tests/verification/verification_run.h"

namespace vk::test {
namespace {

TEST_F(Verification, TheisDrawdownAtHalfAMetreAndOneMetre)
{
    VK_RUN_VERIFICATION_PROBLEM("theis");

    // The deck, in cgs: rate, permeability, thickness, porosity, rock, state.
    constexpr double q = 1.4e4, k = 1.0e-10, b = 1.0e4, phi = 0.2, rhorock = 2.65, cprock = 1.0e7;
    constexpr double p0 = 9.0e7, t0 = 260.0;
    double rho, h0;
    tp_to_rhoh(t0, p0, rho, h0);
    const LiquidState water = liquid_state(p0, h0, phi, rhorock, cprock);

    Misfit m{"|p - p_ref| (bar)", 0.2};
    PlotTable plot("theis", "r_m,time_s,t_over_r2,p_computed_bar,p_reference_bar");
    for (const double r : {0.5, 1.0}) {
        int compared = 0;
        for (const auto& [time, cells] : read_plot_scalar()) {
            for (const PlotCell& c : cells) {
                const double tr2 = time / (c.x * c.x);
                if (std::abs(c.x - r) > 1e-4 * r || tr2 < 10.0 * (1.0 - 1e-5) || tr2 > 1e5 * (1.0 + 1e-5)) {
                    continue;
                }
                const double ref = (p0 - theis_drawdown(c.x * 100.0, time, q, k, b, phi, water)) / 1e6;
                m.add(c.p, ref, at("r (m)", c.x, "t/r^2 (s/m^2)", tr2));
                plot.row({c.x, time, tr2, c.p, ref});
                ++compared;
            }
        }
        EXPECT_GE(compared, 16) << "r = " << r;
    }
    m.check("theis");
}

}  // namespace
}  // namespace vk::test
