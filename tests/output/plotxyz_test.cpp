// The tab-separated column files: their headers, one line per cell that is
// not inactive, read back by splitting at the tabs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "model/helpers.h"
#include "output/plotxyz.h"
#include "tests/output/plot_test_grid.h"
#include "tests/support/capture.h"
#include "tests/support/errflags.h"

namespace vk {
namespace {

// The fields of a line between its tabs; every field, the last too, ends in a tab.
std::vector<std::string> tab_fields(const std::string& line)
{
    // Each pass cuts the text before the next tab, so two tabs side by side give an empty field.
    // At the end, a stands just past the last tab: "1\t2\t" yields "1" and "2" with a = 4, the
    // line's length, while "1\t2" stops at a = 2 and fails the check below, since the text after
    // the last tab is no field.
    std::vector<std::string> f;
    std::size_t a = 0;
    for (std::size_t b = line.find('\t'); b != std::string::npos; b = line.find('\t', a)) {
        f.push_back(line.substr(a, b - a));
        a = b + 1;
    }
    EXPECT_EQ(a, line.size()) << "no tab after the last value: " << line;
    return f;
}

std::vector<double> tab_values(const std::string& line)
{
    // Numbers are read with strtod, which skips leading blanks itself. Trailing blanks are stepped
    // over by hand, so that padded columns pass and other text behind the number does not.
    std::vector<double> v;
    for (const std::string& f : tab_fields(line)) {
        char* end = nullptr;
        v.push_back(std::strtod(f.c_str(), &end));
        while (*end == ' ') {
            ++end;
        }
        EXPECT_EQ(*end, '\0') << "not a number: '" << f << "'";
    }
    return v;
}

// Returns void because ASSERT_EQ needs that to leave the function. The length check comes first
// since the loop indexes got by the size of want; when it fails, only this helper ends and the
// calling test goes on.
void expect_printed(const std::vector<double>& got, const std::vector<double>& want, const std::string& where)
{
    ASSERT_EQ(got.size(), want.size()) << where;
    for (std::size_t m = 0; m < want.size(); ++m) {
        EXPECT_TRUE(test::near_printed(got[m], want[m], 6)) << where << " column " << m + 1 << ": " << got[m]
                                                            << " vs " << want[m];
    }
}

// w must be at least the length of s: the difference is unsigned and would wrap to a huge count
// for longer text.
std::string padded(const std::string& s, std::size_t w) { return s + std::string(w - s.size(), ' '); }

class PlotXyz : public test::PlotTest {
protected:
    void SetUp() override
    {
        PlotTest::SetUp();
        prt.iplot = 6;
        make_grid(2, 2, 2);
        prt.prtint(16) = 10.0;  // the Nusselt numbers are written as held
    }
};

TEST_F(PlotXyz, HeadersThenOneLinePerCellWithItsValues)
{
    // Of the eight cells of the grid, cell 6 is taken out and cells 2 and 3 get special phase
    // codes. That covers a skipped line, a replaced saturation and a replaced phase index in one
    // file.
    plot_every(100.0);
    test::deactivate(6);
    variables.ind(2) = 4;  // supercritical: saturation -1, phase 4
    variables.ind(3) = 5;  // air-water: phase 0
    open_plot_files(false);
    plotxyz();

    const std::vector<std::string> s = test::file_lines(scalar_file(), unit_plot_scalar);
    const std::string m = "(m)          \t";
    const std::vector<std::string> head = {
        padded("Plot test", 80),
        padded("three columns", 80),
        padded(".t1", 40),
        "     x\ty\tz\ttime\ttemperature\tpressure\tsaturation\tphase index\tCell Nusselt No.\t",
        "     " + m + m + m + "(s) \t(Deg.C)      \t(bars)       \t(-)\t \t(-)\t",
    };
    // Five header lines and one line for each of the seven active cells. This stops the test
    // before the fixed indices below could run past the end.
    ASSERT_EQ(s.size(), head.size() + 7);
    EXPECT_EQ(std::vector<std::string>(s.begin(), s.begin() + 5), head);
    // Five leading blanks come before the column names; the tabs count as one character each.
    EXPECT_EQ(s[3].size(), 5u + 72);
    EXPECT_EQ(s[4].size(), 5u + 85);

    const Variables& v = variables;
    // The line index l moves apart from the cell number n. Cells 1 to 5 are on s[5] to s[9], cell
    // 6 has no line, so cell 7 is on s[10] and cell 8 on s[11].
    std::size_t l = 5;
    for (int n = 1; n <= mesh.nxyz; ++n) {
        if (n == 6) {
            continue;
        }
        int i = 0, j = 0, k = 0;
        n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
        // Only the two cells given special phase codes differ from the stored arrays: cell 2 shows
        // saturation -1 but keeps its phase code, cell 3 keeps its saturation but shows phase 0.
        const double sat = n == 2 ? -1.0 : v.satw(n);
        const double phase = n == 3 ? 0.0 : v.ind(n);
        expect_printed(tab_values(s[l++]),
                       {v.x(i) / 100, v.y(j) / 100, v.z(k) / 100, 0.0, v.t(n), v.p(n) / 1e5, sat, phase, v.nusselt(n)},
                       "cell " + std::to_string(n));
    }
    // s[6] is the line of cell 2 and field 7, counted from 0, its phase index. It is compared as
    // text because tab_values drops the padding, which is part of the format.
    EXPECT_EQ(tab_fields(s[6])[7], "   4");

    const std::vector<std::string> w = test::file_lines(vector_file(), unit_plot_vector);
    // The vector file skips the same inactive cell, so it has the same twelve lines as the scalar
    // file.
    ASSERT_EQ(w.size(), 5u + 7);
    EXPECT_EQ(w[3], "     x\ty\tz\ttime\tx water mass flux\ty water mass flux\tz water mass flux\t"
                    "x steam mass flux\ty steam mass flux\tz steam mass flux\t");
    EXPECT_EQ(w[3].size(), 5u + 119);
    EXPECT_EQ(w[4].size(), 5u + 113);
    l = 5;
    for (int n = 1; n <= mesh.nxyz; ++n) {
        if (n == 6) {
            continue;
        }
        int i = 0, j = 0, k = 0;
        n_to_ijk(n, i, j, k, mesh.nx, mesh.nz);
        expect_printed(tab_values(w[l++]),
                       {v.x(i) / 100, v.y(j) / 100, v.z(k) / 100, 0.0, v.mfxw(n), v.mfyw(n), v.mfzw(n), v.mfxs(n),
                        v.mfys(n), v.mfzs(n)},
                       "cell " + std::to_string(n));
    }
    // Not unconfined: no water-table file.
    EXPECT_FALSE(fio::exists(scalar2_file()));
    // By Fortran custom, fort.35 is the default name for output to unit 35 when it was never
    // opened under another name.
    EXPECT_FALSE(fio::exists("fort.35"));
}

TEST_F(PlotXyz, WaterTableLinesForEveryCellThatHoldsItInYears)
{
    ctl.unconfined = true;
    ctl.itunit = 2;
    // The next print time is set along with the interval, so that the step to time 100 falls
    // exactly on it.
    prt.prtint(18) = 100.0;
    prt.prtnext(18) = 100.0;
    test::deactivate(7);
    variables.wtable(3) = 2500.0;
    variables.wtable(7) = 4000.0;  // inactive cell: still a line
    open_plot_files(false);
    plotxyz();
    step_to(1, 100.0);
    plotxyz();

    const std::vector<std::string> w = test::file_lines(scalar2_file(), unit_plot_scalar2);
    // Two cells hold a water table and plotxyz is called twice, which gives four lines after the
    // headers. The second call's lines are therefore w[7] and w[8], both with the later time.
    ASSERT_EQ(w.size(), 5u + 2 * 2);
    EXPECT_EQ(w[3], "     x\ty\ttime\twater-table elevation\t");
    EXPECT_EQ(w[4], "     (m)          \t(m)          \t(yr)\t(m)          \t");
    // The expected time uses this rounded factor. The elevations are divided by 100 like the
    // coordinates, so 2500 becomes 25.
    const double years = 100.0 * 3.16880878e-8;
    expect_printed(tab_values(w[7]), {0.5, 0.25, years, 25.0}, "cell 3");
    expect_printed(tab_values(w[8]), {0.5, 0.75, years, 40.0}, "cell 7");
    // The rounded factor and seconds_to_years do not give the same double, so one cannot stand in
    // for the other in an exact comparison.
    EXPECT_NE(years, seconds_to_years(100.0));
    // Skips the five leading blanks and three position units of 14 characters each to reach the
    // time unit.
    EXPECT_EQ(test::file_lines(scalar_file(), unit_plot_scalar)[4].substr(5 + 3 * 14, 5), "(yr)\t");
}

TEST_F(PlotXyz, NoIntervalWritesTheHeadersOnly)
{
    // The confined round comes first, when the other round cannot yet have left a water-table file
    // behind.
    for (bool unconfined : {false, true}) {
        reset_run();
        make_grid(2, 2, 2);
        ctl.unconfined = unconfined;
        variables.wtable(1) = 1.0;
        open_plot_files(false);
        // Called before and after a step, so that neither the start nor a later time adds a data
        // line.
        plotxyz();
        step_to(1, 1.0);
        plotxyz();
        // The files are closed before they are read back, and before the next round opens its own.
        fio::close_all();
        EXPECT_EQ(test::file_lines(scalar_file()).size(), 5u);
        EXPECT_EQ(test::file_lines(vector_file()).size(), 5u);
        EXPECT_EQ(fio::exists(scalar2_file()), unconfined);
        if (unconfined) {
            EXPECT_EQ(test::file_lines(scalar2_file()).size(), 5u);
        }
    }
}

TEST_F(PlotXyz, WithoutScratchStorageNothingIsWritten)
{
    plot_every(100.0);
    open_plot_files(false);
    // Armed after the plot files are open, so that the count applies to the allocations of plotxyz
    // itself.
    alloc_test::arm(2);  // the second of its two arrays
    const std::string term = test::terminal_output([] { plotxyz(); });
    EXPECT_EQ(term, " ARRAY ALLOCATION FAILED: plotxyz\n");
    EXPECT_EQ(test::set_errflags(), std::vector<int>({183}));
    // The call counter, the next print time and the empty file together show that the failed call
    // changed none of them: the storage is needed before even the headers are written.
    EXPECT_EQ(run.nplotcall, 0);
    EXPECT_EQ(prt.prtnext(18), 100.0);
    EXPECT_TRUE(test::file_lines(scalar_file(), unit_plot_scalar).empty());
}

}  // namespace
}  // namespace vk
