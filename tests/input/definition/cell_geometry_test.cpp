// Node positions, cylindrical face radii, elevations and column tops from the
// spacing arrays, with their echo in the input units.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/run.h"
#include "input/definition/cell_geometry.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/print_controls.h"
#include "model/units.h"
#include "model/bc.h"
#include "model/mesh.h"
#include "model/variables.h"
#include "tests/support/modules.h"
#include "tests/support/text_lines.h"
#include "tests/support/tmpdir.h"

namespace vk {
namespace {

// Sets widths and radii in the global modules, runs compute_geometry() and compares the resulting
// positions, areas and column tops with hand-worked values, along with the echo or the error
// message. A case calls grid() first, because it allocates the arrays and marks the cells active;
// radii, units or inactive cells are changed after that and before the computation. Results stay
// in cm whatever the input unit, while the echo is divided by the unit factor. In cylindrical
// cases xface changes its meaning on the way: radii go in, squared radii come out.
class CellGeometry : public test::TmpDirTest {
protected:
    void SetUp() override
    {
        TmpDirTest::SetUp();
        test::reset_modules();
        ctl = Controls{};
        prt.reset();
        units.reset();
        ASSERT_EQ(fio::open(unit_echo, "echo", fio::Status::Replace), 0);
        ASSERT_EQ(fio::open(unit_log, "log", fio::Status::Replace), 0);
    }
    void TearDown() override
    {
        test::reset_modules();
        ctl = Controls{};
        prt.reset();
        units.reset();
        TmpDirTest::TearDown();
    }

    // Sizes and widths; every cell active; lengths in cm.
    void grid(const std::vector<double>& dx, const std::vector<double>& dy, const std::vector<double>& dz)
    {
        ASSERT_TRUE(test::make_mesh(static_cast<int>(dx.size()), static_cast<int>(dy.size()),
                                    static_cast<int>(dz.size())));
        ASSERT_TRUE(test::alloc_modules({alloc_bc, alloc_variables}));
        for (int i = 1; i <= mesh.nx; ++i) {
            mesh.dx(i) = dx[static_cast<std::size_t>(i - 1)];
        }
        for (int j = 1; j <= mesh.ny; ++j) {
            mesh.dy(j) = dy[static_cast<std::size_t>(j - 1)];
        }
        for (int k = 1; k <= mesh.nz; ++k) {
            mesh.dz(k) = dz[static_cast<std::size_t>(k - 1)];
        }
        // A nonzero node number is what makes a cell count for the column top, so cases that need
        // inactive cells put zeros back afterwards.
        mesh.nodeseq.fill(1);
        // Entry 12 belongs to the x widths and 13 to the y widths. A kod of 1 has the widths
        // listed one by one, while 2 has them echoed as one uniform value, so a case that wants
        // the short form must change it.
        for (int kodd = 12; kodd <= 14; ++kodd) {
            units.unitfac(kodd) = 1.0;
            units.unitlab(kodd) = pad_label("(cm)");
            units.kod(kodd) = 1;
        }
    }
    std::vector<std::string> echo() { return test::file_lines("echo", unit_echo); }
    static std::vector<double> list_of(const Array1<double>& a)
    {
        std::vector<double> v;
        for (std::int64_t i = 1; i <= a.extent(); ++i) {
            v.push_back(a(i));
        }
        return v;
    }
    // Index of the first line equal to `line`, or -1.
    static long find(const std::vector<std::string>& lines, const std::string& line)
    {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == line) {
                return static_cast<long>(i);
            }
        }
        return -1;
    }
};

