// The data lines of "Plot_timeseries": the four layouts with and without the
// dynamic-permeability column, read back field by field, and the all-cells
// mode.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/controls.h"
#include "model/ic.h"
#include "model/mesh.h"
#include "model/parameters.h"
#include "model/perm_qrm_arrays.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/units.h"
#include "model/variables.h"
#include "output/pdata.h"
#include "tests/output/pdata_fixture.h"

namespace vk {
namespace {

// One field of a line: its width and how closely it must give back its value.
struct Field {
    int width;
    double value;
    double rel;  // relative tolerance; 0: integer, exact
    // Meant for columns with a fixed number of decimals, where half a unit of the last digit is
    // the limit: 0.005 for two decimals, 5e-7 for six.
    double abs = 0.0;
};

// Splits the line by the field widths and checks every field; the line must
// end after the last field.
void expect_fields(const std::string& line, const std::vector<Field>& fields)
{
    // Running start of the next field. The columns have no separators, so one wrong width shifts
    // every field after it.
    std::size_t at = 0;
    for (std::size_t f = 0; f < fields.size(); ++f) {
        SCOPED_TRACE(::testing::Message() << "field " << f + 1 << " of \"" << line << "\"");
        // Must come before substr, which would silently shorten a field that runs past the end of
        // the line.
        ASSERT_LE(at + fields[f].width, line.size());
        const std::string text = line.substr(at, fields[f].width);
        at += fields[f].width;
        char* end = nullptr;
        const double got = std::strtod(text.c_str(), &end);
        // When strtod finds no number it returns 0 and leaves end at the start. Without this check
        // a blank or asterisk-filled field would pass for an expected 0.
        EXPECT_NE(end, text.c_str());
        const Field& w = fields[f];
        // The larger of the two tolerances counts. With both at 0 the comparison below is exact.
        const double tol = std::max(w.abs, w.rel * std::abs(w.value));
        EXPECT_NEAR(got, w.value, tol) << text;
    }
    EXPECT_EQ(at, line.size()) << line;
}

class TimeSeries : public test::PrintoutTest {
protected:
    // Builds a run whose cell values depend on the cell number, so that a line taken from the
    // wrong cell fails. make_run comes first, as the arrays are filled for the mesh it makes.
    void run_of(int nx, int ny, int nz)
    {
        make_run(nx, ny, nz);
        only(20);
        units.unitfac(11) = 1e5;  // pressures in bar
        // With this unit factor the x-permeability of cell n, 1e-12 * n, prints as 1e-4 * n.
        units.unitfac(2) = units.unitfac(3) = units.unitfac(4) = 1e-8;
        units.unitfac(15) = 1.0;
        for (int n = 1; n <= mesh.nxyz; ++n) {
            // The saturation stays well below 1 on the grids used here: the largest has 12 cells
            // and reaches 0.37.
            variables.satw(n) = 0.25 + 0.01 * n;
            variables.denw(n) = 0.9;
            variables.dens(n) = 0.01;
            variables.t(n) = 100.0 + 1.5 * n;
            ic.p_init(n) = 0.5e6 * n;
            parameters.xperm(n) = 1e-12 * n;
            parameters.yperm(n) = 2e-12 * n;
            parameters.zperm(n) = 3e-12 * n;
        }
        at_step(7, 3600.0);
    }
    // Mass fraction of water in the fluid. For cell 1 the water share is 0.26 * 0.9 = 0.234 and
    // the steam share 0.74 * 0.01 = 0.0074, which gives about 0.969. With both densities 0 it is
    // 0/0, so a caller must replace the result.
    static double xw(int n)
    {
        const Variables& v = variables;
        const double w = v.satw(n) * v.denw(n);
        return w / (w + (1.0 - v.satw(n)) * v.dens(n));
    }
    // The fields of a line of cell (i, j, k) up to the saturation (wide: the mass fraction).
    static std::vector<Field> state_fields(int i, int j, int k, bool wide)
    {
        const int n = cell_of(i, j, k);
        const Variables& v = variables;
        // These widths add up to 74 characters, or 87 with the mass fraction. The step 7 and the
        // time 3600 are those set at the end of run_of.
        std::vector<Field> f = {{5, 7, 0},
                                {11, 3600.0, 1e-4},
                                {3, double(i), 0},
                                {3, double(j), 0},
                                {3, double(k), 0},
                                {13, v.p(n) / 1e5, 1e-4},
                                {13, v.h(n), 1e-4},
                                {10, v.t(n), 0, 0.005},
                                {13, v.satw(n), 0, 5e-7}};
        if (wide) {
            f.push_back({13, xw(n), 0, 5e-7});
        }
        return f;
    }
};

TEST_F(TimeSeries, FourLayoutsWithAndWithoutTheControlColumnReadBack)
{
    struct Layout {
        int width;
        int ny;
        bool cylind;
        bool three_d;
    };
    // Any width other than 0 adds the mass fraction, and a second slice adds the y-permeability
    // unless the run is cylindrical. Width 2 is included to show that it gives the same line as
    // width 1.
    const Layout layouts[] = {
        {0, 1, false, false}, {0, 2, false, true}, {1, 1, false, false}, {2, 2, false, true},
        {0, 2, true, false},  // a cylindrical run has the two-dimensional lines whatever ny holds
        {1, 2, true, false},
    };
    for (const Layout& lay : layouts) {
        for (bool qrm : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "width " << lay.width << " ny " << lay.ny << " cylind "
                                              << lay.cylind << " qrm " << qrm);
            run_of(2, lay.ny, 3);
            prt.iprtwidth = lay.width;
            ctl.cylind = lay.cylind;
            run.qrm_on = qrm;
            // The control array is filled in both rounds, so that the column's absence depends on
            // the qrm_on flag alone and not on missing data.
            perm_qrm_arrays.qrm_control.allocate(mesh.nxyz);
            for (int n = 1; n <= mesh.nxyz; ++n) perm_qrm_arrays.qrm_control(n) = 10 + n;
            prt.ntsloc = 2;
            prt.tsloc(1, 1) = 1, prt.tsloc(1, 2) = 1, prt.tsloc(1, 3) = 2;
            // The second location is the far corner of the grid, so with two slices it also tests
            // a cell outside the first one.
            prt.tsloc(2, 1) = 2, prt.tsloc(2, 2) = lay.ny, prt.tsloc(2, 3) = 3;
            pdata(0);

            const std::vector<std::string> l = lines_of("Plot_timeseries");
            ASSERT_EQ(l.size(), 2u);
            for (int loc = 1; loc <= 2; ++loc) {
                const int i = prt.tsloc(loc, 1), j = prt.tsloc(loc, 2), k = prt.tsloc(loc, 3);
                const int n = cell_of(i, j, k);
                // The expected fields are put together in the order of the line: state, pressure
                // change, permeabilities, control value. Each optional one shifts those behind it,
                // which expect_fields would notice.
                std::vector<Field> f = state_fields(i, j, k, lay.width != 0);
                f.push_back({15, (variables.p(n) - ic.p_init(n)) / 1e5, 1e-4});
                f.push_back({15, parameters.xperm(n) / 1e-8, 1e-4});
                if (lay.three_d) {
                    f.push_back({15, parameters.yperm(n) / 1e-8, 1e-4});
                }
                f.push_back({15, parameters.zperm(n) / 1e-8, 1e-4});
                if (qrm) {
                    f.push_back({8, 10.0 + n, 0});
                }
                expect_fields(l[loc - 1], f);
            }
            // The array and the flag are global and would otherwise outlive this round.
            perm_qrm_arrays = PermQrmArrays{};
            run.qrm_on = false;
            // Closes the output of this combination before the next one starts its own run.
            fio::close_all();
        }
    }
}

// Compares the whole line as text, which fixes the spacing and number forms that reading back by
// value lets through. The numbers follow from cell 1: temperature 100 + 1.5, saturation 0.25 +
// 0.01, x-permeability 1e-12 / 1e-8. With one slice there is no y-permeability.
TEST_F(TimeSeries, OneLayoutWrittenInFull)
{
    run_of(1, 1, 1);
    prt.ntsloc = 1;
    prt.tsloc(1, 1) = prt.tsloc(1, 2) = prt.tsloc(1, 3) = 1;
    pdata(0);
    EXPECT_EQ(lines_of("Plot_timeseries"),
              std::vector<std::string>{"    7 3.6000E+03  1  1  1    10.00       1.0000E+09    101.50     0.260000"
                                       "     5.0000E+00     1.0000E-04     3.0000E-04"});
}

TEST_F(TimeSeries, AllCellsModeListsEveryCellBySliceLayerAndColumn)
{
    for (int width : {0, 1}) {
        SCOPED_TRACE(width);
        run_of(2, 2, 2);
        prt.iprtwidth = width;
        // A count of -1 selects all cells. Such lines end after the state fields, without pressure
        // change or permeabilities.
        prt.ntsloc = -1;
        // An inactive cell is listed too; with no fluid its mass fraction shows 0.
        test::deactivate(cell_of(2, 1, 1));
        // Set after run_of, which gives every cell its densities.
        variables.denw(cell_of(2, 1, 1)) = 0.0;
        variables.dens(cell_of(2, 1, 1)) = 0.0;
        pdata(0);
        const std::vector<std::string> l = lines_of("Plot_timeseries");
        ASSERT_EQ(l.size(), 8u);
        int line = 0;
        // The slice changes slowest and the column fastest, with layers from the bottom up. Cell
        // (2, 1, 1) is therefore the second line.
        for (int j = 1; j <= 2; ++j) {
            for (int k = 1; k <= 2; ++k) {
                for (int i = 1; i <= 2; ++i) {
                    std::vector<Field> f = state_fields(i, j, k, width != 0);
                    if (width != 0 && i == 2 && j == 1 && k == 1) {
                        // The last field is the mass fraction only in the wide layout, hence the
                        // test on width. The value from xw is not a number here and would match
                        // nothing.
                        f.back().value = 0.0;
                    }
                    expect_fields(l[line++], f);
                }
            }
        }
        // Closed so that the second width is read from its own output.
        fio::close_all();
    }
}

}  // namespace
}  // namespace vk
