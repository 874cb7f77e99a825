// The K7 plot file: node rows with their boundary ring, the outline, the
// twelve values in the viewer's units, and the grids it is refused for.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "output/plotk7.h"
#include "tests/output/plot_test_grid.h"
#include "tests/support/binary_records.h"
#include "tests/support/capture.h"
#include "tests/support/errflags.h"

namespace vk {
namespace {

struct Node {
    std::array<int, 6> ints{};
    double x = 0.0, height = 0.0;
    std::array<double, 12> v{};
};

Node decode(const std::vector<unsigned char>& r)
{
    Node n;
    for (std::size_t m = 0; m < 6; ++m) {
        n.ints[m] = test::rec_int(r, 4 * m);
    }
    n.x = test::rec_real(r, 24);
    n.height = test::rec_real(r, 32);
    for (std::size_t m = 0; m < 12; ++m) {
        n.v[m] = test::rec_real(r, 40 + 8 * m);
    }
    return n;
}

constexpr double kKm = 1.0e5;  // cm

class PlotK7 : public test::PlotTest {
protected:
    void SetUp() override
    {
        PlotTest::SetUp();
        prt.iplot = 9;
        prt.prtint(18) = -1.0;
        ASSERT_EQ(fio::open(unit_log, "Calc_log.t1", fio::Status::Replace, fio::Action::Write), 0);
    }
    // nx x 1 x nz cells of 1 km thickness.
    static void make_k7_grid(int nx, int nz)
    {
        make_grid(nx, 1, nz);
        for (int k = 1; k <= nz; ++k) {
            mesh.dz(k) = kKm;
            variables.z(k) = (k - 0.5) * kKm;
        }
        for (int c = 1; c <= nx; ++c) {
            variables.ztopnode(c) = variables.z(nz);
        }
    }
    // Cell (c, k) above the column's new top kt taken out of the model.
    static void cut_column(int c, int kt)
    {
        for (int k = kt + 1; k <= mesh.nz; ++k) {
            test::deactivate(cell_of(c, 1, k));
        }
        variables.ktop(c) = kt;
        variables.ztopnode(c) = kt >= 1 ? variables.z(kt) : 0.0;
    }
    static test::BinaryRecords records()
    {
        fio::close(unit_plot_scalar);
        return test::read_binary_records(scalar_file());
    }
    // Node (col, row) of a file of nx columns: records after the five leading ones.
    static Node node(const test::BinaryRecords& b, int col, int row)
    {
        return decode(b.records.at(5 + static_cast<std::size_t>(row * (mesh.nx + 2) + col)));
    }
};

TEST_F(PlotK7, FlatGridGivesTheNodeRingAndOutline)
{
    const int nx = 3, nz = 3;
    make_k7_grid(nx, nz);
    run.simtime = 2.0 * 31557600.0;
    open_plot_files(true);
    plotk7();
    const test::BinaryRecords b = records();
    ASSERT_EQ(b.error, "");
    std::vector<std::size_t> want = {29, 32, 528, 70, 8};
    want.insert(want.end(), (nx + 2) * (nz + 1), 136);
    want.push_back(32 * nx + 64);
    want.push_back(4);
    ASSERT_EQ(b.lengths(), want);

    EXPECT_EQ(test::rec_text(b.records[0], 0, 5), "time=");
    EXPECT_EQ(test::rec_real(b.records[0], 5), 2.0);
    for (std::size_t m = 0; m < 4; ++m) {
        EXPECT_EQ(test::rec_int(b.records[0], 13 + 4 * m), (std::array<int, 4>{nx, nz - 1, 12, 1})[m]);
    }
    // Z = 2.5 km, w = nint(14/11 * 2.5) = 3; x(3) = 450 cm, dx(3) = 300 cm.
    const std::vector<double> extent = test::rec_reals(b.records[1]);
    const std::vector<double> want_extent = {600e-5, -50e-5, 750e-5, 3.0};
    for (std::size_t m = 0; m < 4; ++m) {
        EXPECT_DOUBLE_EQ(extent[m], want_extent[m]) << m;
    }
    EXPECT_EQ(test::rec_text(b.records[2], 0, 40), "X-velocity of water (cm/yr)" + std::string(13, ' '));
    EXPECT_EQ(test::rec_int(b.records[2], 40 + 44 * 8), 0);  // flag of the log x-permeability
    EXPECT_EQ(test::rec_text(b.records[3], 0, 70), "firstunit" + std::string(61, ' '));
    EXPECT_EQ(test::rec_real(b.records[4], 0), 2.0);

    for (int col = 0; col <= nx + 1; ++col) {
        const bool edge = col == 0 || col == nx + 1;
        EXPECT_EQ(node(b, col, 0).ints, (std::array<int, 6>{col, 0, 2, 1, -99, 1})) << col;
        for (int r = 1; r < nz; ++r) {
            EXPECT_EQ(node(b, col, r).ints, (std::array<int, 6>{col, r, edge ? 2 : 0, r + 1, r - 1, 1})) << col;
        }
        EXPECT_EQ(node(b, col, nz).ints, (std::array<int, 6>{col, nz, 2, -99, nz - 1, 0})) << col;
    }
    EXPECT_DOUBLE_EQ(node(b, 0, 1).x, -50e-5);
    EXPECT_DOUBLE_EQ(node(b, 4, 1).x, 750e-5);
    EXPECT_DOUBLE_EQ(node(b, 0, 0).height, 3.0);  // the top layer's nodes at w
    // The bottom row stands one layer thickness below the lowest nodes:
    // elevation 0.5 - 1 km, at w - 2.5 - 0.5.
    EXPECT_DOUBLE_EQ(node(b, 0, nz).height, 0.0);

    const std::vector<double> outline = test::rec_reals(b.records[5 + 20]);
    ASSERT_EQ(outline.size(), 2u * (2 * nx + 4));
    const std::vector<double> a = {0, 0, 50e-5, 200e-5, 450e-5, 600e-5, 600e-5, 450e-5, 200e-5, 50e-5};
    const std::vector<double> h = {3, 0.5, 0.5, 0.5, 0.5, 0.5, 3, 3, 3, 3};
    for (std::size_t m = 0; m < a.size(); ++m) {
        EXPECT_DOUBLE_EQ(outline[2 * m], a[m]) << m;
        EXPECT_DOUBLE_EQ(outline[2 * m + 1], h[m]) << m;
    }
    EXPECT_EQ(test::rec_int(b.records.back(), 0), 0);
}

TEST_F(PlotK7, NodeValuesInTheViewersUnits)
{
    make_k7_grid(3, 3);
    parameters.xperm(5) = 0.0;      // closed: the floor of the scale
    parameters.zperm(5) = 1.0e-40;  // far below the floor, but open: its own log
    variables.p(8) = 2.3e8;         // supercritical: saturation -1
    open_plot_files(true);
    plotk7();
    const test::BinaryRecords b = records();
    const double yr = 365.25 * 24 * 60 * 60;
    const Variables& v = variables;
    const Parameters& r = parameters;

    const Node n = node(b, 2, 1);  // interior node of layer 2, column 2: cell 5
    const std::array<double, 12> want5 = {v.vxw(5) * yr, -v.vzw(5) * yr, 0.0, 1.0, v.potw(5), v.t(5),
                                          v.p(5) / 1013000.0, r.phi(5), -20.0, std::log10(1.0e-40 * 1.01e8), v.satw(5),
                                          r.thcond(5) * 2.39e-8};
    for (std::size_t m = 0; m < 12; ++m) {
        EXPECT_DOUBLE_EQ(n.v[m], want5[m]) << "value " << m + 1;
    }
    EXPECT_DOUBLE_EQ(n.height, 2.0);
    // A positive permeability: its log in darcy.
    EXPECT_DOUBLE_EQ(node(b, 1, 1).v[8], std::log10(r.xperm(4) * 1.01e8));
    EXPECT_DOUBLE_EQ(node(b, 2, 0).v[10], -1.0);  // top node of column 2: cell 8
    // Edge and bottom nodes carry no velocities; the bottom row extrapolates
    // the temperature of its column downward.
    EXPECT_EQ(node(b, 0, 1).v[0], 0.0);
    EXPECT_EQ(node(b, 4, 1).v[1], 0.0);
    const Node bottom = node(b, 3, 3);
    EXPECT_EQ(bottom.v[0], 0.0);
    EXPECT_DOUBLE_EQ(bottom.v[3], 3.0);  // elevation -0.5 km, 3 km below Z
    EXPECT_DOUBLE_EQ(bottom.v[5], v.t(3) + (v.t(3) - v.t(6)) * 1.0 / 1.0);
}

TEST_F(PlotK7, ColumnWithInactiveCellsAboveItsTop)
{
    make_k7_grid(3, 4);
    cut_column(2, 2);
    open_plot_files(true);
    plotk7();
    const test::BinaryRecords b = records();
    ASSERT_EQ(b.records.size(), 5u + 5 * 5 + 2);
    // Top row: the node at the column's top, rows below it counted from there.
    EXPECT_EQ(node(b, 2, 0).ints, (std::array<int, 6>{2, 0, 2, 3, -99, 1}));
    EXPECT_DOUBLE_EQ(node(b, 2, 0).height, 2.0);  // w = 4, Z = 3.5 km: height of z(2) = 1.5 km
    // Layer 3 (row 1) is above the top: code -1, pinned at layer 1's height.
    const Node above = node(b, 2, 1);
    EXPECT_EQ(above.ints, (std::array<int, 6>{2, 1, -1, 3, 0, 1}));
    EXPECT_DOUBLE_EQ(above.height, 1.0);
    EXPECT_DOUBLE_EQ(above.v[3], 1.0);  // its depth stays that of layer 3
    // Layer 2 (row 2), the top cell: nothing above it.
    EXPECT_EQ(node(b, 2, 2).ints, (std::array<int, 6>{2, 2, 0, 3, 0, 1}));
    // Its neighbours keep the flat layout.
    EXPECT_EQ(node(b, 1, 1).ints, (std::array<int, 6>{1, 1, 0, 2, 0, 1}));
    EXPECT_EQ(node(b, 1, 2).ints, (std::array<int, 6>{1, 2, 0, 3, 1, 1}));
    // The outline follows the lower top of column 2.
    const std::vector<double> outline = test::rec_reals(b.records[5 + 25]);
    EXPECT_DOUBLE_EQ(outline[2 * 8 + 1], 2.0);
}

TEST_F(PlotK7, TextFormLines)
{
    prt.iplot = 8;
    make_k7_grid(3, 3);
    open_plot_files(false);
    plotk7();
    const std::vector<std::string> t = test::file_lines(scalar_file(), unit_plot_scalar);
    // time, extent, three name lines, unit, time, two lines per node, four
    // outline lines (20 numbers, six to a line), end.
    ASSERT_EQ(t.size(), 7u + 2 * 20 + 4 + 1);
    EXPECT_EQ(t[0], "time=   0.00000000000        3    2   12    1");
    EXPECT_EQ(t[2].size(), 4u * 41);
    EXPECT_EQ(t[2].substr(0, 41), "X-velocity of water (cm/yr)             1");
    EXPECT_EQ(t[4].substr(123, 41), "Thermal conductivity (cal/s-cm-Deg.C)   0");
    EXPECT_EQ(t[5], "firstunit" + std::string(61, ' '));
    EXPECT_EQ(t[7].substr(0, 18), "  0  0  2  1-99  1");
    EXPECT_EQ(t[8].substr(0, 18), std::string(18, ' '));
    EXPECT_EQ(t[8].size(), 18u + 6 * 14);
    std::istringstream outline(t[47] + t[48] + t[49] + t[50]);
    std::vector<double> pts;
    for (double d = 0; outline >> d;) {
        pts.push_back(d);
    }
    EXPECT_EQ(pts.size(), 2u * (2 * 3 + 4));
    EXPECT_EQ(t[50].size(), 2u * 15);
    EXPECT_EQ(t[51], "    0");
}

TEST_F(PlotK7, RefusedForGridsItCannotDraw)
{
    struct Case {
        const char* what;
        int nx, nz;
        int cut_col, cut_top;  // cut_top 0: the column has no active cell
        std::string message;
    };
    const Case cases[] = {
        {"one layer", 3, 1, 0, 0, "K7 plot file not written: the grid has a single layer; the picture needs two or more"},
        {"empty column", 3, 3, 2, 0, "K7 plot file not written: column 2 of slice 1 has no active cell"},
        {"only the bottom cell", 3, 3, 3, 1,
         "K7 plot file not written: column 3 of slice 1 has no active cell above its bottom layer"},
    };
    for (const Case& c : cases) {
        reset_run();
        prt.iplot = 9;
        prt.prtint(18) = -1.0;
        make_k7_grid(c.nx, c.nz);
        if (c.cut_col > 0) {
            cut_column(c.cut_col, c.cut_top);
        }
        ASSERT_EQ(fio::open(unit_log, "Calc_log.t1", fio::Status::Replace, fio::Action::Write), 0);
        open_plot_files(true);
        const std::string term = test::terminal_output([] { plotk7(); });
        EXPECT_EQ(test::file_lines("Calc_log.t1", unit_log), std::vector<std::string>({c.message})) << c.what;
        EXPECT_EQ(term, "") << c.what;
        EXPECT_TRUE(test::set_errflags().empty()) << c.what;
        EXPECT_EQ(run.istop, 0) << c.what;
        EXPECT_TRUE(records().records.empty()) << c.what;
    }
    // Two layers with only the bottom cell of a column solved still draw.
    reset_run();
    prt.iplot = 9;
    prt.prtint(18) = -1.0;
    make_k7_grid(3, 2);
    cut_column(3, 1);
    open_plot_files(true);
    plotk7();
    EXPECT_EQ(records().records.size(), 5u + 5 * 3 + 2);
}

TEST_F(PlotK7, OnlyTheScalarIntervalCounts)
{
    make_k7_grid(3, 3);
    prt.prtint(18) = 0.0;
    prt.prtint(19) = -1.0;
    open_plot_files(true);
    plotk7();
    EXPECT_TRUE(records().records.empty());
}

TEST_F(PlotK7, WithoutScratchStorageNothingIsWritten)
{
    make_k7_grid(3, 3);
    open_plot_files(true);
    alloc_test::arm(1);
    const std::string term = test::terminal_output([] { plotk7(); });
    EXPECT_EQ(term, " ARRAY ALLOCATION FAILED: plotk7\n");
    EXPECT_EQ(test::set_errflags(), std::vector<int>({187}));
    EXPECT_TRUE(records().records.empty());
}

}  // namespace
}  // namespace vk