// Nodes lie midway between faces: widths 10, 20, 30 put the faces at 0, 10, 30, 60 and the nodes
// at 5, 20, 45. The layer distances dzc run from node to node, 15 and 25, so there is one fewer
// than layers. The top area of column 2 is 20 * 100 = 2000.
TEST_F(CellGeometry, CartesianNodesFacesAndElevations)
{
    grid({10, 20, 30}, {100}, {10, 20, 30});
    compute_geometry();
    EXPECT_EQ(list_of(variables.x), (std::vector<double>{5, 20, 45}));
    EXPECT_EQ(list_of(variables.y), (std::vector<double>{50}));
    EXPECT_EQ(list_of(variables.z), (std::vector<double>{5, 20, 45}));
    EXPECT_EQ(list_of(variables.dzc), (std::vector<double>{15, 25}));
    EXPECT_EQ(variables.ktop(2), 3);
    EXPECT_EQ(variables.ztopnode(2), 45.0);
    EXPECT_EQ(variables.zsurf(2), 60.0);
    EXPECT_EQ(bc.atop(2), 2000.0);

    const std::vector<std::string> e = echo();
    const std::vector<std::string> x_echo = {
        "",
        "--- X-dimensions of cells for Cartesian Coordinates (cm) ---",
        "",
        "       Column Numbers (I)",
        "    1         2         3",
        "",
        " 10.0      20.0      30.0    ",
        "",
        "       Node locations in X-direction (cm)",
        "",
        " 5.00      20.0      45.0    ",
        "",
        "       Cell face locations in X-direction (cm)",
        "",
        " 0.00      10.0      30.0      60.0    ",
        "",
        "--- Y-dimensions of cells (cm) ---",
        "",
        " 100.    ",
    };
    ASSERT_GE(e.size(), x_echo.size());
    EXPECT_EQ(std::vector<std::string>(e.begin(), e.begin() + static_cast<long>(x_echo.size())), x_echo);
    // no node or face list in y for one slice
    EXPECT_EQ(find(e, "       Node locations in Y-direction (cm)"), -1);

    const long z = find(e, "--- Z-dimensions of cells ---");
    ASSERT_GE(z, 0);
    // Rows are printed from the top down, and depth is measured from the region top at 60: the
    // node of row 2 lies at elevation 20 and depth 40, and its cell bottom at 10 and 50.
    const std::vector<std::string> z_echo = {
        std::string(22, ' ') + "Elevation (datum = region cell bottom)   Depth (datum = region cell top)",
        std::string(11, ' ') + "Cell Size      node location    cell top             node location    cell bottom",
        std::string(14, ' ') + "(cm)" + std::string(13, ' ') + "(cm)" + std::string(13, ' ') + "(cm)" +
            std::string(19, ' ') + "(cm)" + std::string(14, ' ') + "(cm)",
        "Row   3    3.0000E+01      4.5000E+01     6.0000E+01             1.5000E+01       3.0000E+01",
        "Row   2    2.0000E+01      2.0000E+01     3.0000E+01             4.0000E+01       5.0000E+01",
        "Row   1    1.0000E+01      5.0000E+00     1.0000E+01             5.5000E+01       6.0000E+01",
    };
    // The exact size shows that the table ends the echo, with nothing printed after row 1.
    ASSERT_EQ(e.size(), static_cast<std::size_t>(z) + 1 + z_echo.size());
    EXPECT_EQ(std::vector<std::string>(e.begin() + z + 1, e.end()), z_echo);
}

// With factor 100 the width of 1000 cm is echoed as 10.00 m and the nodes at 500 and 1500 cm as
// 5.00 and 15.0. The y direction keeps its own unit, so its widths still appear in cm.
TEST_F(CellGeometry, UniformWidthsAreEchoedAsOneValueInInputUnits)
{
    grid({1000, 1000}, {500, 500}, {10});
    units.unitfac(12) = 100.0;
    units.unitlab(12) = pad_label("(m)");
    units.kod(12) = 2;
    units.kod(13) = 2;
    compute_geometry();
    const std::vector<std::string> e = echo();
    ASSERT_GE(e.size(), 6u);
    EXPECT_EQ(e[1], "--- X-dimensions of cells for Cartesian Coordinates (m) ---");
    EXPECT_EQ(e[5], "          Uniform Value -    10.00    ");
    EXPECT_EQ(e[7], "       Node locations in X-direction (m)");
    EXPECT_EQ(e[9], " 5.00      15.0    ");
    const long y = find(e, "--- Y-dimensions of cells (cm) ---");
    ASSERT_GE(y, 0);
    EXPECT_EQ(e[static_cast<std::size_t>(y) + 1], "          Uniform Value -    500.0    ");
    // two slices: node and face lists in y
    EXPECT_GE(find(e, "       Node locations in Y-direction (cm)"), 0);
    EXPECT_GE(find(e, " 0.00      500.     1.000E+03"), 0);
    // The stored positions are in cm; only the echo is converted.
    EXPECT_EQ(list_of(variables.y), (std::vector<double>{250, 750}));
}

