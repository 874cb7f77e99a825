// The plot writer of each plot type, told apart by what it puts first in
// "Plot_scalar" (or, for the Explorer type, in its own streams).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "output/plot_writer.h"
#include "tests/output/plot_test_grid.h"
#include "tests/support/binary_records.h"
#include "tests/support/text_lines.h"

namespace vk {
namespace {

class PlotWriter : public test::PlotTest {};

TEST_F(PlotWriter, EachPlotTypeHasItsWriter)
{
    struct Case {
        int iplot;
        bool binary;
        std::string first;  // first line, or first record's length for binary files
    };
    const Case cases[] = {
        {1, false, ""},  // nothing in "Plot_scalar": the streams go to their own files
        {2, true, "44"},
        {3, false, "VELKORANDI  Version:TEST 1.0"},
        {4, true, "80"},
        {5, false, "Plot test"},
        {6, false, "Plot test"},
        {7, false, ""},
        {8, false, "time=   0.00000000000        2    1   12    1"},
        {9, true, "29"},
    };
    for (const Case& c : cases) {
        reset_run();
        make_grid(2, 1, 2);
        prt.iplot = c.iplot;
        prt.prtint(18) = -1.0;
        open_plot_files(c.binary);
        plot_writer();
        fio::close_all();
        std::string first;
        if (c.binary) {
            const test::BinaryRecords b = test::read_binary_records(scalar_file());
            first = b.records.empty() ? "" : std::to_string(b.records[0].size());
        } else {
            const std::vector<std::string> l = test::file_lines(scalar_file());
            first = l.empty() ? "" : l[0].substr(0, l[0].find_last_not_of(' ') + 1);
        }
        EXPECT_EQ(first, c.first) << "plot type " << c.iplot;
        EXPECT_EQ(fio::exists("fort.50"), c.iplot == 1) << "plot type " << c.iplot;
        std::filesystem::remove("fort.50");
    }
}

// Plot data that the plot type does not write still moves on to its next
// time: a time left behind would make every later step end on it, with a
// step of length zero.
TEST_F(PlotWriter, PlotTimesWithoutAWriterStillMoveOn)
{
    struct Case {
        int iplot;
        bool files;
    };
    const Case cases[] = {
        {0, false},  // no plot type (7 is read as 0): no writer at all
        {8, true},   // K7 writes the scalar data only
        {9, true},
    };
    for (const Case& c : cases) {
        reset_run();
        make_grid(2, 1, 2);
        prt.iplot = c.iplot;
        plot_every(3600.0);
        if (c.files) {
            open_plot_files(c.iplot == 9);
        }
        step_to(5, 3600.0);
        plot_writer();
        EXPECT_DOUBLE_EQ(prt.prtnext(18), 7200.0) << "plot type " << c.iplot;
        EXPECT_DOUBLE_EQ(prt.prtnext(19), 7200.0) << "plot type " << c.iplot;
        fio::close_all();
        if (c.files) {
            EXPECT_TRUE(test::file_lines(vector_file()).empty()) << "plot type " << c.iplot;
        }
    }
}

}  // namespace
}  // namespace vk
