// Radial production from a two-phase reservoir against the similarity
// solution of radial two-phase flow, p(r²/t), computed by integrating its
// ordinary differential equations with the program's saturation line and
// relative permeabilities (tests/verification/similarity.h).
#include <gtest/gtest.h>

#include "tests/verification/similarity.h"
#include "tests/verification/verification_run.h"

namespace vk::test {
namespace {

TEST_F(Verification, TwoPhaseRadialFollowsTheSimilaritySolution)
{
    VK_RUN_VERIFICATION_PROBLEM("twophase_radial");
    const TwoPhaseReservoir res = twophase_radial_reservoir(1.67e4);
    const SimilaritySolution sol = two_phase_similarity(res);
    EXPECT_NEAR(sol.sw0, 0.65, 1e-6);

    // Relative to the local drawdown, where the drawdown is at least 1 bar.
    Misfit m{"|p - p_ref| / (p0 - p_ref)", 0.02};
    PlotTable plot("twophase_radial", "r_m,time_s,t_over_r2,p_computed_bar,p_reference_bar,sw_computed,sw_reference");
    const double eta_lo = std::exp(sol.s.front()), eta_hi = std::exp(sol.s.back());
    for (const auto& [time, cells] : read_plot_scalar()) {
        if (time <= 0.0) {
            continue;
        }
        for (const PlotCell& c : cells) {
            const double r = c.x * 100.0;
            const double eta = r * r / time;
            if (c.x < 0.5 || c.x > 60.0 || eta < eta_lo || eta > eta_hi) {
                continue;
            }
            const double pref = sol.pressure(eta) / 1e6;
            plot.row({c.x, time, time / (c.x * c.x), c.p, pref, c.sw, sol.saturation(eta)});
            const double drop = res.p0 / 1e6 - pref;
            if (drop >= 1.0) {
                m.add_scaled((c.p - pref) / drop, at("r (m)", c.x, "t/r^2 (s/m^2)", time / (c.x * c.x)));
            }
        }
    }
    m.check("twophase_radial");
}

}  // namespace
}  // namespace vk::test
