// Conservation over whole runs: in every balance report of "Out_balance" the
// residual imbalance of fluid and of heat, for the step and since the start,
// stays within 1e-8 of what flowed in and out over that time.
#include <gtest/gtest.h>

#include "tests/verification/balance_report.h"
#include "tests/verification/verification_run.h"

namespace vk::test {
namespace {

void check_balance(const std::string& problem)
{
    const std::vector<BalanceReport> reports = read_balance();
    ASSERT_GE(reports.size(), 10u) << problem;
    Misfit fluid{"|fluid residual| / (inflow + outflow) of a step", 1e-8};
    Misfit fluid_cum{"|fluid residual| / (inflow + outflow) since the start", 1e-8};
    Misfit heat{"|heat residual| / (inflow + outflow) of a step", 1e-8};
    Misfit heat_cum{"|heat residual| / (inflow + outflow) since the start", 1e-8};
    PlotTable plot(problem, "step,fluid_step,fluid_cumulative,heat_step,heat_cumulative");
    for (const BalanceReport& r : reports) {
        const BalanceTotals& s = r.step_totals;
        const BalanceTotals& c = r.cumulative;
        const double fs = s.fluid_residual / (s.fluid_in + s.fluid_out);
        const double fc = c.fluid_residual / (c.fluid_in + c.fluid_out);
        const double hs = s.heat_residual / (s.heat_in + s.heat_out);
        const double hc = c.heat_residual / (c.heat_in + c.heat_out);
        const std::string step = "step " + std::to_string(r.step);
        fluid.add_scaled(fs, step);
        fluid_cum.add_scaled(fc, step);
        heat.add_scaled(hs, step);
        heat_cum.add_scaled(hc, step);
        plot.row({static_cast<double>(r.step), fs, fc, hs, hc});
    }
    fluid.check(problem);
    fluid_cum.check(problem);
    heat.check(problem);
    heat_cum.check(problem);
}

TEST_F(Verification, ClosedBoxWithWellsAndBasalHeatConservesMassAndEnergy)
{
    VK_RUN_VERIFICATION_PROBLEM("balance_closed");
    check_balance("balance_closed");
}

TEST_F(Verification, OpenBoxWithSeepageAndPrecipitationConservesMassAndEnergy)
{
    VK_RUN_VERIFICATION_PROBLEM("balance_open");
    check_balance("balance_open");
}

}  // namespace
}  // namespace vk::test
