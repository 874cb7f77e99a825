// The fluid and heat balance: the flows by kind of boundary, the imbalance
// against the change in the region, the cumulative totals and the report.
// The imbalance of a step is checked against the sum of the Newton residuals
// of the cells, which the balance does not compute.
#include "output/fluid_heat_balance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "input/arrays/wellallo.h"
#include "model/bc.h"
#include "model/cell_volume.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/source.h"
#include "model/variables.h"
#include "tests/support/flow_grid.h"
#include "tests/support/newton_rows.h"
#include "tests/support/text_lines.h"
#include "tests/support/tmpdir.h"

namespace vk {
namespace {

class Balance : public test::TmpDirTest {
protected:
    void SetUp() override
    {
        TmpDirTest::SetUp();
        prt.reset();
        run = vk::Run{};
        ASSERT_EQ(fio::open(unit_balance, "Out_balance", fio::Status::Replace), 0);
    }
    void TearDown() override
    {
        test::reset_modules();
        prt.reset();
        run = vk::Run{};
        ctl = Controls{};
        TmpDirTest::TearDown();
    }

    // The grid described by s, every column's top in its top layer.
    void grid(const test::FlowGridSetup& s)
    {
        ASSERT_TRUE(test::make_flow_grid(s));
        for (int c = 1; c <= mesh.nxy; ++c) {
            variables.ktop(c) = mesh.nz;
        }
    }
    // Numbering, properties and level n; then the start of the run.
    void finish()
    {
        ASSERT_TRUE(test::finish_flow_grid());
        sources();
        test::save_level_n();
        run.mass_init_tot = run.energy_init_tot = 0.0;
        for_each_storage_cell([](int n, double) {
            run.mass_init_tot += variables.mass(n);
            run.energy_init_tot += variables.energy(n);
        });
    }
    // Sources and storage after a change of the state, as an iteration has them.
    static void sources()
    {
        wellallo();
        storage_terms();
    }
    // Pressures of cells n scaled by f, the properties recomputed.
    static void press(std::initializer_list<int> cells, double f)
    {
        for (int n : cells) {
            variables.p(n) *= f;
        }
        ASSERT_TRUE(test::update_flow_state());
        sources();
    }

    // Sums of the mass and energy residuals (times delt) of every row that
    // is not a unit row, and the sums of their magnitudes.
    struct ResidualSums {
        double rm = 0.0, re = 0.0, rm_abs = 0.0, re_abs = 0.0;
    };
    static ResidualSums residual_sums()
    {
        ResidualSums s;
        for (int n = 1; n <= mesh.nxyz; ++n) {
            if (cell_code(n) == -1 || row_rule(n) == RowRule::constant_value) {
                continue;
            }
            const CellRows r = test::rows_of(n);
            if (!r.mass_unit) {
                s.rm += r.rm * run.delt;
                s.rm_abs += std::abs(r.rm) * run.delt;
            }
            s.re += r.re * run.delt;
            s.re_abs += std::abs(r.re) * run.delt;
        }
        return s;
    }
    // Fluid and heat imbalance of the step: the change in the region less
    // the net inflow, as the balance finds them after one step.
    static double fluid_imbalance() { return run.balcum(5); }
    static double heat_imbalance() { return run.balcum(6); }

