// The point-source reader: rates and injection enthalpies in the units of the
// group, the column check against wells, and the refusals of bad records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/run.h"
#include "input/arrays/sinknode.h"
#include "model/controls.h"
#include "model/units.h"
#include "model/source.h"
#include "properties/tp_to_rhoh.h"
#include "tests/input/arrays/source_fixture.h"

namespace vk {
namespace {

class SinknodeTest : public test::SourceReaderTest {
protected:
    // Collects the cells by rising cell number, not in the order of the records. Expected lists
    // must be written in that order, with the cells of slice 1 before those of slice 2.
    static std::vector<int> flagged()
    {
        std::vector<int> cells;
        for (int n = 1; n <= mesh.nxyz; ++n) {
            if (source.isrc(n) == 1) {
                cells.push_back(n);
            }
        }
        return cells;
    }
};

// A record holds i, j, k, rate and temperature. The rates are scaled by 1000: 0.25 kg/s becomes
// 250 g/s, and -0.5 becomes -500. A rate of 0 still marks its cell as a source.
TEST_F(SinknodeTest, InjectionByTemperatureProductionAndZeroRateArePointsOfTheirCells)
{
    temperature_source_units();
    input({"2 1 3 0.25 150.0", "3 2 1 -0.5 80.0", "1 2 4 0.0 20.0", "0 0 0 0 0", "NEXT"});
    sinknode();
    EXPECT_EQ(next_record(), "NEXT");
    EXPECT_FALSE(any_errflag());

    double rho = 0.0, h150 = 0.0, h0 = 0.0;
    // The pressure comes from the temperature band: 150 C lies between 95 and 170, which gives
    // 1e7, and 0 C gives 1e6. The expected enthalpies are computed by the same property routine,
    // so they can be compared exactly.
    tp_to_rhoh(150.0, 1e7, rho, h150);
    tp_to_rhoh(0.0, 1e6, rho, h0);
    EXPECT_EQ(source.qmnode(cell_of(2, 1, 3)), 250.0);
    EXPECT_EQ(source.hnode(cell_of(2, 1, 3)), h150);
    EXPECT_EQ(source.qmnode(cell_of(3, 2, 1)), -500.0);
    EXPECT_EQ(source.hnode(cell_of(3, 2, 1)), h0);  // a sink's temperature counts as 0 C
    EXPECT_EQ(source.qmnode(cell_of(1, 2, 4)), 0.0);
    EXPECT_EQ(flagged(), (std::vector<int>{cell_of(2, 1, 3), cell_of(3, 2, 1), cell_of(1, 2, 4)}));

    const auto e = echo();
    EXPECT_TRUE(test::contains_block(
        e, {"", std::string(18, ' ') + "Point source location indices    i:   2,  j:   1,  k:   3",
            std::string(18, ' ') + "Point Source Node Flow Rate .........   0.2500     (kg/s)       ",
            std::string(18, ' ') + "Point Source Fluid Temperature .......    150.0     (Deg.C)"}));
    EXPECT_TRUE(test::has_text(e, "Calculated Source Fluid Enthalpy    632."));
    EXPECT_TRUE(test::has_text(e, "Point Sink Node Flow Rate .........  -0.5000     (kg/s)"));
    // The zero-rate point is echoed as a source, with its temperature.
    EXPECT_TRUE(test::has_text(e, "Point Source Fluid Temperature .......    20.00     (Deg.C)"));
}

// The factors are set by hand to show that rate and enthalpy are scaled separately: 12.0 times 1
// stays 12.0, and 2.0e6 J/kg times 1e4 is 2.0e10 erg/g. The echo keeps the value and unit of the
// input.
TEST_F(SinknodeTest, InjectionByEnthalpyInTheGroupUnits)
{
    units.unitfac(kind::SRC1) = 1.0;
    units.unitlab(kind::SRC1) = pad_label("(g/s)");
    units.unitfac(kind::SRC2) = 1.0e4;
    units.unitlab(kind::SRC2) = pad_label("(J/kg)");
    input({"1 1 1 12.0 2.0e6", "0 0 0 0 0"});
    sinknode();
    EXPECT_EQ(source.qmnode(cell_of(1, 1, 1)), 12.0);
    EXPECT_EQ(source.hnode(cell_of(1, 1, 1)), 2.0e10);
    EXPECT_TRUE(test::has_text(echo(), "Point Source Fluid Enthalpy ..........   2.0000E+06 (J/kg)"));
}

// Each of the first four records breaks one index, on a grid of 3 by 2 by 4. A zero or negative i
// alone does not end the block, so the good record behind them must still be stored.
TEST_F(SinknodeTest, IndicesOutsideTheGridStoreNothingAndTheNextRecordIsRead)
{
    cgs_source_units();
    input({"0 1 1 5.0 1e9", "1 3 1 5.0 1e9", "1 1 5 5.0 1e9", "-2 1 1 5.0 1e9", "2 2 2 6.0 1e9", "0 0 0 0 0", "NEXT"});
    const std::string screen = test::terminal_output([] { sinknode(); });
    EXPECT_EQ(next_record(), "NEXT");
    EXPECT_TRUE(run.errflag(105));
    EXPECT_EQ(flagged(), (std::vector<int>{cell_of(2, 2, 2)}));
    for (int n = 1; n <= mesh.nxyz; ++n) {
        EXPECT_EQ(source.qmnode(n), n == cell_of(2, 2, 2) ? 6.0 : 0.0);
    }
    EXPECT_NE(screen.find("ERROR - Invalid i,j,k indices of source/sink node: \n     i,j,k:     1    3    1\n"),
              std::string::npos);
    EXPECT_TRUE(test::has_line(log(), "     i,j,k:    -2    1    1"));
}

// The check looks at the rate of the whole column, so a well anywhere in it counts, and a
// production rate of -1.0 counts as much as an injection. The refused point keeps its rate in
// `qmnode`, but its cell is not flagged.
TEST_F(SinknodeTest, PointInTheColumnOfAWellIsRefusedButStored)
{
    cgs_source_units();
    source.wellq(column(3, 1)) = -1.0;
    input({"3 1 2 5.0 1e9", "0 0 0 0 0"});
    sinknode();
    EXPECT_TRUE(run.errflag(112));
    EXPECT_EQ(source.isrc(cell_of(3, 1, 2)), 0);
    EXPECT_EQ(source.qmnode(cell_of(3, 1, 2)), 5.0);
    EXPECT_TRUE(test::contains_block(log(), {"", "ERROR - Point source node in a cell column with a well",
                                             "          i,j,k =    3   1   2"}));
}

// In cylindrical coordinates j may be given as 0 and is taken as 1. The column carries a well rate
// here, yet no flag is set, because the check against wells is skipped. The echo leaves out j.
TEST_F(SinknodeTest, CylindricalSliceZeroIsTheFirstAndWellColumnsAreNotChecked)
{
    // The fixture has already built its own grid, so the modules are emptied before the
    // cylindrical one is set up.
    test::reset_modules();
    ctl.cylind = true;
    grid(3, 1, 2);
    sources();
    cgs_source_units();
    source.wellq(column(2, 1)) = 1.0;
    input({"2 0 2 5.0 1e9", "0 0 0 0 0"});
    sinknode();
    EXPECT_FALSE(any_errflag());
    EXPECT_EQ(source.isrc(cell_of(2, 1, 2)), 1);
    EXPECT_TRUE(test::has_line(echo(), std::string(18, ' ') + "Point source location indices    i:   2,  k:   2"));
}

// The block ends at the first unreadable record; the valid one behind it is left for the caller.
// Running out of input before the record of zeros gives the same flag and message, but the point
// read before it stays stored.
TEST_F(SinknodeTest, UnreadableRecordOrEndOfInputEndsTheBlockWithOneError)
{
    cgs_source_units();
    input({"1 1 x 5.0 1e9", "1 1 1 5.0 1e9"});
    std::string screen = test::terminal_output([] { sinknode(); });
    EXPECT_TRUE(run.errflag(106));
    EXPECT_EQ(screen, "ERROR - Problem with NODE input for point source/sink \n");
    EXPECT_EQ(next_record(), "1 1 1 5.0 1e9");

    // Without this the flag of the first half would still be set, and the second check could not
    // fail.
    clear_errflags();
    input({"1 1 1 5.0 1e9"});
    screen = test::terminal_output([] { sinknode(); });
    EXPECT_TRUE(run.errflag(106));
    EXPECT_EQ(screen, "ERROR - Problem with NODE input for point source/sink \n");
    EXPECT_EQ(source.isrc(cell_of(1, 1, 1)), 1);
}

}  // namespace
}  // namespace vk
