// A column put on the boiling curve with depth and left to stand, against
// the boiling curve integrated with the program's own saturation line:
// dP/dz = ρw(Tsat(P))·g from 1.01325 bar at the top node, T = Tsat(P).
#include <gtest/gtest.h>

#include "tests/verification/references.h"
#include "tests/verification/verification_run.h"

namespace vk::test {
namespace {

TEST_F(Verification, BoilingColumnStaysOnTheBoilingCurve)
{
    VK_RUN_VERIFICATION_PROBLEM("boiling_column");
    constexpr double ptop = 1.01325e6, grav = 980.665;

    const auto plots = read_plot_scalar();
    ASSERT_FALSE(plots.empty());
    const std::vector<PlotCell>& initial = plots.begin()->second;
    ASSERT_EQ(plots.begin()->first, 0.0);
    // Depths below the top node (the cells are listed from the bottom up).
    const double ztop = initial.back().z;
    std::vector<double> depths;
    for (auto c = initial.rbegin(); c != initial.rend(); ++c) {
        depths.push_back((ztop - c->z) * 100.0);
    }
    const std::vector<double> pref = boiling_curve_pressures(depths, ptop, grav);

    Misfit curve{"|T - Tsat(P_ref)| (C)", 0.5};
    // The pressures settle in the first period from the profile's midpoint
    // densities to the face-averaged densities of the flow equations; the
    // enthalpies stay, and the temperatures with them.
    Misfit drift{"|T(t) - T(0)| (C)", 0.05};
    PlotTable plot("boiling_column", "time_s,depth_m,t_computed_c,t_reference_c,p_computed_bar,p_reference_bar");
    for (const auto& [time, cells] : plots) {
        ASSERT_EQ(cells.size(), initial.size());
        for (std::size_t n = 0; n < cells.size(); ++n) {
            const std::size_t d = cells.size() - 1 - n;
            const double tref = saturation_temperature(pref[d]);
            curve.add(cells[n].t, tref, at("t (s)", time, "depth (m)", depths[d] / 100.0));
            drift.add(cells[n].t, initial[n].t, at("t (s)", time, "depth (m)", depths[d] / 100.0));
            plot.row({time, depths[d] / 100.0, cells[n].t, tref, cells[n].p, pref[d] / 1e6});
        }
    }
    EXPECT_GE(plots.rbegin()->first, 1.0e12 * (1.0 - 1e-5));
    curve.check("boiling_column");
    drift.check("boiling_column");
}

}  // namespace
}  // namespace vk::test