    std::vector<std::string> report() { return test::file_lines("Out_balance", unit_balance); }
};

// 3 x 1 x 3 slice: a specified-pressure and a seeping cell in the top row,
// between them a rained-on cell with an injection well open in it alone; a
// basal-heat cell and a constant cell in the bottom row.
TEST_F(Balance, EveryKindOfBoundaryInItsOwnTotalAndTheImbalanceIsTheResidualOfTheCells)
{
    test::FlowGridSetup s;
    s.nx = 3;
    s.nz = 3;
    grid(s);
    const int fixed_p = cell_of(1, 1, 3), rain = cell_of(2, 1, 3), seep = cell_of(3, 1, 3);
    const int basal = cell_of(1, 1, 1), constant = cell_of(3, 1, 1);
    test::set_code(fixed_p, 10);
    bc.hspec(fixed_p) = test::h_of_tp(1e7, 60.0);
    test::set_code(rain, 20);
    test::set_code(seep, 30, true);
    variables.p(seep) = ctl.patm;
    test::set_code(basal, 2);
    test::set_code(constant, 11);
    bc.qcond(1) = 90.0;          // erg/(s cm^2)
    bc.qprec(2) = 3.0e-8;        // cm/s
    bc.rhoprec(2) = 0.999;
    bc.hprec(2) = test::h_of_tp(ctl.patm, 12.0);
    source.isrc(rain) = 1;
    source.wellq(2) = 0.5;       // g/s
    source.wellh(2) = test::h_of_tp(1e7, 80.0);
    finish();

    press({cell_of(1, 1, 2), cell_of(2, 1, 1), rain}, 1.002);
    fluid_heat_balance();

    const double dt = run.delt;
    const double area = column_area(2, 1);
    const Array1<double>& c = run.balcum;
    // Precipitation from its own rate: the well's share in the same cell is not in it.
    EXPECT_DOUBLE_EQ(run.preccum(1), 3.0e-8 * area * 0.999 * dt);
    EXPECT_DOUBLE_EQ(run.preccum(2), run.preccum(1) * bc.hprec(2));
    EXPECT_DOUBLE_EQ(c(9), 0.5 * dt);
    EXPECT_DOUBLE_EQ(c(10), 0.0);
    EXPECT_DOUBLE_EQ(c(14), 0.5 * source.wellh(2) * dt);
    EXPECT_DOUBLE_EQ(c(13), 90.0 * column_area(1, 1) * dt);
    // The seeping cell discharges what comes to it.
    double qin = 0.0;
    mass_inflow_active(qin, 3, 1, 3);
    const double d = qin - (variables.mass(seep) - variables.mass_n(seep)) / dt;
    ASSERT_GT(d, 0.0);
    EXPECT_DOUBLE_EQ(c(8), -d * dt);
    EXPECT_DOUBLE_EQ(c(12), -d * dt * variables.h(seep));
    EXPECT_NE(c(7), 0.0);
    EXPECT_NE(c(11), 0.0);

    // Whatever is out of balance is what the cells' equations leave over.
    const ResidualSums r = residual_sums();
    const double fscale = c(1) + c(2) + r.rm_abs;
    const double hscale = c(3) + c(4) + r.re_abs;
    EXPECT_NEAR(fluid_imbalance(), r.rm, 1e-10 * fscale);
    EXPECT_NEAR(heat_imbalance(), r.re, 1e-10 * hscale);
    EXPECT_GT(std::abs(r.rm), 1e-6 * fscale);  // the state is not a solution: the test has teeth
}

// Specified-pressure cells: entering fluid carries hspec, leaving fluid the
// cell's own enthalpy; the two directions apart.
TEST_F(Balance, SpecifiedPressureInflowCarriesHspecAndOutflowTheCellsEnthalpy)
{
    struct Case {
        double f;  // pressure factor of the neighbour
        bool inflow;
    };
    for (const Case& k : {Case{0.99, true}, Case{1.01, false}}) {
        run = vk::Run{};
        test::FlowGridSetup s;
        s.nx = 2;
        s.grav = 0.0;
        grid(s);
        test::set_code(1, 10);
        bc.hspec(1) = test::h_of_tp(1e7, 70.0);
        finish();
        press({2}, k.f);
        fluid_heat_balance();
        double fm = 0.0;
        mass_inflow(fm, 1, 1, 1);
        const double b = fm - (variables.mass(1) - variables.mass_n(1)) / run.delt;
        const double amount = std::abs(b) * run.delt;
        EXPECT_EQ(-b > 0.0, k.inflow);
        const double h = k.inflow ? bc.hspec(1) : variables.h(1);
        EXPECT_DOUBLE_EQ(run.balcum(7), k.inflow ? amount : -amount) << k.f;
        EXPECT_DOUBLE_EQ(run.balcum(11), k.inflow ? h * amount : -h * amount) << k.f;
        EXPECT_DOUBLE_EQ(run.balcum(k.inflow ? 1 : 2), amount);
    }
}

// A rained-on seepage cell (code 50, or 30 on a column that the rain reaches
// too) takes the rain while it does not seep; while it seeps it takes no
// source, but its held cell discharges or takes water in through the face,
// at its own enthalpy (it stops seeping only after the step). Whatever the
// case, the balance books what the rows take: its imbalance is the rows'
// residual.
TEST_F(Balance, RainedOnSeepageCellBooksWhatItsRowsTake)
{
    struct Case {
        int code;
        bool seeping;
        double below_p;  // pressure of the cell below
        int rain, seepage;  // sign of the precipitation and of the net seepage booked
    };
    const Case cases[] = {
        {50, false, 1e7, 1, 0},
        {30, false, 1e7, 1, 0},
        {50, true, 2e7, 0, -1},   // discharges what comes up to it
        {50, true, 0.5e6, 0, 1},  // the cell below draws water in through the face
        {30, true, 0.5e6, 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.code) + (k.seeping ? " seeping, " : " not seeping, ") +
                     std::to_string(k.below_p));
        run = vk::Run{};
        test::FlowGridSetup s;
        s.nz = 2;
        grid(s);
        const int top = cell_of(1, 1, 2);
        test::set_code(top, k.code, k.seeping);
        bc.qprec(1) = 1.0e-8;
        bc.rhoprec(1) = 1.0;
        bc.hprec(1) = 1.0e9;
        variables.p(1) = k.below_p;
        variables.p(top) = ctl.patm;
        finish();
        fluid_heat_balance();

        const double dt = run.delt;
        const double rain = bc.qprec(1) * column_area(1, 1) * bc.rhoprec(1);
        EXPECT_DOUBLE_EQ(run.preccum(1), k.rain * rain * dt);
        EXPECT_DOUBLE_EQ(run.preccum(2), k.rain * rain * bc.hprec(1) * dt);
        const Array1<double>& c = run.balcum;
        EXPECT_EQ((c(8) > 0.0) - (c(8) < 0.0), k.seepage);
        if (k.seeping) {
            double fm = 0.0;
            mass_inflow_active(fm, 1, 1, 2);
            const double supply = (variables.mass(top) - variables.mass_n(top)) / dt - fm;
            EXPECT_DOUBLE_EQ(c(8), supply * dt);
            EXPECT_DOUBLE_EQ(c(12), supply * variables.h(top) * dt);
            EXPECT_DOUBLE_EQ(supply > 0.0 ? c(1) : c(2), std::abs(supply) * dt);
        }
        const ResidualSums r = residual_sums();
        EXPECT_NEAR(fluid_imbalance(), r.rm, 1e-10 * (c(1) + c(2) + r.rm_abs));
        EXPECT_NEAR(heat_imbalance(), r.re, 1e-10 * (c(3) + c(4) + r.re_abs));
    }
}

// A single layer with rain and basal heat: the one cell carries code 20, and
// its basal heat still counts.
TEST_F(Balance, BasalHeatOfARainedOnSingleLayerCounts)
{
    test::FlowGridSetup s;
    s.nx = 2;
    grid(s);
    test::set_code(1, 20);
    bc.qcond(1) = 50.0;
    bc.qprec(1) = 1.0e-8;
    bc.rhoprec(1) = 1.0;
    bc.hprec(1) = test::h_of_tp(ctl.patm, 10.0);
    finish();
    press({2}, 1.001);
    fluid_heat_balance();
    EXPECT_DOUBLE_EQ(run.balcum(13), 50.0 * column_area(1, 1) * run.delt);
    const ResidualSums r = residual_sums();
    EXPECT_NEAR(heat_imbalance(), r.re, 1e-10 * (run.balcum(3) + run.balcum(4) + r.re_abs));
}

TEST_F(Balance, ReportOfAClosedRegion)
{
    test::FlowGridSetup s;
    s.nx = 2;
    s.grav = 0.0;
    grid(s);
    finish();
    run.istep = 7;
    run.simtime = 3600.0;
    prt.prtnext.fill(1.0e6);
    prt.prtint(14) = 3600.0;
    prt.prtnext(14) = 3600.0;
    fluid_heat_balance();  // nothing moves: every amount 0
    press({1}, 1.01);
    run.istep = 8;
    run.simtime = 7200.0;
    ctl.itunit = 2;
    fluid_heat_balance();  // only the change in the region
    const std::vector<std::string> l = report();
    ASSERT_EQ(l.size(), 2 * 69u);
    auto dots = [](std::string label) {
        label.resize(52, '.');
        return label;
    };
    const std::vector<std::string> head = {
        "",
        std::string(20, ' ') + "*** Output at End of Time Step No.     7 ***",
        "",
        "     " + dots("Time ") + "   3.600E+03 (s)",
        "",
        std::string(30, ' ') + "*** Global Flow Balance Summary ***",
        std::string(15, ' ') + "Current Time Step" + std::string(25, ' ') + "Rates" + std::string(18, ' ') + "Amounts",
        "",
        " " + dots("Fluid inflow ") + "  0.000000E+00  (g/s)     0.000000E+00 (g)",
    };
    EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 9), head);
    EXPECT_EQ(l[12], " " + dots("Percent imbalance ") + std::string(28, ' ') + "    0.00");
    // The 52-character label takes no dots; the records of amounts end with an empty line.
    EXPECT_EQ(l[23], " Step total precipitation flux b.c. fluid net inflow   0.000000E+00 (g)");
    EXPECT_EQ(l[26], "");
    EXPECT_EQ(l[27], "");
    EXPECT_EQ(l[28], " Step total specified h (or T) or associated with");
    EXPECT_EQ(l[24], " " + dots("Step total seepage b.c. fluid net inflow ") + "  0.000000E+00 (g)");
    EXPECT_EQ(l[42], " Fluid (liquid + vapor + super-critical) in region .." +
                         fio::format("(1P,E14.6)", {run.mass_init_tot}) + " (g)");
    EXPECT_EQ(l[47], " " + dots("Percent imbalance ") + "        0.00");
    EXPECT_EQ(l[67], " " + dots("Cumulative source fluid heat net inflow ") + "  0.000000E+00 (erg)");
    EXPECT_EQ(l[68], "");
    // Second report: the time in years, the change alone shows as 100 percent.
    EXPECT_EQ(l[69 + 3], "     " + dots("Time ") + fio::format("(1P,G12.3)", {7200.0 / 31557600.0}) + " (yr)");
    EXPECT_EQ(l[69 + 12], " " + dots("Percent imbalance ") + std::string(28, ' ') + "  100.00");
    EXPECT_DOUBLE_EQ(run.tnext, 7200.0 + 3600.0);
}

TEST_F(Balance, WithoutABalanceIntervalTheTotalsStillAccumulate)
{
    test::FlowGridSetup s;
    s.nx = 2;
    grid(s);
    source.isrc(1) = 1;
    source.wellq(1) = -0.2;
    finish();
    run.tnext = 42.0;
    prt.prtnext(14) = 99.0;
    fluid_heat_balance();
    fluid_heat_balance();
    EXPECT_DOUBLE_EQ(run.balcum(10), 2 * 0.2 * run.delt);
    EXPECT_TRUE(report().empty());
    EXPECT_DOUBLE_EQ(run.tnext, 42.0);
    EXPECT_DOUBLE_EQ(prt.prtnext(14), 99.0);
}

}  // namespace
}  // namespace vk
