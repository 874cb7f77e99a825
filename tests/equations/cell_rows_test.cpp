// The row rules of a cell by its boundary code: storage and sources of an
// ordinary cell, the unit rows of a constant-value cell, and the boundary
// supply of specified-pressure and seeping cells with the enthalpy it
// carries and the inflow routine that measures it.
#include <gtest/gtest.h>

#include "equations/cell_rows.h"
#include "equations/mass_inflow.h"
#include "tests/support/flow_grid.h"
#include "tests/support/newton_rows.h"

namespace vk::test {
namespace {

class CellRowsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ctl.cylind = false;
        reset_modules();
    }

    // A row of three liquid cells; cell 1 has code `code`, cell 2 a higher
    // pressure than cell 1 when `inflow`, else a lower one. Cell 1's mass
    // and energy have grown by `gain` since level n.
    static void row_of_three(int code, bool seeping, bool inflow, double gain = 0.0)
    {
        FlowGridSetup s;
        s.nx = 3;
        ASSERT_TRUE(make_flow_grid(s));
        const double h = h_of_tp(1e7, 50.0);
        set_state(1, 1e7, h);
        set_state(2, inflow ? 1.02e7 : 0.98e7, h_of_tp(1e7, 90.0));
        set_state(3, 1e7, h);
        set_code(1, code, seeping);
        bc.hspec(1) = 9e9;
        source.qmsrc(1) = 3.0;
        source.qhsrc(1) = 5e9;
        fdeq.dqhsrc_dp(1) = 7.0;
        fdeq.dqhsrc_dh(1) = 11.0;
        ASSERT_TRUE(finish_flow_grid());
        variables.mass_n(1) -= gain * run.delt;
        variables.energy_n(1) -= 1e9 * gain * run.delt;
    }
};

TEST_F(CellRowsTest, RuleOfEachCode)
{
    FlowGridSetup s;
    s.nx = 3;
    s.nz = 3;
    ASSERT_TRUE(make_flow_grid(s));
    const struct {
        int code;
        bool seeping;
        RowRule rule;
    } cases[] = {{0, false, RowRule::ordinary},
                 {2, false, RowRule::ordinary},
                 {20, false, RowRule::ordinary},
                 {30, false, RowRule::ordinary},
                 {50, false, RowRule::ordinary},
                 {30, true, RowRule::seeping},
                 {50, true, RowRule::seeping},
                 {10, false, RowRule::specified_pressure},
                 {11, false, RowRule::constant_value}};
    int n = 0;
    for (const auto& c : cases) {
        set_code(++n, c.code, c.seeping);
        EXPECT_EQ(row_rule(n), c.rule) << "code " << c.code << (c.seeping ? " seeping" : "");
    }
}

// A cell without neighbours: its rows hold only its storage and sources.
TEST_F(CellRowsTest, IsolatedCellHasStorageAndSourcesOnly)
{
    for (const bool cyl : {false, true}) {
        SCOPED_TRACE(cyl ? "cylindrical" : "Cartesian");
        FlowGridSetup s;
        s.cylind = cyl;
        s.dz = 30.0;
        ASSERT_TRUE(make_flow_grid(s));
        source.qmsrc(1) = 3.0;
        source.qhsrc(1) = 5e9;
        fdeq.dqhsrc_dp(1) = 7.0;
        fdeq.dqhsrc_dh(1) = 11.0;
        ASSERT_TRUE(finish_flow_grid());
        variables.p(1) = 1.01e7;
        ASSERT_TRUE(update_flow_state());
        const Variables& v = variables;
        const double vdt = (cyl ? 3.1415926535898 * (110.0 * 110.0 - 100.0) * 30.0 : 100.0 * 100.0 * 30.0) / run.delt;
        const CellRows r = rows_of(1);
        EXPECT_FALSE(r.mass_unit || r.energy_unit);
        EXPECT_DOUBLE_EQ(r.rm, (v.mass(1) - v.mass_n(1)) / run.delt - 3.0);
        EXPECT_DOUBLE_EQ(r.re, (v.energy(1) - v.energy_n(1)) / run.delt - 5e9);
        EXPECT_NE(v.mass(1), v.mass_n(1));
        EXPECT_DOUBLE_EQ(r.mp, fdeq.dmstor_dp(1) * vdt);
        EXPECT_DOUBLE_EQ(r.mh, fdeq.dmstor_dh(1) * vdt);
        EXPECT_DOUBLE_EQ(r.ep, fdeq.destor_dp(1) * vdt - 7.0);
        EXPECT_DOUBLE_EQ(r.eh, fdeq.destor_dh(1) * vdt - 11.0);
    }
}

TEST_F(CellRowsTest, ConstantValueCellHasUnitRows)
{
    row_of_three(11, false, true, 1.0);
    const CellRows r = rows_of(1);
    EXPECT_TRUE(r.mass_unit);
    EXPECT_TRUE(r.energy_unit);
    EXPECT_EQ(r.rm, 0.0);
    EXPECT_EQ(r.re, 0.0);
    EXPECT_EQ(r.mp, 1.0);
    EXPECT_EQ(r.mh, 0.0);
    EXPECT_EQ(r.ep, 0.0);
    EXPECT_EQ(r.eh, 1.0);
    const RowEntries e = neighbour_entries(1, 2);
    EXPECT_EQ(e.mp, 0.0);
    EXPECT_EQ(e.eh, 0.0);
    // Its neighbour keeps the face to it.
    EXPECT_NE(neighbour_entries(2, 1).mp, 0.0);
}

