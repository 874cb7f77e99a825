// The well reader: rates and injection enthalpies in the units of the group,
// the temperature bands, the open cells, and the refusals of bad records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/run.h"
#include "input/arrays/sinkwell.h"
#include "input/arrays/source_enthalpy.h"
#include "model/controls.h"
#include "model/units.h"
#include "model/source.h"
#include "properties/tp_to_rhoh.h"
#include "tests/input/arrays/source_fixture.h"

namespace vk {
namespace {

class SinkwellTest : public test::SourceReaderTest {
protected:
    // Lists the open layers of one column from the bottom up, so a layer named twice in the input
    // appears once.
    static std::vector<int> open_cells_of(int i, int j)
    {
        std::vector<int> ks;
        for (int k = 1; k <= mesh.nz; ++k) {
            if (source.isrc(cell_of(i, j, k)) == 1) {
                ks.push_back(k);
            }
        }
        return ks;
    }
    // Gives the expected enthalpy from the same routine that the reader's results are compared
    // with. The density is a by-product of that call and is dropped.
    static double enthalpy_at(double t, double p)
    {
        double rho = 0.0, h = 0.0;
        tp_to_rhoh(t, p, rho, h);
        return h;
    }
};

// The lower limit of a band belongs to it: 94.9 C still gives 1e6, but 95.0 C gives 1e7. The pairs
// sit on both sides of each limit, at 95, 170, 260 and 300 C, and from 300 C upwards the pressure
// stays at 2.25e8.
TEST(SourceEnthalpyTest, TemperatureBandsChooseThePressureOfTheEnthalpy)
{
    struct Case {
        double t, p;
    };
    const Case cases[] = {{0.0, 1e6},   {94.9, 1e6},   {95.0, 1e7},  {169.99, 1e7}, {170.0, 5e7},
                          {259.9, 5e7}, {260.0, 1e8},  {299.9, 1e8}, {300.0, 2.25e8}, {450.0, 2.25e8}};
    for (const Case& c : cases) {
        EXPECT_EQ(band_pressure(c.t), c.p) << "T = " << c.t;
    }
}

// A well takes two records: i, j, rate, temperature and number of layers, then the layer indices.
// 2.5 kg/s is stored as 2500 g/s. 100 C falls in the band of 1e7 and 300 C in that of 2.25e8.
TEST_F(SinkwellTest, InjectionByTemperatureTakesTheEnthalpyOfWaterAtTheBandPressure)
{
    temperature_source_units();
    input({"2 1 2.5 100.0 2", "1 3", "3 2 1.0 300.0 1", "4", "0 0 0 0 0", "NEXT"});
    sinkwell();
    EXPECT_EQ(next_record(), "NEXT");
    EXPECT_FALSE(any_errflag());

    const int m = column(2, 1);
    EXPECT_EQ(source.wellq(m), 2500.0);
    EXPECT_EQ(source.wellh(m), enthalpy_at(100.0, 1e7));
    // Liquid water at 100 C: about 419 kJ/kg.
    EXPECT_NEAR(source.wellh(m), 4.19e9, 0.01e9);
    EXPECT_EQ(open_cells_of(2, 1), (std::vector<int>{1, 3}));
    EXPECT_EQ(source.wellh(column(3, 2)), enthalpy_at(300.0, 2.25e8));
    EXPECT_EQ(open_cells_of(3, 2), (std::vector<int>{4}));

    const auto e = echo();
    EXPECT_TRUE(test::contains_block(e, {"", std::string(18, ' ') + "Well location indices    i:    2, j:    1"}));
    EXPECT_TRUE(test::has_text(e, "Injection Well Flow Rate ..........    2.500     (kg/s)"));
    EXPECT_TRUE(test::has_text(e, "Injection Fluid Temperature .......    100.0     (Deg.C)"));
    EXPECT_TRUE(test::has_text(e, "Calculated Injection Fluid Enthalpy    419."));
    EXPECT_TRUE(test::has_text(e, std::string(23, ' ') + "Well open interval indices   k:    1   3"));
}

// For injection, 0.5 kg/s becomes 500 g/s and 1200 kJ/kg times 1e7 is 1.2e10 erg/g. For production
// the given 80 C has no effect: the enthalpy is that of 0 C at the 1e6 of the lowest band.
TEST_F(SinkwellTest, InjectionByEnthalpyAndProductionWithATemperatureZeroed)
{
    units.unitfac(kind::SRC1) = 1.0e3;
    units.unitlab(kind::SRC1) = pad_label("(kg/s)");
    units.unitfac(kind::SRC2) = 1.0e7;
    units.unitlab(kind::SRC2) = pad_label("(kJ/kg)");
    input({"1 1 0.5 1200.0 1", "2", "0 0 0 0 0"});
    sinkwell();
    EXPECT_EQ(source.wellq(column(1, 1)), 500.0);
    EXPECT_EQ(source.wellh(column(1, 1)), 1.2e10);
    auto e = echo();
    EXPECT_TRUE(test::has_text(e, "Injection Fluid Enthalpy ..........    1200.     (kJ/kg)"));

    // A production well given with a temperature: its value is taken as 0 C.
    fio::open(unit_echo, "Out_Probdefine", fio::Status::Replace, fio::Action::Write);
    temperature_source_units();
    input({"2 2 -0.8 80.0 1", "3", "0 0 0 0 0"});
    sinkwell();
    const int m = column(2, 2);
    EXPECT_EQ(source.wellq(m), -800.0);
    EXPECT_EQ(source.wellh(m), enthalpy_at(0.0, 1e6));
    e = echo();
    EXPECT_TRUE(test::has_text(e, "Production Well Flow Rate .........  -0.8000     (kg/s)"));
    EXPECT_FALSE(test::has_text(e, "Injection"));
}

// A refused well must still use up its layer record, or the reader would take the layers for the
// next well. Flag 114 staying clear shows that the reading kept in step.
TEST_F(SinkwellTest, InvalidLocationOrLayerCountStoresNothingAndPassesOverItsLayers)
{
    cgs_source_units();
    // i out of range; j out of range; nlayers 0 (one record still taken);
    // nlayers above nz (its record taken); then a good well.
    input({"4 1 1.0 1e9 2", "1 2", "1 3 1.0 1e9 1", "1", "2 2 1.0 1e9 0", "", "1 2 1.0 1e9 5", "1 2 3 4 5",
           "3 1 7.0 2e9 1", "2", "0 0 0 0 0", "NEXT"});
    std::string screen = test::terminal_output([] { sinkwell(); });
    EXPECT_EQ(next_record(), "NEXT");
    EXPECT_TRUE(run.errflag(108));
    EXPECT_FALSE(run.errflag(114));
    // The layers of a refused well are passed over without a range check: the record "1 2 3 4 5"
    // names layer 5 of 4 and still does not set this flag.
    EXPECT_FALSE(run.errflag(109));
    for (int m = 1; m <= mesh.nxy; ++m) {
        EXPECT_EQ(source.wellq(m), m == column(3, 1) ? 7.0 : 0.0) << "column " << m;
    }
    for (int n = 1; n <= mesh.nxyz; ++n) {
        EXPECT_EQ(source.isrc(n), n == cell_of(3, 1, 2) ? 1 : 0) << "cell " << n;
    }
    EXPECT_NE(screen.find("ERROR - Invalid i,j indices or nlayers of well: \n     i, j, nlayers:     4    1    2"),
              std::string::npos);
    const auto l = log();
    EXPECT_TRUE(test::has_line(l, "     i, j, nlayers:     2    2    0"));
    EXPECT_TRUE(test::has_line(l, "     i, j, nlayers:     1    2    5"));
}

// The count of 6 is more than the 4 layers of the grid, but all six indices must be read to find
// the next well. They fill two lines; stopping after the first would leave "5 6" to be read as a
// well record and set flag 114.
TEST_F(SinkwellTest, LayerRecordLongerThanTheColumnIsReadWholeOverItsLines)
{
    cgs_source_units();
    input({"1 1 1.0 1e9 6", "1 2 3 4", "5 6", "3 1 7.0 2e9 1", "2", "0 0 0 0 0", "NEXT"});
    sinkwell();
    EXPECT_EQ(next_record(), "NEXT");
    EXPECT_TRUE(run.errflag(108));
    EXPECT_FALSE(run.errflag(114));
    EXPECT_EQ(source.wellq(column(3, 1)), 7.0);
    EXPECT_EQ(source.isrc(cell_of(3, 1, 2)), 1);
}

// Bad layers are refused one by one, so 0 and 5 are dropped while layer 2 is opened, and naming it
// twice does no harm. This error goes to the log only, which is why the terminal must stay empty.
TEST_F(SinkwellTest, LayerIndicesOutOfRangeAreRefusedInTheLogAndTheOthersOpened)
{
    cgs_source_units();
    input({"2 1 1.0 1e9 4", "0 2 2 5", "0 0 0 0 0"});
    const std::string screen = test::terminal_output([] { sinkwell(); });
    EXPECT_TRUE(run.errflag(109));
    EXPECT_EQ(open_cells_of(2, 1), (std::vector<int>{2}));
    EXPECT_EQ(screen, "");
    const auto l = log();
    EXPECT_TRUE(test::contains_block(l, {"ERROR - Index for well open interval out of range ", "     k:     0"}));
    EXPECT_TRUE(test::has_line(l, "     k:     5"));
}

// Unlike the point-source reader, which looks at the whole column, this check works cell by cell.
// Only layer 3, which holds the point source, is refused; layers 1 and 4 are opened and the rate
// of -2.0 is stored.
TEST_F(SinkwellTest, OpenCellWithAPointSourceIsRefusedAndTheWellKeptElsewhere)
{
    cgs_source_units();
    source.qmnode(cell_of(1, 2, 3)) = 4.0;
    input({"1 2 -2.0 0.0 3", "1 3 4", "0 0 0 0 0"});
    sinkwell();
    EXPECT_TRUE(run.errflag(113));
    EXPECT_EQ(open_cells_of(1, 2), (std::vector<int>{1, 4}));
    EXPECT_EQ(source.wellq(column(1, 2)), -2.0);
    EXPECT_TRUE(test::contains_block(log(), {"", "ERROR - Well source in a cell column with a point source",
                                             "          i,j,k =    1   2   3"}));
}

// The rates are not added up: the 5.0 of the second record takes the place of 1.0, and so does its
// enthalpy. The open cells do add up, giving layers 1 and 4.
TEST_F(SinkwellTest, SecondRecordOfAColumnReplacesTheRateAndAddsCells)
{
    cgs_source_units();
    input({"3 2 1.0 1e9 1", "1", "3 2 5.0 2e9 1", "4", "0 0 0 0 0"});
    sinkwell();
    EXPECT_EQ(source.wellq(column(3, 2)), 5.0);
    EXPECT_EQ(source.wellh(column(3, 2)), 2e9);
    EXPECT_EQ(open_cells_of(3, 2), (std::vector<int>{1, 4}));
}

// Taking j = 0 as slice 1 must not hide the record of zeros, which also has j = 0. The block still
// ends there because its i is 0 as well.
TEST_F(SinkwellTest, CylindricalSliceZeroIsTheFirstAndTheEndRecordStillEnds)
{
    test::reset_modules();
    ctl.cylind = true;
    grid(3, 1, 2);
    sources();
    cgs_source_units();
    input({"2 0 1.0 1e9 1", "2", "0 0 0 0 0", "NEXT"});
    sinkwell();
    EXPECT_EQ(next_record(), "NEXT");
    EXPECT_FALSE(any_errflag());
    EXPECT_EQ(source.wellq(column(2, 1)), 1.0);
    EXPECT_EQ(source.isrc(cell_of(2, 1, 2)), 1);
}

// These formats have no record of zeros, so the number of wells in `run.nsrce` alone tells the
// reader where to stop. It has to be set before the call; `sink` normally does this from the
// period record.
TEST_F(SinkwellTest, OlderFormatsEndTheBlockAfterThePeriodsCountOfRecords)
{
    cgs_source_units();
    ctl.ifmtver = 2;
    run.nsrce = 1;
    input({"1 1 1.0 1e9 1", "1", "NEXT"});
    sinkwell();
    EXPECT_EQ(next_record(), "NEXT");

    // 2FOR: a heading line first; two wells.
    ctl.ifmtver = 1;
    run.nsrce = 2;
    input({"I J RATE ENTH NLAY", "2 1 1.0 1e9 1", "1", "3 1 2.0 1e9 1", "1", "NEXT"});
    sinkwell();
    EXPECT_EQ(next_record(), "NEXT");
    EXPECT_EQ(source.wellq(column(3, 1)), 2.0);
    EXPECT_FALSE(any_errflag());
}

// The first input fails in the well record itself, and its layer record "1" is left unread. The
// second promises two layers but the input ends after one, so the layer record can fail the block
// in the same way.
TEST_F(SinkwellTest, UnreadableRecordOrEndOfInputEndsTheBlockWithOneError)
{
    cgs_source_units();
    input({"2 1 abc 1e9 1", "1", "0 0 0 0 0"});
    const std::string screen = test::terminal_output([] { sinkwell(); });
    EXPECT_TRUE(run.errflag(114));
    EXPECT_EQ(screen, "ERROR - Problem with WELL input for well source/sink \n");
    EXPECT_EQ(next_record(), "1");

    clear_errflags();
    input({"2 1 1.0 1e9 2", "1"});
    const std::string screen2 = test::terminal_output([] { sinkwell(); });
    EXPECT_TRUE(run.errflag(114));
    EXPECT_EQ(screen2, "ERROR - Problem with WELL input for well source/sink \n");
}

}  // namespace
}  // namespace vk
