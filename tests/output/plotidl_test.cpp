// The IDL plot files: the header of each file, the scalar, water-table and
// vector sets, in the binary form record by record and in the text form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/plotidl.h"
#include "tests/output/plot_test_grid.h"
#include "tests/support/binary_records.h"
#include "tests/support/capture.h"
#include "tests/support/errflags.h"

namespace vk {
namespace {

// Three different sizes, so that swapped axes show up in the record lengths as well as in the
// products nx*ny = 12, nx*nz = 8 and nx*ny*nz = 24.
constexpr int kNx = 4, kNy = 3, kNz = 2;

class PlotIdl : public test::PlotTest {
protected:
    void SetUp() override
    {
        PlotTest::SetUp();
        make_grid(kNx, kNy, kNz);
    }
    // The rows of an array in the IDL order (layers outer, slices inner), divided by f.
    static std::vector<std::vector<double>> rows(const Array1<double>& a, double f = 1.0)
    {
        std::vector<std::vector<double>> out;
        // Cells are numbered along i, then k, then j, so this order jumps through the array: layer
        // 1 gives cells 1-4, 9-12 and 17-20, then layer 2 gives 5-8, 13-16 and 21-24.
        for (int k = 1; k <= mesh.nz; ++k) {
            for (int j = 1; j <= mesh.ny; ++j) {
                std::vector<double> r;
                for (int i = 1; i <= mesh.nx; ++i) {
                    r.push_back(a(cell_of(i, j, k)) / f);
                }
                out.push_back(r);
            }
        }
        return out;
    }
    // Closes the unit before reading, so a test calls this after its last plotidl for that file.
    static test::BinaryRecords closed_records(int unit, const std::string& name)
    {
        fio::close(unit);
        return test::read_binary_records(name);
    }
};

// Record lengths of the header on the 4 x 3 x 2 grid: three text records, six 4-byte sizes (24),
// the x, y and z coordinates as 8-byte reals (32, 24, 16) and one 4-byte integer for each of the
// 24 cells (96).
const std::vector<std::size_t> kHeader432 = {80, 80, 40, 24, 32, 24, 16, 96};

TEST_F(PlotIdl, BinaryHeaderAndSetsOfA4x3x2Grid)
{
    prt.iplot = 4;
    plot_every(100.0);
    variables.p(5) = 2.2055e8;  // at the critical pressure: keeps its saturation
    variables.p(6) = 2.2056e8;  // above it: -1
    test::deactivate(7);        // no fluid state: mass fraction 0
    open_plot_files(true);
    plotidl();

    const test::BinaryRecords s = closed_records(unit_plot_scalar, scalar_file());
    ASSERT_EQ(s.error, "");
    std::vector<std::size_t> want = kHeader432;
    want.push_back(16);  // "Time", the time, " (s)"
    // Each sum is the length of the quantity's name plus that of its unit field: "Pressure" has 8
    // characters and "(bars)" is padded to 13, while "(volumetric fraction)" fills all 21.
    const std::vector<std::size_t> names = {8 + 13, 8 + 13, 11 + 13, 16 + 21, 19 + 3};
    for (std::size_t len : names) {
        want.push_back(len);
        // After its name an array has 2 x 3 = 6 rows of four reals, 32 bytes each, so it takes
        // seven records in all.
        want.insert(want.end(), kNz * kNy, 32);
    }
    ASSERT_EQ(s.lengths(), want);
    EXPECT_EQ(test::rec_text(s.records[0], 0, 80), "Plot test" + std::string(71, ' '));
    EXPECT_EQ(test::rec_text(s.records[2], 0, 40), ".t1" + std::string(37, ' '));
    // The layer count stands before the slice count, although the y coordinates are written before
    // those of z.
    const std::vector<int> sizes = {kNx, kNz, kNy, kNx * kNy, kNx * kNz, kNx * kNy * kNz};
    for (std::size_t m = 0; m < sizes.size(); ++m) {
        EXPECT_EQ(test::rec_int(s.records[3], 4 * m), sizes[m]);
    }
    EXPECT_EQ(test::rec_reals(s.records[4]), std::vector<double>({0.5, 2.0, 4.5, 8.0}));  // x in m
    EXPECT_EQ(test::rec_reals(s.records[6]), std::vector<double>({5.0, 20.0}));          // z in m
    // Offsets count from zero, so the seventh integer begins at byte 4 x 6 = 24.
    EXPECT_EQ(test::rec_int(s.records[7], 4 * 6), -1);                                   // ibc of cell 7
    EXPECT_EQ(test::rec_text(s.records[8], 0, 4), "Time");
    EXPECT_EQ(test::rec_text(s.records[8], 12, 4), " (s)");
    EXPECT_EQ(test::rec_text(s.records[9], 0, 21), "Pressure(bars)       ");
    // The fourth name lies three arrays of seven records past the first, at record 9 + 21 = 30.
    EXPECT_EQ(test::rec_text(s.records[9 + 7 * 3], 0, 37), "Water Saturation(volumetric fraction)");

    Array1<double> sat(mesh.nxyz), xm(mesh.nxyz);
    for (int n = 1; n <= mesh.nxyz; ++n) {
        const Variables& v = variables;
        // Cell 5 lies exactly at the limit and cell 6 just above it, so only cell 6 shows -1. Its
        // mass fraction still comes from the stored saturation.
        sat(n) = n == 6 ? -1.0 : v.satw(n);
        xm(n) = n == 7 ? 0.0 : v.satw(n) * v.denw(n) / ((1.0 - v.satw(n)) * v.dens(n) + v.satw(n) * v.denw(n));
    }
    // Each array is paired with the divisor applied before writing; a pressure of 1.01e6, for
    // instance, goes out as 10.1.
    const std::vector<std::pair<const Array1<double>*, double>> arrays = {
        {&variables.p, 1e5}, {&variables.h, 1e7}, {&variables.t, 1.0}, {&sat, 1.0}, {&xm, 1.0}};
    std::size_t r = 9;
    for (const auto& [a, f] : arrays) {
        ++r;  // the name record
        for (const std::vector<double>& row : rows(*a, f)) {
            // Exact equality holds because the binary form keeps full doubles and the test does
            // the same division.
            EXPECT_EQ(test::rec_reals(s.records[r++]), row) << "record " << r - 1;
        }
    }

    const test::BinaryRecords v = closed_records(unit_plot_vector, vector_file());
    ASSERT_EQ(v.error, "");
    // Twelve arrays, water and steam with three directions each for velocity and mass flux: 9 + 84
    // = 93 records.
    ASSERT_EQ(v.records.size(), 8u + 1 + 12 * 7);
    EXPECT_EQ(test::rec_text(v.records[9], 0, 32), "Water Velocity X-direction(cm/s)");
    EXPECT_EQ(test::rec_text(v.records[9 + 7 * 11], 0, 37), "Steam Mass Flux Z-direction(g/s-cm^2)");
    // The second array has its name at record 9 + 7 = 16 and its first row right behind it; the
    // next check takes the last row of the last array, record 92.
    EXPECT_EQ(test::rec_reals(v.records[10 + 7]), rows(variables.vyw)[0]);
    EXPECT_EQ(test::rec_reals(v.records[10 + 7 * 11 + 5]), rows(variables.mfzs)[5]);
    // Not unconfined: nothing on unit 35.
    EXPECT_FALSE(fio::exists("fort.35"));
}

TEST_F(PlotIdl, YearsMakeTheTimeRecord17Bytes)
{
    prt.iplot = 4;
    // Interval 18 governs the scalar file and 19 the vector file; setting 19 alone leaves the
    // scalar file with its header.
    prt.prtint(19) = -1.0;
    ctl.itunit = 2;
    run.simtime = 3.0 * 31557600.0;
    open_plot_files(true);
    plotidl();
    const test::BinaryRecords v = closed_records(unit_plot_vector, vector_file());
    ASSERT_EQ(v.records.size(), 8u + 1 + 12 * 7);
    // 4 bytes of "Time", 8 of the time and 5 of " (yr)"; the label " (s)" is one byte shorter and
    // gives 16.
    ASSERT_EQ(v.records[8].size(), 17u);
    EXPECT_EQ(test::rec_real(v.records[8], 4), 3.0);
    EXPECT_EQ(test::rec_text(v.records[8], 12, 5), " (yr)");
    // No scalar interval: the header only.
    EXPECT_EQ(closed_records(unit_plot_scalar, scalar_file()).lengths(), kHeader432);
}

TEST_F(PlotIdl, TextFormLines)
{
    prt.iplot = 5;
    prt.prtint(18) = 100.0;
    // The next plot time is set to 100 as well, so the second call below, at time 100, is due to
    // write.
    prt.prtnext(18) = 100.0;
    open_plot_files(false);
    plotidl();
    step_to(1, 100.0);
    plotidl();

    const std::vector<std::string> s = test::file_lines(scalar_file(), unit_plot_scalar);
    std::string ibc;
    // The cell codes are printed fourteen to a line, six characters each, so the 24 cells take one
    // full line and one of ten.
    for (int n = 1; n <= 14; ++n) {
        ibc += "     0";
    }
    const std::vector<std::string> head = {
        "Plot test" + std::string(71, ' '),
        "three columns" + std::string(67, ' '),
        ".t1" + std::string(37, ' '),
        "     4     2     3    12     8    24",
        "  5.000E-01  2.000E+00  4.500E+00  8.000E+00",
        "  2.500E-01  7.500E-01  1.250E+00",
        "  5.000E+00  2.000E+01",
        ibc,
        ibc.substr(0, 6 * 10),
    };
    const std::size_t set = 1 + 5 * 7;
    ASSERT_EQ(s.size(), head.size() + 2 * set);
    EXPECT_EQ(std::vector<std::string>(s.begin(), s.begin() + 9), head);
    EXPECT_EQ(s[9], std::string(20, ' ') + "Time    0.000000    " + " (s)");
    EXPECT_EQ(s[10], std::string(20, ' ') + "Pressure(bars)       ");
    EXPECT_EQ(s[11], "  1.010E+01  1.020E+01  1.030E+01  1.040E+01");  // k 1, j 1
    EXPECT_EQ(s[12], "  1.090E+01  1.100E+01  1.110E+01  1.120E+01");  // k 1, j 2
    EXPECT_EQ(s[9 + 7 * 4 + 1], std::string(20, ' ') + "Mass Fraction Water(-)");
    EXPECT_EQ(s[9 + set], std::string(20, ' ') + "Time    100.0000    " + " (s)");
    EXPECT_EQ(test::file_lines(vector_file(), unit_plot_vector).size(), head.size());
}

TEST_F(PlotIdl, UnconfinedRunsGetTheWaterTableOfEveryColumn)
{
    prt.iplot = 5;
    ctl.unconfined = true;
    prt.prtint(18) = -1.0;
    // Column (1, 1) holds its table in both rows (the upper wins), column
    // (2, 1) in row 1, column (3, 2) a negative entry; the rest none.
    variables.wtable(cell_of(1, 1, 1)) = 500.0;
    // The upper row wins and the elevation is written in metres, so column 1 shows 1500 / 100 = 15
    // and not 5.
    variables.wtable(cell_of(1, 1, 2)) = 1500.0;
    variables.wtable(cell_of(2, 1, 1)) = 800.0;
    // This is column 4 + 3 = 7 of twelve; its negative entry has to come out as zero, like a
    // column without a table.
    variables.wtable(cell_of(3, 2, 2)) = -5.0;
    open_plot_files(false);
    plotidl();

    const std::vector<std::string> w = test::file_lines(scalar2_file(), unit_plot_scalar2);
    // Nine header lines, the time, the name, then twelve columns printed nine to a line, which
    // makes two lines.
    ASSERT_EQ(w.size(), 9u + 1 + 1 + 2);
    EXPECT_EQ(w[0], "Plot test" + std::string(71, ' '));
    EXPECT_EQ(w[10], std::string(20, ' ') + "Water-Table Elevation(m)          ");
    const std::string zero = "  0.000000E+00";
    std::string first = "  1.500000E+01  8.000000E+00";
    for (int c = 3; c <= 9; ++c) {
        first += zero;
    }
    EXPECT_EQ(w[11], first);
    EXPECT_EQ(w[12], zero + zero + zero);
}

TEST_F(PlotIdl, WithoutScratchStorageNothingIsWritten)
{
    prt.iplot = 5;
    plot_every(100.0);
    open_plot_files(false);
    // The third allocation fails after two have succeeded, though this run is not unconfined: the
    // array is requested either way, and nothing may be written until all the storage is there.
    alloc_test::arm(3);  // the water-table array
    const std::string term = test::terminal_output([] { plotidl(); });
    EXPECT_EQ(term, " ARRAY ALLOCATION FAILED: plotidl\n");
    EXPECT_EQ(test::set_errflags(), std::vector<int>({184}));
    // The call is not counted as a plot, and the file below lacks even its header.
    EXPECT_EQ(run.nplotcall, 0);
    EXPECT_TRUE(test::file_lines(scalar_file(), unit_plot_scalar).empty());
}

}  // namespace
}  // namespace vk
