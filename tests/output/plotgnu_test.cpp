// The gnu plot files: headers once, time records and the arrays in the
// j-outer, k-inner row order, binary records checked marker by marker and the
// text files as gnuplot reads them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "output/plotgnu.h"
#include "tests/output/plot_test_grid.h"
#include "tests/support/binary_records.h"
#include "tests/support/capture.h"
#include "tests/support/errflags.h"
#include "tests/support/external_tool.h"

namespace vk {
namespace {

// Three columns against two slices and two layers: a row of cells holds three values, the y and z
// coordinate lines two, which is how the gnuplot test can pick rows out by their width. Each array
// makes 2 x 2 = 4 rows.
constexpr int kNx = 3, kNy = 2, kNz = 2;

// The helpers build their expected values from the global arrays at the moment of the call, so a
// test has to make its changes to pressures or active cells before it calls them.
class PlotGnu : public test::PlotTest {
protected:
    void SetUp() override
    {
        PlotTest::SetUp();
        make_grid(kNx, kNy, kNz);
    }
    // The rows of a per-cell array in the gnu order: slices outer, rows inner.
    static std::vector<std::vector<double>> rows(const Array1<double>& a)
    {
        std::vector<std::vector<double>> out;
        // Cells are numbered along i, then k, then j, so with j outside and k inside the rows come
        // out in plain cell order: cells 1-3, 4-6, 7-9, 10-12.
        for (int j = 1; j <= mesh.ny; ++j) {
            for (int k = 1; k <= mesh.nz; ++k) {
                std::vector<double> r;
                for (int i = 1; i <= mesh.nx; ++i) {
                    r.push_back(a(cell_of(i, j, k)));
                }
                out.push_back(r);
            }
        }
        return out;
    }
    // What the file should show for the saturation and the mass fraction.
    static Array1<double> shown_saturation()
    {
        Array1<double> s(mesh.nxyz);
        for (int n = 1; n <= mesh.nxyz; ++n) {
            // The comparison is strict, so a cell exactly at 2.2055e8 keeps its saturation. The -1
            // goes into a copy; the run's own satw stays as it was.
            s(n) = variables.p(n) > 2.2055e8 ? -1.0 : variables.satw(n);
        }
        return s;
    }
    static Array1<double> shown_mass_fraction()
    {
        // Cells missing from nodelist are not visited below and stay at the zero they start with.
        Array1<double> x(mesh.nxyz);
        for (int l = 1; l <= mesh.nnodelist; ++l) {
            const int n = mesh.nodelist(l);
            const double sw = variables.satw(n);
            // Water's share of the mass in the pores: 1 at saturation 1, 0 at saturation 0. It
            // uses the stored saturation, not the -1 shown for a supercritical cell.
            x(n) = sw * variables.denw(n) / ((1.0 - sw) * variables.dens(n) + sw * variables.denw(n));
        }
        return x;
    }
};

TEST_F(PlotGnu, BinaryFilesHoldTheHeaderTimeRecordAndArraysRecordByRecord)
{
    prt.iplot = 2;
    plot_every(100.0);
    variables.p(4) = 2.3e8;  // supercritical: saturation -1
    test::deactivate(5);     // outside nodelist: mass fraction 0
    open_plot_files(true);
    plotgnu();
    // Both units are closed before the files are read back by name, so the reader meets complete
    // records.
    fio::close(unit_plot_scalar);
    fio::close(unit_plot_vector);

    for (const std::string& name : {scalar_file(), vector_file()}) {
        const test::BinaryRecords b = test::read_binary_records(name);
        ASSERT_EQ(b.error, "") << name;
        const std::size_t narrays = name == scalar_file() ? 5 : 8;
        // Two text records, three 4-byte sizes (12), the x, z and y coordinates as 8-byte reals
        // (24, 16, 16), then the time record of 6 + 8 + 5 = 19 bytes. The arrays follow with 24
        // bytes a row: 5 x 4 = 20 rows in the scalar file, 8 x 4 = 32 in the vector file.
        std::vector<std::size_t> want = {44, 40, 12, 8 * kNx, 8 * kNz, 8 * kNy, 19};
        want.insert(want.end(), narrays * kNy * kNz, 8 * kNx);
        // Fatal on a mismatch, because the checks below index records by number and would run past
        // the end of a short file.
        ASSERT_EQ(b.lengths(), want) << name;
        EXPECT_EQ(test::rec_text(b.records[0], 0, 44), "VELKORANDI  Version:TEST 1.0                ");
        EXPECT_EQ(test::rec_text(b.records[1], 0, 40), ".t1" + std::string(37, ' '));
        EXPECT_EQ(test::rec_int(b.records[2], 0), kNx);
        EXPECT_EQ(test::rec_int(b.records[2], 4), kNz);
        EXPECT_EQ(test::rec_int(b.records[2], 8), kNy);
        EXPECT_EQ(test::rec_reals(b.records[3]), std::vector<double>({50.0, 200.0, 450.0}));
        EXPECT_EQ(test::rec_reals(b.records[4]), std::vector<double>({500.0, 2000.0}));
        EXPECT_EQ(test::rec_text(b.records[6], 0, 6), "Time: ");
        // The time sits at byte 6, right behind the six characters of "Time: ", and its unit label
        // at 6 + 8 = 14.
        EXPECT_EQ(test::rec_real(b.records[6], 6), 0.0);
        EXPECT_EQ(test::rec_text(b.records[6], 14, 5), " (s) ");
    }

    const test::BinaryRecords s = test::read_binary_records(scalar_file());
    Array1<double> sat = shown_saturation();
    Array1<double> xm = shown_mass_fraction();
    EXPECT_EQ(xm(5), 0.0);
    // Records 0 to 6 are the header and the time record, so the first array row is record 7.
    std::size_t r = 7;
    for (const Array1<double>* a : {&variables.p, &variables.h, &variables.t, &sat, &xm}) {
        for (const std::vector<double>& row : rows(*a)) {
            // The message is built after r has moved on, hence r - 1 to name the record that was
            // compared.
            EXPECT_EQ(test::rec_reals(s.records[r++]), row) << "record " << r - 1;
        }
    }
    // Pressure, enthalpy and temperature fill 3 x 4 = 12 records from 7 on, so saturation starts
    // at record 19 and its second row is record 20.
    EXPECT_EQ(test::rec_reals(s.records[7 + 3 * kNy * kNz + 1])[0], -1.0);  // cell 4: row (j 1, k 2), i 1

    const test::BinaryRecords v = test::read_binary_records(vector_file());
    r = 7;
    // Water comes before steam, and within each phase velocities before mass fluxes, x before z.
    // The y components are not part of this file.
    for (const Array1<double>* a : {&variables.vxw, &variables.vzw, &variables.mfxw, &variables.mfzw,
                                    &variables.vxs, &variables.vzs, &variables.mfxs, &variables.mfzs}) {
        for (const std::vector<double>& row : rows(*a)) {
            EXPECT_EQ(test::rec_reals(v.records[r++]), row) << "record " << r - 1;
        }
    }
}

// The numbers gnuplot reads from the lines of `name` that hold three values.
std::vector<std::vector<double>> gnuplot_rows(const std::string& name)
{
    // The table goes to read.txt in the working directory, and a second call overwrites it; the
    // numbers are therefore taken out before returning.
    const std::string script = "set table 'read.txt'; plot '" + name + "' using 1:2:3 with table; unset table";
    int status = 0;
    test::command_output("gnuplot -e \"" + script + "\" 2>&1", status);
    // A fatal assertion needs a function returning void, so a failed gnuplot run is recorded here
    // and the reading goes on.
    EXPECT_EQ(status, 0);
    std::vector<std::vector<double>> out;
    for (const std::string& line : test::file_lines("read.txt")) {
        std::istringstream in(line);
        std::vector<double> r;
        double d = 0.0;
        // Reading stops at the first thing that is not a number, so blank lines and the table's #
        // comment lines give an empty row, which is dropped below.
        while (in >> d) {
            r.push_back(d);
        }
        if (!r.empty()) {
            out.push_back(r);
        }
    }
    return out;
}

TEST_F(PlotGnu, GnuplotReadsTheTextFilesAsTheRunsArrays)
{
    if (!test::have_gnuplot()) {
        GTEST_SKIP() << "gnuplot is not installed";
    }
    prt.iplot = 3;
    plot_every(100.0);
    open_plot_files(false);
    plotgnu();
    fio::close(unit_plot_scalar);
    fio::close(unit_plot_vector);

    // The lines of three values: the grid sizes, the x coordinates, then
    // the rows of every array (the z and y lines hold two).
    auto expect_file = [&](const std::string& name, std::initializer_list<const Array1<double>*> arrays) {
        // The list grows to 2 + 20 = 22 lines for the scalar file and 2 + 32 = 34 for the vector
        // file.
        std::vector<std::vector<double>> want = {{kNx, kNz, kNy}, {50.0, 200.0, 450.0}};
        for (const Array1<double>* a : arrays) {
            for (const std::vector<double>& row : rows(*a)) {
                want.push_back(row);
            }
        }
        const std::vector<std::vector<double>> got = gnuplot_rows(name);
        // Leaves just this lambda when it fails, so the other file is still compared.
        ASSERT_EQ(got.size(), want.size()) << name;
        for (std::size_t l = 0; l < want.size(); ++l) {
            for (std::size_t i = 0; i < want[l].size(); ++i) {
                // The text form prints four significant digits, as in 4.500E+02, so the values can
                // match only to that rounding.
                EXPECT_TRUE(test::near_printed(got[l][i], want[l][i], 4))
                    << name << " line " << l << ": " << got[l][i] << " vs " << want[l][i];
            }
        }
    };
    Array1<double> sat = shown_saturation();
    Array1<double> xm = shown_mass_fraction();
    expect_file(scalar_file(), {&variables.p, &variables.h, &variables.t, &sat, &xm});
    expect_file(vector_file(), {&variables.vxw, &variables.vzw, &variables.mfxw, &variables.mfzw, &variables.vxs,
                                &variables.vzs, &variables.mfxs, &variables.mfzs});
}

TEST_F(PlotGnu, TextHeaderOnceAndTimeRecordsByTimeUnit)
{
    prt.iplot = 3;
    prt.prtint(18) = 100.0;
    prt.prtnext(18) = 100.0;
    ctl.itunit = 2;
    // Two years of 365.25 days in seconds; with time unit 2 the first time line has to read
    // 2.000000 (yr).
    run.simtime = 31557600.0 * 2;
    open_plot_files(false);
    plotgnu();
    step_to(1, 100.0);
    // Switching the unit between the calls shows that the label and the scaling are chosen anew
    // for each time record.
    ctl.itunit = 1;
    plotgnu();
    EXPECT_EQ(run.nplotcall, 2);

    const std::vector<std::string> s = test::file_lines(scalar_file(), unit_plot_scalar);
    const std::vector<std::string> want_head = {
        "VELKORANDI  Version:TEST 1.0",
        ".t1",
        "    3    2    2",
        "  5.000E+01  2.000E+02  4.500E+02",
        "  5.000E+02  2.000E+03",
        "  2.500E+01  7.500E+01",
    };
    ASSERT_GE(s.size(), 6u);
    for (std::size_t l = 0; l < want_head.size(); ++l) {
        // Trailing blanks are cut off before comparing. For a line of blanks find_last_not_of
        // gives npos, and npos + 1 wraps to 0, which leaves an empty string.
        EXPECT_EQ(s[l].substr(0, s[l].find_last_not_of(' ') + 1), want_head[l]);
    }
    // Header, then per call the time line, the label line and 5 x 4 rows.
    ASSERT_EQ(s.size(), 6u + 2 * 22);
    EXPECT_EQ(s[6], "Time:   2.000000    ");
    EXPECT_EQ(s[7], "  (yr)");  // A6: the label right-justified on a line of its own
    EXPECT_EQ(s[28], "Time:   100.0000    ");
    EXPECT_EQ(s[29], "  (s) ");
    // No vector interval: the vector file holds its header only.
    EXPECT_EQ(test::file_lines(vector_file(), unit_plot_vector).size(), 6u);
}

TEST_F(PlotGnu, NoIntervalWritesTheHeadersOnly)
{
    prt.iplot = 2;
    open_plot_files(true);
    plotgnu();
    step_to(1, 10.0);
    // The second call comes at a later step and must not repeat the header, which would make
    // twelve records.
    plotgnu();
    fio::close(unit_plot_scalar);
    fio::close(unit_plot_vector);
    for (const std::string& name : {scalar_file(), vector_file()}) {
        // The six records are the header lengths of the binary test above, up to the y
        // coordinates, without the 19-byte time record.
        EXPECT_EQ(test::read_binary_records(name).records.size(), 6u) << name;
    }
}

TEST_F(PlotGnu, WithoutScratchStorageNothingIsWritten)
{
    prt.iplot = 3;
    plot_every(100.0);
    open_plot_files(false);
    // Armed last, after the grid is built and the files are open, so that the failure falls on the
    // first allocation inside plotgnu.
    alloc_test::arm(1);
    const std::string term = test::terminal_output([] { plotgnu(); });
    EXPECT_EQ(term, " ARRAY ALLOCATION FAILED: plotgnu\n");
    EXPECT_EQ(test::set_errflags(), std::vector<int>({185}));
    // The failed call is not counted, and below even the header is absent from the file.
    EXPECT_EQ(run.nplotcall, 0);
    EXPECT_TRUE(test::file_lines(scalar_file(), unit_plot_scalar).empty());
}

}  // namespace
}  // namespace vk