// The boundary supply S_b = (M - M0)/dt - QIN and the energy E_b it carries:
// the specified enthalpy for fluid entering a code-10 cell, the cell's own
// for fluid leaving it and for every seeping cell. No source enters. The
// entries take the slopes of E_b: S_b itself where E_b is at the cell's
// enthalpy, and h_b times the slopes of S_b.
TEST_F(CellRowsTest, BoundarySupplyOfHeldPressureCells)
{
    const struct {
        const char* what;
        int code;
        bool seeping, inflow;
        double gain;      // storage gain (g/s)
        bool at_hspec;    // E_b at hspec, no H entry
    } cases[] = {
        {"code 10, inflow beyond the storage gain", 10, false, true, 0.0, false},
        {"code 10, supplied from the boundary", 10, false, false, 0.0, true},
        {"code 10, S_b = 0", 10, false, false, -1.0, false},
        {"seeping, storage gain beyond the inflow", 30, true, false, 0.0, false},
        {"seeping code 50, discharging", 50, true, true, 0.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        row_of_three(c.code, c.seeping, c.inflow);
        double qin = 0;
        mass_inflow(qin, 1, 1, 1);
        const Variables& v = variables;
        double gain = c.gain;
        if (gain < 0.0) {
            gain = qin;  // S_b exactly 0
        }
        variables.mass_n(1) = v.mass(1) - gain * run.delt;
        const double sb = gain - qin;
        const FaceSums s = face_sums(1);
        const CellRows r = rows_of(1);
        EXPECT_TRUE(r.mass_unit);
        EXPECT_FALSE(r.energy_unit);
        EXPECT_EQ(r.rm, 0.0);
        EXPECT_EQ(r.mp, 1.0);
        EXPECT_EQ(r.mh, 0.0);
        if (c.gain < 0.0) {
            EXPECT_EQ(sb, 0.0);
        } else {
            EXPECT_EQ(sb > 0.0, !c.inflow);
        }
        const double eb = (c.at_hspec ? 9e9 : v.h(1)) * sb;
        const double vdt = 1e6 / run.delt;
        EXPECT_NEAR(r.re, (v.energy(1) - v.energy_n(1)) / run.delt - s.qe - eb, 1e-12 * std::abs(s.qe));
        const double hb = c.at_hspec ? 9e9 : v.h(1);
        const double dsb_dp = fdeq.dmstor_dp(1) * vdt - s.dqm_dp;
        const double dsb_dh = fdeq.dmstor_dh(1) * vdt - s.dqm_dh;
        EXPECT_NEAR(r.ep, fdeq.destor_dp(1) * vdt - s.dqe_dp - hb * dsb_dp, 1e-12 * std::abs(r.ep));
        EXPECT_NEAR(r.eh, fdeq.destor_dh(1) * vdt - s.dqe_dh - (c.at_hspec ? 0.0 : sb) - hb * dsb_dh,
                    1e-12 * std::abs(r.eh));
        EXPECT_EQ(r.hsupply, hb);
        const RowEntries e = neighbour_entries(1, 2);
        EXPECT_EQ(e.mp, 0.0);
        EXPECT_EQ(e.mh, 0.0);
        EXPECT_NE(e.ep, 0.0);
    }
}

// Code 10 measures its supply over every face in the grid, a seeping cell
// leaves out neighbours of code -1 (here across a face that still carries
// flow).
TEST_F(CellRowsTest, SeepingCellsLeaveOutInactiveNeighbours)
{
    for (const int code : {10, 30}) {
        SCOPED_TRACE(code);
        row_of_three(code, true, true);
        set_code(2, -1);
        double q_all = 0, q_act = 0;
        mass_inflow(q_all, 1, 1, 1);
        mass_inflow_active(q_act, 1, 1, 1);
        ASSERT_GT(q_all, 0.0);
        ASSERT_EQ(q_act, 0.0);
        const Variables& v = variables;
        const double sb = (v.mass(1) - v.mass_n(1)) / run.delt - (code == 10 ? q_all : q_act);
        const CellRows r = rows_of(1);
        EXPECT_DOUBLE_EQ(r.re, (v.energy(1) - v.energy_n(1)) / run.delt - v.h(1) * sb);
    }
}

// Code 30 or 50 while not seeping is an ordinary cell and takes its
// sources, precipitation included.
TEST_F(CellRowsTest, NonSeepingSeepageCellTakesItsSources)
{
    row_of_three(50, false, true);
    const FaceSums s = face_sums(1);
    const Variables& v = variables;
    const CellRows r = rows_of(1);
    EXPECT_FALSE(r.mass_unit);
    EXPECT_DOUBLE_EQ(r.rm, (v.mass(1) - v.mass_n(1)) / run.delt - s.qm - 3.0);
    EXPECT_DOUBLE_EQ(r.re, (v.energy(1) - v.energy_n(1)) / run.delt - s.qe - 5e9);
    EXPECT_DOUBLE_EQ(r.eh, fdeq.destor_dh(1) * 1e6 / run.delt - s.dqe_dh - 11.0);
}

}  // namespace
}  // namespace vk::test
