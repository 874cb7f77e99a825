// Radial injection of cooler water with radial conduction against Avdonin's
// (1964) solution. The injection temperature is given in degrees: the
// program turns it into the enthalpy of water at the pressure of its
// temperature band, and that enthalpy at the reservoir pressure sets Ti.
#include <gtest/gtest.h>

#include "properties/tblookup.h"
#include "properties/tp_to_rhoh.h"
#include "tests/verification/references.h"
#include "tests/verification/verification_run.h"

namespace vk::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

TEST_F(Verification, AvdoninFrontAtRadius37_5mAndAlongRadiusAt1e9s)
{
    VK_RUN_VERIFICATION_PROBLEM("avdonin");

    // The deck, in cgs: rate, thickness, porosity, conductivity, rock, state.
    constexpr double q = 1.0e4, b = 1.0e4, phi = 0.2, lambda = 2.0e6, rhorock = 2.5, cprock = 1.0e7;
    constexpr double p0 = 5.0e7, t0 = 170.0, tinj = 160.0, band_pressure = 1.0e7;
    double rho_inj, h_inj, rho0, h0;
    tp_to_rhoh(tinj, band_pressure, rho_inj, h_inj);
    tp_to_rhoh(t0, p0, rho0, h0);
    double rho_i, d1, d2, ti, d3, d4, vis, d5, d6;
    bool outside = false;
    tblookup(p0, h_inj, rho_i, d1, d2, ti, d3, d4, vis, d5, d6, outside);
    ASSERT_FALSE(outside);
    const double cw = (h0 - h_inj) / (t0 - ti);
    const double rhoc_m = phi * 0.5 * (rho0 + rho_i) * cw + (1.0 - phi) * rhorock * cprock;
    const double kappa_m = lambda / rhoc_m;
    const double nu = q * cw / (4.0 * kPi * b * lambda);

    Misfit m{"|T - T_ref| (C)", 1.0};
    PlotTable plot("avdonin", "r_m,time_s,t_computed_c,t_reference_c");
    const auto plots = read_plot_scalar();
    int in_time = 0, along_r = 0;
    for (const auto& [time, cells] : plots) {
        if (time <= 0.0) {
            continue;
        }
        const bool last = std::abs(time - 1.0e9) < 1e-5 * time;
        for (const PlotCell& c : cells) {
            const bool front = std::abs(c.x - 37.5) < 1e-4 * 37.5;
            if (!front && !last) {
                continue;
            }
            const double ref = avdonin_temperature(c.x * 100.0, time, nu, kappa_m, t0, ti);
            m.add(c.t, ref, at("r (m)", c.x, "t (s)", time));
            plot.row({c.x, time, c.t, ref});
            in_time += front ? 1 : 0;
            along_r += last ? 1 : 0;
        }
    }
    EXPECT_EQ(in_time, 13);
    EXPECT_EQ(along_r, 311);  // the outer ring, held at T0, too
    m.check("avdonin");
}

}  // namespace
}  // namespace vk::test