// The widths are added to the well radius, giving faces at 10, 20 and 40, stored as 100, 400 and
// 1600. Nodes are midway between the plain radii, not between the squares, hence 15 and 30. The
// given maximum of 1000 is overwritten by the outer face that follows from the widths.
TEST_F(CellGeometry, RadialWidthsGivenStartAtTheWellRadius)
{
    grid({10, 20}, {1}, {5});
    ctl.cylind = true;
    variables.xface(1) = 10.0;    // well radius
    variables.xface(3) = 1000.0;  // maximum radius, not used
    mesh.dy(1) = 7.0;             // replaced by 1
    compute_geometry();
    EXPECT_EQ(list_of(variables.x), (std::vector<double>{15, 30}));
    EXPECT_EQ(list_of(variables.xface), (std::vector<double>{100, 400, 1600}));
    EXPECT_EQ(list_of(mesh.dx), (std::vector<double>{10, 20}));
    EXPECT_EQ(mesh.dy(1), 1.0);
    EXPECT_EQ(units.unitfac(13), units.unitfac(12));
    // The area uses the replaced dy: 10 * 1, not 10 * 7.
    EXPECT_EQ(bc.atop(1), 10.0);
    const std::vector<std::string> e = echo();
    ASSERT_GE(e.size(), 4u);
    EXPECT_EQ(e[1], "--- Input values for R-dimensions of cylindrical cells (cm) ---");
    EXPECT_EQ(e[2], "          ***Cell size is recalculated from cell boundary locations squared");
    EXPECT_EQ(e[3], "             ***   Specified maximum aquifer radius not used");
    // The squared boundaries are echoed first and the plain face radii after them, so later lines
    // are checked against this position.
    const long sq = find(e, "     --- Cell boundary R-locations squared (cm)^2 ---");
    ASSERT_GE(sq, 0);
    EXPECT_GE(find(e, " 100.      400.     1.600E+03"), sq);
    EXPECT_GE(find(e, "       Cell face locations in R-direction (cm)"), sq);
    EXPECT_GE(find(e, " 10.0      20.0      40.0    "), sq);
    EXPECT_EQ(find(e, "--- Y-dimensions of cells (cm) ---"), -1);
}

// Here the node radii are given and the widths are results. The boundary between two nodes is the
// logarithmic mean of their squared radii: (16 - 4) / ln(16 / 4) = 8.656, whose root is 2.942. The
// widths are then 2.942 - 1 = 1.942 and 5 - 2.942 = 2.058.
TEST_F(CellGeometry, ComputedRadiiGetLogMeanBoundaries)
{
    grid({-1, 0}, {1}, {5});
    ctl.cylind = true;
    variables.x(1) = 2.0;
    variables.x(2) = 4.0;
    variables.xface(1) = 1.0;  // well radius
    variables.xface(3) = 5.0;  // maximum radius
    compute_geometry();
    EXPECT_DOUBLE_EQ(variables.xface(1), 1.0);
    EXPECT_DOUBLE_EQ(variables.xface(2), 12.0 / std::log(4.0));
    EXPECT_NEAR(variables.xface(2), 8.656, 1e-3);
    EXPECT_DOUBLE_EQ(variables.xface(3), 25.0);
    EXPECT_NEAR(mesh.dx(1), 1.942, 1e-3);
    EXPECT_NEAR(mesh.dx(2), 2.058, 1e-3);
    // The widths must fill the space from the well to the maximum radius without a gap, 5 - 1 = 4.
    EXPECT_DOUBLE_EQ(mesh.dx(1) + mesh.dx(2), 4.0);
    const std::vector<std::string> e = echo();
    EXPECT_GE(find(e, "--- Input radii for Cylindrical Coordinates ---"), 0);
    EXPECT_GE(find(e, "               Radius of first node:                   2.00     (cm)"), 0);
    EXPECT_GE(find(e, "               Maximum radius of simulation region:    5.00     (cm)"), 0);
    EXPECT_GE(find(e, "               Number of nodes in R directon:             2"), 0);
    EXPECT_GE(find(e, "               First cell bounded by well radius squared:    1.00     (cm)^2"), 0);
    EXPECT_GE(find(e, " 1.00      8.66      25.0    "), 0);
    EXPECT_GE(find(e, "--- R-dimensions of cylindrical cells (cm) ---"), 0);
    EXPECT_GE(find(e, " 1.94      2.06    "), 0);
    EXPECT_GE(find(e, " 1.00      2.94      5.00    "), 0);
    EXPECT_FALSE(any_errflag());
}

