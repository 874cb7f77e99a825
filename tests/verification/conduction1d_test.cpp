// Conduction from a cell held at 100 °C into rock at 20 °C without flow,
// against the half-space solution T0 + (T1 - T0) erfc(x / (2√(κt))) (Carslaw
// and Jaeger 1959), x measured from the node of the constant-state cell.
#include <gtest/gtest.h>

#include "properties/tp_to_rhoh.h"
#include "tests/verification/references.h"
#include "tests/verification/verification_run.h"

namespace vk::test {
namespace {

TEST_F(Verification, Conduction1DFollowsTheHalfSpaceSolution)
{
    VK_RUN_VERIFICATION_PROBLEM("conduction1d");

    // The deck: porosity, rock density and specific heat, conductivity,
    // pressure, the two temperatures.
    constexpr double phi = 0.01, rhorock = 2.5, cprock = 9.935e6, lambda = 2.0e5, p = 1.0e7;
    constexpr double t0 = 20.0, t1 = 100.0;
    // Bulk heat capacity with the water in the pores over the range heated.
    double rho0, h0, rho1, h1;
    tp_to_rhoh(t0, p, rho0, h0);
    tp_to_rhoh(t1, p, rho1, h1);
    const double water = 0.5 * (rho0 + rho1) * (h1 - h0) / (t1 - t0);
    const double kappa = lambda / ((1.0 - phi) * rhorock * cprock + phi * water);

    Misfit m{"|T - T_ref| (C)", 0.2};
    PlotTable plot("conduction1d", "time_s,x_m,t_computed_c,t_reference_c");
    int times = 0;
    for (const auto& [time, cells] : read_plot_scalar()) {
        if (time <= 0.0) {
            continue;
        }
        ++times;
        for (std::size_t i = 1; i < cells.size(); ++i) {
            const double x = (cells[i].x - cells[0].x) * 100.0;  // m -> cm
            const double ref = conduction_halfspace(x, time, kappa, t0, t1);
            m.add(cells[i].t, ref, at("t (s)", time, "x (m)", x / 100.0));
            plot.row({time, x / 100.0, cells[i].t, ref});
        }
    }
    EXPECT_EQ(times, 3);
    m.check("conduction1d");
}

}  // namespace
}  // namespace vk::test
