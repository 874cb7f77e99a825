// The Explorer streams: one file per stream, the temperature stream holding
// only the latest block, the pressure stream kept out of "Out_phase".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/plotexpl.h"
#include "tests/output/plot_test_grid.h"
#include "tests/support/capture.h"
#include "tests/support/errflags.h"

namespace vk {
namespace {

class PlotExpl : public test::PlotTest {
protected:
    void SetUp() override
    {
        PlotTest::SetUp();
        prt.iplot = 1;
        // "Out_phase" is open in every run on unit 51.
        ASSERT_EQ(fio::open(unit_phase, "Out_phase.t1", fio::Status::Replace, fio::Action::Write), 0);
    }
    static std::vector<std::string> stream(int number)
    {
        fio::flush();
        return test::file_lines("fort." + std::to_string(number));
    }
};

// Block header of the 2 x 1 x 2 grid at the time (in years) given as text.
std::vector<std::string> block_header(const std::string& years)
{
    return {"    2    2    1", "  5.000E+01  2.000E+02", "  5.000E+02  2.000E+03", "  2.500E+01", "", years};
}

TEST_F(PlotExpl, TemperatureStreamHoldsTheLatestBlockTheOthersAccumulate)
{
    make_grid(2, 1, 2);
    prt.prtint(18) = 31557600.0;
    prt.prtnext(18) = 31557600.0;
    variables.p(3) = 2.5e8;  // supercritical: saturation -1
    plotexpl();
    step_to(1, 31557600.0);
    variables.t(1) = 99.0;
    plotexpl();

    std::vector<std::string> t = block_header(" 1.00000    ");
    for (const char* row : {"  9.900E+01  2.300E+01", "  2.450E+01  2.600E+01"}) {
        t.push_back(row);
    }
    EXPECT_EQ(stream(50), t);

    std::vector<std::string> p;
    std::vector<std::string> s;
    for (const char* years : {" 0.00000    ", " 1.00000    "}) {
        for (std::vector<std::string>* f : {&p, &s}) {
            const std::vector<std::string> h = block_header(years);
            f->insert(f->end(), h.begin(), h.end());
        }
        p.push_back("  1.010E+06  1.020E+06");
        p.push_back("  2.500E+08  1.040E+06");
        s.push_back("  9.900E-01  9.800E-01");
        s.push_back(" -1.000E+00  9.600E-01");
    }
    EXPECT_EQ(stream(51), p);
    EXPECT_EQ(stream(52), s);
    EXPECT_EQ(stream(53).size(), 16u);
    EXPECT_TRUE(test::file_lines("Out_phase.t1", unit_phase).empty());
    // No vector interval: no velocity streams.
    EXPECT_FALSE(fio::exists("fort.54"));
    EXPECT_FALSE(fio::exists("fort.55"));
}

// A longer block already on unit 50 leaves no tail behind the new one.
TEST_F(PlotExpl, TemperatureStreamIsTruncatedToTheNewBlock)
{
    make_grid(2, 1, 2);
    prt.prtint(18) = -1.0;
    for (int l = 0; l < 20; ++l) {
        fio::write(unit_expl_temperature, "(A)", {std::string(100, 'x')});
    }
    plotexpl();
    EXPECT_EQ(stream(50).size(), 8u);
}

TEST_F(PlotExpl, VelocityPairsOfARowWrapAfterFiftyCells)
{
    make_grid(51, 1, 1);
    prt.prtint(19) = -1.0;
    plotexpl();
    for (int number : {54, 55}) {
        const std::vector<std::string> v = stream(number);
        // Header (the coordinate format takes a hundred values on its first
        // line), then the single row: 100 values, then the pair of cell 51.
        ASSERT_EQ(v.size(), 8u) << number;
        EXPECT_EQ(v[0], "   51    1    1");
        EXPECT_EQ(v[1].size(), 51u * 11);
        EXPECT_EQ(v[6].size(), 100u * 11);
        const bool water = number == 54;
        EXPECT_EQ(v[6].substr(0, 22), water ? "  1.000E-07 -3.000E-07" : "  4.000E-07  6.000E-07");
        EXPECT_EQ(v[7], water ? "  5.100E-06 -1.530E-05" : "  2.040E-05  3.060E-05");
    }
    EXPECT_FALSE(fio::exists("fort.50"));
}

TEST_F(PlotExpl, WithoutScratchStorageNothingIsWritten)
{
    make_grid(2, 1, 2);
    prt.prtint(18) = prt.prtint(19) = -1.0;
    alloc_test::arm(1);
    const std::string term = test::terminal_output([] { plotexpl(); });
    EXPECT_EQ(term, " ARRAY ALLOCATION FAILED: plotexpl\n");
    EXPECT_EQ(test::set_errflags(), std::vector<int>({186}));
    for (int number : {50, 51, 52, 53, 54, 55}) {
        EXPECT_FALSE(fio::exists("fort." + std::to_string(number))) << number;
    }
}

}  // namespace
}  // namespace vk