// A well radius of zero is accepted, while a negative one is an error. The mean uses only the node
// radii, so the inner boundary is the same as with a well, and the first cell takes the whole
// 2.942 up to it.
TEST_F(CellGeometry, ComputedRadiiMayStartAtTheAxis)
{
    grid({-1, 0}, {1}, {5});
    ctl.cylind = true;
    variables.x(1) = 2.0;
    variables.x(2) = 4.0;
    variables.xface(1) = 0.0;  // no well: the grid starts at the axis
    variables.xface(3) = 5.0;
    compute_geometry();
    EXPECT_FALSE(any_errflag());
    EXPECT_EQ(variables.xface(1), 0.0);
    EXPECT_DOUBLE_EQ(variables.xface(2), 12.0 / std::log(4.0));
    EXPECT_DOUBLE_EQ(mesh.dx(1), std::sqrt(12.0 / std::log(4.0)));
    EXPECT_DOUBLE_EQ(mesh.dx(1) + mesh.dx(2), 5.0);
}

TEST_F(CellGeometry, ComputedRadiiOutOfOrderAreAnInputError)
{
    struct Case {
        double rw, x1, x2, rmax;
    };
    // The order needed is 0 <= well radius <= first node < maximum radius, with the last node not
    // beyond the maximum; each case breaks one part of it.
    const Case cases[] = {
        {-1.0, 2.0, 4.0, 5.0},  // negative well radius
        {3.0, 2.0, 4.0, 5.0},   // first node inside the well
        {1.0, 5.0, 5.0, 5.0},   // first node at the maximum radius: 0/0
        {1.0, 2.0, 6.0, 5.0},   // last node beyond the maximum radius
    };
    for (const Case& c : cases) {
        test::reset_modules();
        // A flag left by the previous case would make the next one pass without an error of its
        // own.
        clear_errflags();
        grid({-1, 0}, {1}, {5});
        ctl.cylind = true;
        variables.x(1) = c.x1;
        variables.x(2) = c.x2;
        variables.xface(1) = c.rw;
        variables.xface(3) = c.rmax;
        testing::internal::CaptureStdout();
        compute_geometry();
        // Text still buffered in the screen unit would be missing from the captured output, so it
        // is flushed before the capture ends.
        fio::flush(fio::iscreen);
        const std::string screen = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(run.errflag(26)) << c.rw << " " << c.x1 << " " << c.rmax;
        EXPECT_NE(screen.find("Radii of cylindrical cells out of order"), std::string::npos);
        // The inner boundary keeps its zero, which shows that the logarithmic mean was not stored
        // for radii out of order.
        EXPECT_EQ(variables.xface(2), 0.0);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_TRUE(std::isfinite(variables.xface(i)));
        }
    }
}

