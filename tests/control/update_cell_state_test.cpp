// The update of a cell's state within a try: a well's shares among its open
// cells follow their mobilities in the first three iterations and are held
// from the fourth, as the Newton matrix holds them; a new try shares afresh.
#include <gtest/gtest.h>

#include <cmath>

#include "control/update_cell_state.h"
#include "model/run.h"
#include "model/source.h"
#include "model/variables.h"
#include "properties/phreg.h"
#include "tests/support/errflags.h"
#include "tests/support/flow_grid.h"

namespace vk::test {
namespace {

class UpdateCellStateTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        run.itnr = 0;
        reset_modules();
    }
};

TEST_F(UpdateCellStateTest, WellSharesAreHeldFromTheFourthIteration)
{
    FlowGridSetup s;
    s.nz = 2;
    ASSERT_TRUE(make_flow_grid(s));
    set_state(1, 1.01e7, h_of_tp(1.01e7, 300.0));
    set_state(2, 1.0e7, h_of_tp(1.0e7, 300.0));
    source.isrc(1) = source.isrc(2) = 1;
    source.wellq(1) = -2.0;
    ASSERT_TRUE(finish_flow_grid()) << testing::PrintToString(set_errflags());

    auto iteration = [](int itnr) {
        run.itnr = itnr;
        for (int n = 1; n <= mesh.nxyz; ++n) {
            variables.ind_nr(n) = variables.ind(n);
        }
        phreg(variables.p, variables.h);
        update_cell_state(false);
    };
    iteration(3);
    const double liquid = source.qmwell(1);
    ASSERT_NEAR(liquid + source.qmwell(2), -2.0, 1e-12);
    // The lower cell boils: its mobility and its share would change.
    set_state(1, 1.01e7, h_two_phase(1.01e7, 0.5));
    iteration(4);
    ASSERT_EQ(variables.ind(1), 2);
    EXPECT_EQ(source.qmwell(1), liquid);
    iteration(7);
    EXPECT_EQ(source.qmwell(1), liquid);
    iteration(1);
    EXPECT_GT(std::abs(source.qmwell(1) - liquid), 1e-3);
    EXPECT_NEAR(source.qmwell(1) + source.qmwell(2), -2.0, 1e-12);
}

}  // namespace
}  // namespace vk::test
