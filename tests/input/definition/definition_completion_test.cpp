// The rock types in use with their default values, the echo of the
// lithostatic limit and the initial seepage state.
#include <gtest/gtest.h>

#include "input/definition/definition_completion.h"
#include "tests/input/arrays/state_fixture.h"

namespace vk {
namespace {

class DefinitionCompletion : public test::StateTest {};

TEST_F(DefinitionCompletion, RockTypesOfTheCellCodesInAscendingOrder)
{
    grid(3, 1, 2);
    ctl.newfmt = 2;
    // Type 3 occurs twice and must be listed once, and type 0 is no rock type, so the first five
    // cells give 1, 3 and 12.
    const int types[] = {3, 1, 12, 3, 0, 7};
    for (int n = 1; n <= 6; ++n) {
        parameters.irock(n) = types[n - 1];
    }
    // Cell 6 is not in the node list: its rock type is not in use.
    mesh.nnodelist = 5;
    // The defaults are placed in cell 1 alone, yet each type in use must receive them.
    parameters.cprock(1) = 1.0e7;
    parameters.rhorock(1) = 2.65;
    parameters.beta(1) = -1.0;
    units.kod(6) = 2;
    units.kod(7) = 2;
    units.kod(8) = 1;
    rock_types_in_use();
    ASSERT_EQ(parameters.nrock, 3);
    EXPECT_EQ(parameters.rock_list(1), 1);
    EXPECT_EQ(parameters.rock_list(2), 3);
    EXPECT_EQ(parameters.rock_list(3), 12);
    EXPECT_FALSE(parameters.rock_used(7));
    for (const int rt : {1, 3, 12}) {
        // The value -99.999 marks a property without a default. Property 8 gets it too, because
        // its code is 1 and not 2.
        for (int p = 1; p <= 5; ++p) {
            EXPECT_EQ(parameters.rock_val(p, rt), -99.999) << p << " " << rt;
        }
        EXPECT_EQ(parameters.rock_val(6, rt), 1.0e7);
        EXPECT_EQ(parameters.rock_val(7, rt), 2.65);
        EXPECT_EQ(parameters.rock_val(8, rt), -99.999);
    }
    // A type that is not in use keeps zero and does not get the marker.
    EXPECT_EQ(parameters.rock_val(1, 7), 0.0);
}

TEST_F(DefinitionCompletion, OtherSliceLayoutsUseNoRockTypes)
{
    grid(2, 1, 1);
    // Cell type 4 is set throughout, so the empty list is due to the layout code alone.
    ctl.newfmt = 1;
    parameters.irock.fill(4);
    rock_types_in_use();
    EXPECT_EQ(parameters.nrock, 0);
    EXPECT_FALSE(parameters.rock_used(4));
}

TEST_F(DefinitionCompletion, SeepageCellsAboveAtmosphericStartSeeping)
{
    grid(4, 1, 1);
    ctl.patm = 1.0e6;
    const int codes[] = {30, 50, 30, 0};
    const double p[] = {1.5e6, 1.0e6, 0.8e6, 2.0e6};
    for (int i = 1; i <= 4; ++i) {
        code(i, 1, 1) = codes[i - 1];
        variables.p(i) = p[i - 1];
    }
    // Cell 3 starts as seeping but lies below atmospheric pressure, so the call has to clear the
    // switch.
    bc.seeping(3, 1) = true;
    EXPECT_TRUE(init_seepage_state());
    EXPECT_EQ(variables.p(1), 1.0e6);
    EXPECT_TRUE(bc.seeping(1, 1));
    // Pressure exactly at atmospheric already counts as seeping, so the comparison includes
    // equality.
    EXPECT_EQ(variables.p(2), 1.0e6);
    EXPECT_TRUE(bc.seeping(2, 1));
    EXPECT_EQ(variables.p(3), 0.8e6);
    EXPECT_FALSE(bc.seeping(3, 1));
    // Code 0 is no seepage cell, so 2.0e6 is not lowered.
    EXPECT_EQ(variables.p(4), 2.0e6);
    EXPECT_FALSE(bc.seeping(4, 1));
    // Already at atmospheric pressure: nothing moves.
    EXPECT_FALSE(init_seepage_state());
}

TEST_F(DefinitionCompletion, LithostaticLimitEchoInPressureUnits)
{
    grid(2, 1, 1);
    deactivate(2, 1, 1);
    units.unitfac(11) = 1.0e6;
    units.unitlab(11) = pad_label("(bar)");
    // The echo divides by the unit factor, so 2.5e7 prints as 25.00. The inactive second cell
    // prints as 12 blanks.
    ic.plith(1) = 2.5e7;
    echo_plith();
    const auto e = echo();
    EXPECT_TRUE(test::contains_block(
        e, {"", "--- Lithostatic Pressure Limit ---  (bar)        ", "", "           1           2", "  1   25.00    " + std::string(12, ' ')}))
        << test::joined(e);
}

}  // namespace
}  // namespace vk
