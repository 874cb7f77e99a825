// Spacing arrays: their formats and orientation, the check of every
// element and the conversion to cm, also after a refusal.
#include <string>
#include <vector>

#include "tests/input/arrays/arrays_fixture.h"

namespace vk::test {
namespace {

// Seven columns, two rows and three layers give dx, dy and dz different lengths, and all start at
// zero, so any other value comes from the test or its record. read() returns the terminal text,
// flags() the errors raised, and next_record() shows where reading stopped.
class RdspaceTest : public ArraysTest {
protected:
    void SetUp() override
    {
        ArraysTest::SetUp();
        grid(7, 2, 3);
        mesh.dx.fill(0.0);
        mesh.dy.fill(0.0);
        mesh.dz.fill(0.0);
    }
};

TEST_F(RdspaceTest, FormatsPlaceTheValuesAndConvertThemToCm)
{
    struct Case {
        std::vector<std::string> record;
        Array1<double>* target;
        int kodd;
        std::vector<double> want;
        int kod;  // expected input code; its value before the record is 9
    };
    // TOP lists the highest layer first while element 1 is the lowest: 100 200 300 m becomes dz(3)
    // = 10000, dz(2) = 20000 and dz(1) = 30000 cm. Values listed one by one leave input code 1,
    // CONS leaves 2, and FACT leaves the 9 set beforehand.
    const std::vector<Case> cases = {
        {{"ZSPA (m)", "FREE", "TOP", "100 200 300"}, &mesh.dz, kind::ZSPA, {30000, 20000, 10000}, 1},
        {{"ZSPA (m)", "FREE", "BOT", "100 200 300"}, &mesh.dz, kind::ZSPA, {10000, 20000, 30000}, 1},
        {{"ZSPA (km)", "CONS", "0.5"}, &mesh.dz, kind::ZSPA, {5e4, 5e4, 5e4}, 2},
        // SCAL and FACT records have no orientation line.
        {{"ZSPA (cm)", "SCAL", "2", "1 2 3"}, &mesh.dz, kind::ZSPA, {2, 4, 6}, 1},
        {{"YSPA (m)", "FACT", "10 0.5 20 0.5"}, &mesh.dy, kind::YSPA, {500, 1000}, 9},
        {{"XSPA (cm)", "(5F10.2)", "      1.00      2.00      3.00      4.00      5.00", "      6.00      7.00"},
         &mesh.dx, kind::XSPA, {1, 2, 3, 4, 5, 6, 7}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record[0] + " " + c.record[1]);
        clear_errflags();
        units.kod(c.kodd) = 9;
        std::vector<std::string> lines = c.record;
        // The marker stands right after the record; finding it next shows that neither a line too
        // many nor one too few was read.
        lines.push_back("NEXT");
        read(1, lines);
        ASSERT_EQ(c.target->extent(), static_cast<std::int64_t>(c.want.size()));
        for (std::size_t e = 0; e < c.want.size(); ++e) {
            EXPECT_DOUBLE_EQ((*c.target)(static_cast<std::int64_t>(e) + 1), c.want[e]) << "element " << e + 1;
        }
        EXPECT_EQ(units.kod(c.kodd), c.kod);
        EXPECT_EQ(next_record(), "NEXT");
        EXPECT_TRUE(flags().empty()) << ::testing::PrintToString(flags());
    }
}

TEST_F(RdspaceTest, ScaleFactorLineKeepsNoValues)
{
    // Only the first number of the factor line counts. The fives are dropped and the values come
    // from the next line: 2 * 1 = 2 and 2 * 3 = 6.
    read(1, {"ZSPA (cm)", "SCAL", "2 5 5 5", "1 2 3", "NEXT"});
    EXPECT_DOUBLE_EQ(mesh.dz(1), 2.0);
    EXPECT_DOUBLE_EQ(mesh.dz(3), 6.0);
    EXPECT_EQ(next_record(), "NEXT");
}

TEST_F(RdspaceTest, EveryElementNotPositiveIsReportedInInputUnits)
{
    std::string screen = read(1, {"ZSPA (m)", "CONS", "0"});
    // Three bad elements are listed one by one, but flag 26 appears once.
    EXPECT_EQ(flags(), std::vector<int>{26});
    for (const char* node : {"Node   1", "Node   2", "Node   3"}) {
        EXPECT_NE(screen.find(std::string("*** STOP - Dimension error for ZSPA ***\n          ") + node + " =   0.00    "),
                  std::string::npos)
            << screen;
    }

    clear_errflags();
    screen = read(1, {"XSPA (m)", "FREE", "1 2 3 -4 5 6 7"});
    EXPECT_EQ(flags(), std::vector<int>{26});
    // One bad element among seven: node 4 is named with the -4 of the input, although the array
    // ends up holding -400 cm.
    EXPECT_NE(screen.find("          Node   4 =  -4.00    "), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Node   1"), std::string::npos);
    EXPECT_DOUBLE_EQ(mesh.dx(4), -400.0);
}

TEST_F(RdspaceTest, DistributionFormsAreRefusedAndNothingIsRead)
{
    for (const char* fmt : {"RTFTEMP", "ROWC", "NODE", "ROCK", "COLC", "RTFTIME"}) {
        SCOPED_TRACE(fmt);
        clear_errflags();
        // Taken as metres although the record brings no values: 50 * 100 = 5000 at the end. The
        // old spacing does not survive a refused format.
        mesh.dz.fill(50.0);
        units.kod(kind::ZSPA) = 9;
        // ROWC of ZSPA has its orientation line all the same.
        const std::string screen = std::string(fmt) == "ROWC" ? read(1, {"ZSPA (m)", fmt, "TOP", "NEXT"})
                                                              : read(1, {"ZSPA (m)", fmt, "NEXT"});
        EXPECT_EQ(flags(), std::vector<int>{25});
        EXPECT_NE(screen.find(std::string("\n*** STOP - Error defining ZSPA ***\n          ") +
                              std::string(fmt).substr(0, 4) + " input is not valid for this parameter\n"),
                  std::string::npos)
            << screen;
        EXPECT_EQ(next_record(), "NEXT");
        EXPECT_EQ(units.kod(kind::ZSPA), 9);
        // The values the array held are checked and converted all the same.
        EXPECT_DOUBLE_EQ(mesh.dz(2), 5000.0);
    }
}

TEST_F(RdspaceTest, FailedScratchAllocationReadsNothing)
{
    mesh.dz.fill(50.0);
    // The first allocation is the array reader's own scratch.
    alloc_test::arm(2);
    const std::string screen = read(1, {"ZSPA (m)", "CONS", "100"});
    EXPECT_NE(screen.find("ARRAY ALLOCATION FAILED: rdspace"), std::string::npos) << screen;
    EXPECT_EQ(flags(), std::vector<int>{181});
    // Still 50, not 5000: unlike a refused format, this failure returns before the conversion to
    // cm.
    EXPECT_DOUBLE_EQ(mesh.dz(1), 50.0);
}

}  // namespace
}  // namespace vk::test
