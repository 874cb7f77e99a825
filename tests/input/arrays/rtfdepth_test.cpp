// Depth functions of rock types against values worked by hand, the marks
// they leave in the rock table, and their refusals.
#include <cmath>
#include <string>
#include <vector>

#include "tests/input/arrays/arrays_fixture.h"

namespace vk::test {
namespace {

constexpr double kM = 100.0;     // cm per m
constexpr double kM2 = 1.0e4;    // cm^2 per m^2

// Layers of 1000 m: centres 500, 1500 and 2500 m above the bottom face, the
// top face at 3000 m. Lengths in m, permeabilities in m^2.
class RtfdepthTest : public ArraysTest {
protected:
    void SetUp() override
    {
        ArraysTest::SetUp();
        layers(2, 3, 1000.0);
    }
    // Replaces the grid, so a test may call it again for other layers. Thickness is given in m and
    // passed on in cm; the ZSPA factor of 100 is set by hand because no ZSPA record is read, and
    // it ties the depths in the records to the cm of the grid.
    void layers(int nx, int nz, double dz_m)
    {
        grid(nx, 1, nz, 1000.0, dz_m * kM);
        units.unitfac(kind::ZSPA) = kM;
    }
    static double at(const Array1<double>& a, int i, int k) { return a(cell_of(i, 1, k)); }
};

TEST_F(RtfdepthTest, LinearBelowTheLandSurfaceOfEachColumn)
{
    // Column 1 ends 1000 m lower: its land surface is lower too.
    inactive(1, 1, 3);
    // Depth measure 3 counts from each column's own land surface. Cell (2, 3) and cell (1, 2) both
    // lie 500 m below theirs and get the mean of the two values. Cell (2, 1) lies at 2500 m, where
    // the line runs on past its second point to -1.475e-12 m^2.
    read(1, {"XPER (m2)", "RTFDEPTH", "3 0", "1 2", "0 1.0e-12 1000 1.0e-14", "NEXT"});
    const double mean = (1.0e-12 + 1.0e-14) / 2 * kM2;
    EXPECT_NEAR(at(parameters.xperm, 2, 3), mean, 1e-12 * mean);
    EXPECT_NEAR(at(parameters.xperm, 1, 2), mean, 1e-12 * mean);
    EXPECT_NEAR(at(parameters.xperm, 2, 1), (1.0e-12 - 2.5 * 0.99e-12) * kM2, 1e-20);
    // The inactive cell takes part in nothing.
    EXPECT_DOUBLE_EQ(at(parameters.xperm, 1, 3), 0.0);
    EXPECT_TRUE(flags().empty()) << ::testing::PrintToString(flags());
    EXPECT_EQ(units.kod(kind::XPER), 1);
    // A depth function leaves a negative mark in the rock table in place of a value, -32 for the
    // linear type, while the cells already hold their results.
    EXPECT_DOUBLE_EQ(parameters.rock_val(kind::XPER, 1), -32.0);
    EXPECT_EQ(next_record(), "NEXT");
}

TEST_F(RtfdepthTest, ExponentialGivesTheGeometricMeanAndExtrapolates)
{
    read(1, {"XPER (m2)", "RTFDEPTH", "3 0", "1 3", "0 1.0e-12 1000 1.0e-14"});
    // The value falls by a factor of 100 per 1000 m: at 500 m it is 1e-13 m^2, or 1e-9 cm^2, and
    // at 1500 m, beyond the second point, 1e-15 m^2, or 1e-11 cm^2.
    EXPECT_NEAR(at(parameters.xperm, 1, 3), 1.0e-9, 1e-21);
    EXPECT_NEAR(at(parameters.xperm, 1, 2), 1.0e-11, 1e-23);
    EXPECT_DOUBLE_EQ(parameters.rock_val(kind::XPER, 1), -256.0);
}

TEST_F(RtfdepthTest, PowerLawHalfwayInTheLogarithmOfDepth)
{
    // One layer whose centre lies sqrt(100 * 1000) m below the reference.
    const double g = std::sqrt(1.0e5);
    layers(1, 1, 2 * g);
    // Measure 2 counts depth below the given elevation, here the top of the layer, so the centre
    // is 316.23 m deep, halfway between 100 and 1000 in logarithm. The tolerance is 1e-8 because
    // to_string keeps only six decimals of the elevation.
    read(1, {"XPER (m2)", "RTFDEPTH", "2 " + std::to_string(2 * g), "1 4", "100 1.0e-12 1000 1.0e-14"});
    EXPECT_NEAR(parameters.xperm(1), 1.0e-13 * kM2, 1e-8 * 1.0e-13 * kM2);
    EXPECT_DOUBLE_EQ(parameters.rock_val(kind::XPER, 1), -128.0);
    EXPECT_TRUE(flags().empty());
}

TEST_F(RtfdepthTest, ElevationsAsTheDepthMeasure)
{
    layers(1, 2, 200.0);
    // Measure 1 gives the points as elevations above the bottom face. The centres lie at 100 and
    // 300 m, so the lower cell gets 20 % and the upper, 100 m past the second point, 0 %.
    read(1, {"PORO (%)", "RTFDEPTH", "1 0", "1 2", "100 20 200 10"});
    EXPECT_NEAR(parameters.phi(1), 0.20, 1e-12);
    EXPECT_NEAR(parameters.phi(2), 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(parameters.rock_val(kind::PORO, 1), -32.0);
}

TEST_F(RtfdepthTest, MarksOfTheFunctionTypesByArray)
{
    struct Case {
        const char* name;
        const char* function;
        double mark;
    };
    // The marks depend on the array as well as on the type: type 3 leaves -64 for porosity but
    // -256 for permeability, and type 4 is accepted for permeability only.
    const Case cases[] = {
        {"PORO (-)", "2 1", -16.0},  {"PORO (-)", "2 2", -32.0},  {"PORO (-)", "2 3", -64.0},
        {"XPER (m2)", "2 1", -16.0}, {"XPER (m2)", "2 2", -32.0}, {"XPER (m2)", "2 3", -256.0},
        {"XPER (m2)", "2 4", -128.0},
    };
    rock_types({2, 2, 2, 2, 2, 2});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.function);
        clear_errflags();
        const bool uniform = std::string(c.function) == "2 1";
        const int p = std::string(c.name).starts_with("PORO") ? kind::PORO : kind::XPER;
        // Porosities that stay within 0 .. 1 over the depths of the grid.
        const char* points = p == kind::PORO ? "100 0.3 1000 0.25" : "100 0.3 1000 0.1";
        // The reference at 3500 m puts the centres at depths of 1000, 2000 and 3000 m. A porosity
        // line through 0.1 at 1000 m would be negative at 3000 m; through 0.25 it is still about
        // 0.14. The uniform type takes one value and no depths.
        read(1, {c.name, "RTFDEPTH", "2 3500", c.function, uniform ? "0.3" : points});
        EXPECT_DOUBLE_EQ(parameters.rock_val(p, 2), c.mark);
        EXPECT_TRUE(flags().empty()) << ::testing::PrintToString(flags());
        if (uniform) {
            EXPECT_NEAR((p == kind::PORO ? parameters.phi : parameters.xperm)(1), 0.3 * units.unitfac(p), 1e-15);
        }
    }
}

TEST_F(RtfdepthTest, PowerLawOfPorosityAndUnknownTypesEndTheCall)
{
    for (const char* function : {"1 4", "1 5", "1 0"}) {
        SCOPED_TRACE(function);
        clear_errflags();
        // Two arrays are asked for, but the refusal ends the call after the points of the first,
        // so the header of the second must still be unread.
        const std::string screen = read(2, {"PORO (-)", "RTFDEPTH", "2 0", function, "100 0.3 1000 0.1", "PORO (-)",
                                            "CONS", "0.3"});
        EXPECT_EQ(flags(), std::vector<int>{59});
        EXPECT_NE(screen.find("**** INPUT ERROR: RTFDEPT format not valid for PORO ***"), std::string::npos)
            << screen;
        EXPECT_EQ(next_record(), "PORO (-)");
    }
}

TEST_F(RtfdepthTest, OtherArraysRefuseDepthFunctions)
{
    // The refusal comes before the depth measure is read, so the next array header may follow
    // directly.
    read(2, {"ZPER (m2)", "RTFDEPTH", "PORO (-)", "CONS", "0.3"});
    EXPECT_EQ(flags(), std::vector<int>{59});
    EXPECT_EQ(next_record(), "PORO (-)");
}

TEST_F(RtfdepthTest, RecordsOfRockTypesOutsideTheTablesAndMissingFunctions)
{
    rock_types({1, 1, 1, 2, 2, 2});
    parameters.phi.fill(0.4);
    const std::string screen =
        read(1, {"PORO (-)", "RTFDEPTH", "2 0", "1000 1", "0.1", "1 1", "0.2", "NEXT"});
    EXPECT_EQ(flags(), std::vector<int>{24});
    EXPECT_NE(screen.find("          Rock type ** not used in this simulation"), std::string::npos) << screen;
    EXPECT_NE(screen.find("          Rock type  2 has no function in the RTFDEPTH records"), std::string::npos)
        << screen;
    EXPECT_DOUBLE_EQ(parameters.phi(1), 0.2);
    EXPECT_DOUBLE_EQ(parameters.phi(4), 0.4);
    EXPECT_EQ(next_record(), "NEXT");
}

TEST_F(RtfdepthTest, ActiveCellOfARockTypeNotInUseIsReported)
{
    // The type is set in the cell alone, after the grid was built, so the types in use do not
    // include it; the check has to find it while going through the cells.
    parameters.irock(2) = 3;
    const std::string screen = read(1, {"PORO (-)", "RTFDEPTH", "2 0", "1 1", "0.2"});
    EXPECT_EQ(flags(), std::vector<int>{24});
    EXPECT_NE(screen.find("          Rock type  3 not used in this simulation\n"), std::string::npos) << screen;
}

TEST_F(RtfdepthTest, FunctionsWithoutAValueAreRefusedAndTheReadingGoesOn)
{
    struct Case {
        const char* header;
        const char* function;
        const char* points;
        std::string message;
    };
    // Equal depths would divide by zero, and a value or depth of 0 has no logarithm. In the third
    // case elevation 3000 lies at the reference, a depth of 0. In the fourth the points are valid,
    // but the top layer's centre at 2500 m is above the reference of 2000 m; cell 5 is the first
    // cell of that layer.
    const Case cases[] = {
        {"2 3000", "1 2", "500 0.3 500 0.1", "**** INPUT ERROR: RTFDEPTH function of rock type   1: its two depths are equal ***"},
        {"2 3000", "1 3", "100 0.3 1000 0.0",
         "**** INPUT ERROR: RTFDEPTH function of rock type   1: a logarithmic function needs values above 0 ***"},
        {"1 3000", "1 4", "3000 1e-12 1000 1e-13",
         "**** INPUT ERROR: RTFDEPTH function of rock type   1: a power law needs depths above 0 ***"},
        {"2 2000", "1 4", "100 1e-12 1000 1e-13",
         "**** INPUT ERROR: RTFDEPTH power law of rock type   1 at a depth of 0 or less in cell     5 ***"},
        {"4 0", "1 2", "100 1e-12 1000 1e-13",
         "**** INPUT ERROR: RTFDEPTH depth measure not valid, dmode =     4 (1, 2 or 3) ***"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        clear_errflags();
        parameters.xperm.fill(7.0);
        const std::string screen = read(1, {"XPER (m2)", "RTFDEPTH", c.header, c.function, c.points, "NEXT"});
        EXPECT_EQ(flags(), std::vector<int>{59});
        EXPECT_NE(screen.find(c.message), std::string::npos) << screen;
        EXPECT_EQ(next_record(), "NEXT");
        // A refused function must not leave a NaN or an infinity in the cells, which a flag test
        // alone would not show.
        for (int n = 1; n <= mesh.nxyz; ++n) {
            EXPECT_TRUE(std::isfinite(parameters.xperm(n)));
        }
    }
    // The cells of a function that cannot be evaluated keep their values.
    EXPECT_DOUBLE_EQ(parameters.xperm(5), 7.0);
}

TEST_F(RtfdepthTest, FailedTableAllocationEndsTheCall)
{
    // The allocation made to fail is that of zone_prop, which comes before the depth measure is
    // read: the line "2 0" is still waiting afterwards.
    alloc_test::arm(2);
    const std::string screen = read(1, {"PORO (-)", "RTFDEPTH", "2 0"});
    EXPECT_NE(screen.find("Array allocation failed: readarry, zone_prop"), std::string::npos) << screen;
    EXPECT_EQ(flags(), std::vector<int>{198});
    EXPECT_EQ(next_record(), "2 0");
}

}  // namespace
}  // namespace vk::test