// Widths that are each positive but leave a cell without volume or a face
// without area in double precision are refused with the first such cell.
TEST_F(CellGeometry, SizesWithoutAPositiveVolumeOrAreaInDoublePrecisionAreRefused)
{
    struct Case {
        const char* what;
        bool cylind;
        std::vector<double> dx, dz;
        double dxy;           // dy of Cartesian grids
        std::string figures;  // a line of the message; empty: accepted
    };
    // At a radius of 10 a width of 1e-18 is lost in the addition, so both squared radii are 100
    // and the ring has no volume, while 1e-6 still changes the square. For the Cartesian cells,
    // 1e-110 cubed is 1e-330, below the smallest double, and 1e110 cubed is 1e330, above the
    // largest. A cube of 1e-18 gives 1e-54, which is held without trouble.
    const Case cases[] = {
        {"a ring 1e-18 cm wide beside a radius of 10 cm", true, {1e-18, 20}, {5}, 1,
         "Squared boundary radii (cm^2):   100.0000000       100.0000000"},
        {"rings of 1e-6 cm beside it still hold", true, {1e-6, 20}, {5}, 1, ""},
        {"a volume that underflows", false, {1e-110, 1}, {1e-110, 1e-110}, 1e-110,
         "Volume (cm^3):   0.0000000"},
        {"a volume that overflows", false, {1e110, 1}, {1e110, 1}, 1e110,
         "Volume (cm^3):        Infinity"},
        {"a face area that underflows where the volume does not", false, {1e-200, 1e200}, {1e-200, 1}, 1,
         "          Cell I, J, K:     1     1     1"},
        {"tiny but representable cells", false, {1e-18, 1}, {1e-18, 1}, 1e-18, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::reset_modules();
        clear_errflags();
        grid(c.dx, {c.dxy}, c.dz);
        ctl.cylind = c.cylind;
        if (c.cylind) {
            variables.xface(1) = 10.0;  // well radius
        }
        testing::internal::CaptureStdout();
        compute_geometry();
        fio::flush(fio::iscreen);
        const std::string screen = testing::internal::GetCapturedStdout();
        // The figures text also serves as the expectation: an empty one means that flag 26 must
        // stay unset.
        EXPECT_EQ(run.errflag(26), !c.figures.empty()) << screen;
        if (!c.figures.empty()) {
            EXPECT_NE(screen.find("***** ERROR: Cell sizes give a volume or "), std::string::npos) << screen;
            EXPECT_NE(screen.find(c.figures), std::string::npos) << screen;
        }
    }
}

// The search goes down from the top layer and stops at the first nonzero node number, so the -1 of
// a constant-value cell counts as a column top. Column 1 loses its top layer and ends at face 20
// with its node at 15.
TEST_F(CellGeometry, ColumnTopIsTheHighestCellThatIsNotInactive)
{
    grid({10, 10, 10}, {10}, {10, 10, 10});
    // column 1: top cell inactive; column 2: only a constant-value cell at
    // the bottom; column 3: all inactive
    auto set = [](int i, int k, int v) { mesh.nodeseq(i + 3 * (k - 1), 1) = v; };
    set(1, 3, 0);
    set(2, 3, 0);
    set(2, 2, 0);
    set(2, 1, -1);
    for (int k = 1; k <= 3; ++k) {
        set(3, k, 0);
    }
    // The area is never negative for a real column, so -5 marks entries that the computation
    // leaves alone.
    bc.atop.fill(-5.0);
    compute_geometry();
    EXPECT_EQ(variables.ktop(1), 2);
    EXPECT_EQ(variables.zsurf(1), 20.0);
    EXPECT_EQ(variables.ztopnode(1), 15.0);
    EXPECT_EQ(variables.ktop(2), 1);
    EXPECT_EQ(variables.zsurf(2), 10.0);
    // A column without such a cell gets top layer 0, which is no valid layer index, and its area
    // is not written.
    EXPECT_EQ(variables.ktop(3), 0);
    EXPECT_EQ(bc.atop(3), -5.0);
}

// The distances between layers number nz - 1, so the array is empty here, and the echo must not
// rely on a second layer.
TEST_F(CellGeometry, OneLayerHasNoLayerDistancesAndOneRow)
{
    grid({10, 10}, {10}, {4});
    compute_geometry();
    EXPECT_EQ(variables.dzc.extent(), 0);
    EXPECT_EQ(variables.ktop(1), 1);
    EXPECT_EQ(variables.ktop(2), 1);
    const std::vector<std::string> e = echo();
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e.back().substr(0, 7), "Row   1");
    // The line above the last is still part of the table heading, so just one row was printed.
    EXPECT_EQ(e[e.size() - 2].substr(0, 7), std::string(7, ' '));
}

// The widths are all equal, yet they are listed, because the uniform form depends on kod and not
// on the values. Twenty columns at 16 to a line leave 17 to 20 for the second line.
TEST_F(CellGeometry, WidestPrintoutPutsSixteenValuesOnALine)
{
    std::vector<double> dx(20, 1.0);
    grid(dx, {1}, {1});
    prt.iprtwidth = 2;
    compute_geometry();
    const std::vector<std::string> e = echo();
    ASSERT_GE(e.size(), 8u);
    EXPECT_EQ(e[4].size(), 16u * 10 - 5);  // 16 column numbers, the last without its trailing move
    EXPECT_EQ(e[5], "   17        18        19        20");
    // Each value takes ten characters and the line ends one short of that, just as three values
    // take 29.
    EXPECT_EQ(e[7].size(), 16u * 10 - 1);
}

}  // namespace
}  // namespace vk
