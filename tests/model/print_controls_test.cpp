// Which print controls need the face Darcy fluxes and cell mass fluxes.
#include <gtest/gtest.h>

#include "model/print_controls.h"

namespace vk {
namespace {

TEST(FaceFlowsNeeded, EveryOutputThatReadsTheFluxesAsksForThem)
{
    struct Case {
        int interval;  // output whose interval is set, 0 none
        int selection; // print selection set, 0 none
        bool needed;
    };
    const Case cases[] = {
        {0, 0, false}, {8, 0, true},  {18, 0, true}, {19, 0, true}, {1, 0, false}, {0, 9, true},  {0, 10, true},
        {0, 11, true}, {0, 15, true}, {0, 16, true}, {0, 17, true}, {0, 27, true}, {0, 28, true}, {0, 12, false},
    };
    for (const Case& c : cases) {
        prt.reset();
        if (c.interval > 0) prt.prtint(c.interval) = -1.0;
        if (c.selection > 0) prt.prtsel(c.selection) = 1;
        EXPECT_EQ(face_flows_needed(), c.needed) << "interval " << c.interval << " selection " << c.selection;
    }
    prt.reset();
}

}  // namespace
}  // namespace vk
