// The source table ("Out_source") and the boundary-flow tables ("Out_bcflow",
// "Out_bcflow2") on small grids with real property states: wells, sources
// and sinks with the basal conduction split off, the precipitation left to
// its own lines, each boundary kind with its line and its masked arrays.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "equations/cell_face_flux.h"
#include "equations/cell_rows.h"
#include "input/arrays/wellallo.h"
#include "model/bc.h"
#include "model/controls.h"
#include "model/mesh.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/source.h"
#include "model/variables.h"
#include "output/fluid_heat_balance.h"
#include "output/pdata.h"
#include "platform/fio.h"
#include "tests/output/pdata_fixture.h"
#include "tests/support/flow_grid.h"
#include "tests/support/result_files.h"
#include "tests/support/tmpdir.h"

namespace vk {
namespace {

using test::find_line;

constexpr std::string_view kWideLine = "(i5,1P,2X,g9.3,3I4,2X,a7,5(2X,g10.3))";
constexpr std::string_view kNarrowLine = "(i4,1P,1X,g8.2,i4,i3,i4,1X,a5,5(g10.2))";

class FlowTables : public test::TmpDirTest {
protected:
    void TearDown() override
    {
        test::reset_modules();
        prt.reset();
        ctl = Controls{};
        run = vk::Run{};
        units.reset();
        TmpDirTest::TearDown();
    }
    // A flow grid at step 1 whose output n alone is due; every column's top is its top row.
    void grid(test::FlowGridSetup s, int output)
    {
        ASSERT_TRUE(test::make_flow_grid(s));
        test::open_result_files();
        test::plain_units();
        prt.reset();
        prt.prt_source = 1;
        prt.iprtwidth = 1;
        for (int m = 1; m <= noutputs; ++m) {
            prt.prtint(m) = m == output ? 3600.0 : 0.0;
            prt.prtnext(m) = 3600.0;
        }
        run.period_end = 1e9;
        run.simtime = 3600.0;
        for (int c = 1; c <= mesh.nxy; ++c) variables.ktop(c) = mesh.nz;
    }
    static std::string line(std::string_view fmt, std::vector<fio::Out> items)
    {
        return fio::format(fmt, std::span<const fio::Out>(items));
    }
    static std::vector<std::string> lines_of(const char* name)
    {
        fio::flush();
        return test::file_lines(name);
    }
};

// --------------------------------------------------------------- sources

TEST_F(FlowTables, SourceTableListsWellsAndCellsWithTheirOwnHeat)
{
    test::FlowGridSetup s;
    s.nx = 4;
    s.nz = 4;
    grid(s, 10);
    const int top3 = cell_of(3, 1, 4);
    test::set_code(top3, -1);
    ASSERT_TRUE(test::finish_flow_grid());
    variables.ktop(3) = 3;

    Source& src = source;
    // Column 1: injection over layers 2 and 3.
    src.wellq(1) = 5.0;
    src.wellh(1) = 4e9;
    src.isrc(cell_of(1, 1, 2)) = src.isrc(cell_of(1, 1, 3)) = 1;
    // Column 2: production over layers 1 and 2, under a basal heat flux.
    src.wellq(2) = -3.0;
    src.isrc(cell_of(2, 1, 1)) = src.isrc(cell_of(2, 1, 2)) = 1;
    bc.qcond(2) = 0.08;
    // Column 3: a well open in one cell only, and precipitation onto the
    // top active cell, which lies below the top row.
    src.wellq(3) = 2.0;
    src.wellh(3) = 1e9;
    src.isrc(cell_of(3, 1, 1)) = 1;
    bc.qprec(3) = 1e-6;
    bc.rhoprec(3) = 1.0;
    bc.hprec(3) = 8e8;
    // Column 4: a point source in the top cell, without precipitation.
    src.isrc(cell_of(4, 1, 4)) = 1;
    src.qmnode(cell_of(4, 1, 4)) = 0.5;
    src.hnode(cell_of(4, 1, 4)) = 1e9;
    wellallo();
    ASSERT_FALSE(any_errflag());

    run.itnr = 3;
    pdata(0);
    const std::vector<std::string> got = lines_of("Out_source");

    auto at = [](int i, int k) { return cell_of(i, 1, k); };
    const double basal = src.qhbasal(at(2, 1));
    ASSERT_GT(basal, 0.0);
    const double prod_heat = src.qhwell(at(2, 1)) + src.qhwell(at(2, 2));
    const double m21 = src.qmsrc(at(2, 1)), q21 = src.qhsrc(at(2, 1));
    std::vector<std::string> want = {
        "",
        line(kWideLine, {1, 3600.0, 1, 1, 4, "Injec Well", 5.0, 2e10, 2e10, 0.0, 4e9}),
        line(kWideLine, {1, 3600.0, 1, 1, 3, "Source ", src.qmsrc(at(1, 3)), src.qhsrc(at(1, 3)),
                         src.qhsrc(at(1, 3)), 0.0, 4e9}),
        line(kWideLine, {1, 3600.0, 1, 1, 2, "Source ", src.qmsrc(at(1, 2)), src.qhsrc(at(1, 2)),
                         src.qhsrc(at(1, 2)), 0.0, 4e9}),
        // The production well's heat is its own, without the basal conduction.
        line(kWideLine, {1, 3600.0, 2, 1, 4, "Prod Well", -3.0, prod_heat, prod_heat, 0.0, prod_heat / -3.0}),
        line(kWideLine, {1, 3600.0, 2, 1, 1, "Sink   ", m21, q21, q21 - basal, basal, (q21 - basal) / m21}),
        line(kWideLine, {1, 3600.0, 2, 1, 2, "Sink   ", src.qmsrc(at(2, 2)), src.qhsrc(at(2, 2)),
                         src.qhsrc(at(2, 2)), 0.0, src.qhsrc(at(2, 2)) / src.qmsrc(at(2, 2))}),
        // One open cell: no well line; the precipitation of layer 3 is not a source.
        line(kWideLine, {1, 3600.0, 3, 1, 1, "Source ", 2.0, 2e9, 2e9, 0.0, 1e9}),
        line(kWideLine, {1, 3600.0, 4, 1, 4, "Source ", 0.5, 5e8, 5e8, 0.0, 1e9}),
    };
    EXPECT_EQ(got, want);
    // Production at the cells' own enthalpy, whatever the basal flux.
    EXPECT_NEAR(prod_heat / -3.0, variables.h(at(2, 1)), 1e-9 * variables.h(at(2, 1)));
    EXPECT_EQ(got[1], "    1  3.600E+03   1   1   4  Injec W    5.00       2.000E+10   2.000E+10    0.00       "
                      "4.000E+09");
}

TEST_F(FlowTables, SourceTableIsEmptyAtTheInitialStateAndWithoutItsSwitch)
{
    test::FlowGridSetup s;
    s.nx = 2;
    grid(s, 10);
    ASSERT_TRUE(test::finish_flow_grid());
    source.isrc(1) = 1;
    source.qmnode(1) = 1.0;
    source.hnode(1) = 1e9;
    wellallo();
    run.itnr = 0;
    pdata(0);
    EXPECT_TRUE(lines_of("Out_source").empty());
    run.itnr = 1;
    prt.prt_source = 0;
    prt.prtnext(10) = 3600.0;
    pdata(0);
    EXPECT_TRUE(lines_of("Out_source").empty());
}

TEST_F(FlowTables, SingleLayerCellIsListedOnceAsTheBottomCellWithoutItsPrecipitation)
{
    test::FlowGridSetup s;
    s.nx = 2;
    grid(s, 10);
    prt.iprtwidth = 0;
    ASSERT_TRUE(test::finish_flow_grid());
    for (int c = 1; c <= 2; ++c) {
        source.isrc(c) = 1;
        source.qmnode(c) = 1.0;
        source.hnode(c) = 1e9;
        bc.qcond(c) = 0.1;
    }
    bc.qprec(2) = 1e-6;
    bc.rhoprec(2) = 1.0;
    bc.hprec(2) = 8e8;
    wellallo();
    run.itnr = 1;
    pdata(0);
    const double c = source.qhbasal(1);
    EXPECT_EQ(lines_of("Out_source"),
              (std::vector<std::string>{
                  "",
                  line(kNarrowLine, {1, 3600.0, 1, 1, 1, "Source ", 1.0, 1e9 + c, 1e9, c, 1e9}),
                  line(kNarrowLine, {1, 3600.0, 2, 1, 1, "Source ", 1.0, 1e9 + c, 1e9, c, 1e9}),
              }));
}

// ------------------------------------------------------- boundary flows

TEST_F(FlowTables, ConstantValueCellWithoutFlowLeavesOutTheEnthalpyColumn)
{
    test::FlowGridSetup s;
    s.nx = 2;
    grid(s, 9);
    test::set_code(1, 11);
    ASSERT_TRUE(test::finish_flow_grid());
    pdata(0);
    EXPECT_EQ(lines_of("Out_bcflow"),
              std::vector<std::string>{line(kWideLine, {1, 3600.0, 1, 1, 1, "ConsP&H", 0.0, 0.0, 0.0, 0.0})});
}

// A single layer: the bottom cells are the top cells too. Where rain falls on
// such a cell its code is that of the rain, yet its energy balance still
// takes the basal heat, and the table lists it as the balance counts it; a
// seeping face takes none.
TEST_F(FlowTables, BasalHeatOfASingleLayerIsListedWhereTheCellTakesIt)
{
    test::FlowGridSetup s;
    s.nx = 5;
    grid(s, 9);
    test::set_code(1, 20);         // rained on
    test::set_code(2, 2);          // basal flux only
    test::set_code(3, 50, false);  // a face that does not seep takes the rain
    test::set_code(4, 50, true);   // a seeping face takes neither
    for (int c = 1; c <= 4; ++c) bc.qcond(c) = 0.08;
    for (int c : {1, 3, 4}) {
        bc.qprec(c) = 2e-6;
        bc.rhoprec(c) = 1.0;
        bc.hprec(c) = 8e8;
    }
    ASSERT_TRUE(test::finish_flow_grid());
    wellallo();
    ctl.nseep = 2;
    ctl.nbasal = 1;
    ctl.nprecip = 3;
    pdata(0);

    std::vector<int> basal, rain;
    for (const std::string& l : lines_of("Out_bcflow")) {
        const int i = std::stoi(l.substr(16, 4));
        if (l.substr(30, 7) == "BslCond") {
            basal.push_back(i);
            const double q = source.qhbasal(i);
            EXPECT_GT(q, 0.0);
            EXPECT_EQ(l, line("(I5,1P,2X,G9.3,3I4,2X,A7,2(14X,G10.3))", {1, 3600.0, i, 1, 1, "BslCond", q, q}));
        } else if (l.substr(30, 7) == "Precip ") {
            rain.push_back(i);
        }
    }
    EXPECT_EQ(basal, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(rain, (std::vector<int>{1, 3}));
}

// The precipitation lines list the rain that the top cells' rows take, the
// rain the balance books: a seepage face of code 30 that does not seep takes
// it like a precipitation cell; a seeping face takes none, and what its held
// cell takes in shows as seepage into the region; a constant cell takes none.
TEST_F(FlowTables, PrecipitationLinesListTheRainTheBalanceBooks)
{
    test::FlowGridSetup s;
    s.nx = 5;
    s.nz = 2;
    grid(s, 9);
    auto top = [](int i) { return cell_of(i, 1, 2); };
    test::set_code(top(1), 20);
    test::set_code(top(2), 30, false);
    test::set_code(top(3), 50, true);
    test::set_code(top(4), 30, false);  // no rain on it: not listed
    test::set_code(top(5), 11);
    for (int c : {1, 2, 3, 5}) {
        bc.qprec(c) = 2e-6 * c;
        bc.rhoprec(c) = 1.0;
        bc.hprec(c) = 8e8;
    }
    ASSERT_TRUE(test::finish_flow_grid());
    wellallo();
    test::save_level_n();
    ctl.nseep = 3;
    ctl.nprecip = 4;
    variables.mass(top(3)) += 0.5 * run.delt;  // the seeping cell takes water in
    pdata(0);

    const std::string_view ma = "(I5,1P,2X,G9.3,3I4,2X,A7,2X,G10.3,14X,G10.3)";
    std::vector<std::string> rain, seep;
    for (const std::string& l : lines_of("Out_bcflow")) {
        if (l.substr(30, 7) == "Precip ") {
            rain.push_back(l);
        } else if (l.substr(30, 7) == "Seepage") {
            seep.push_back(l);
        }
    }
    const double m1 = source.qvprec(1) * bc.rhoprec(1), m2 = source.qvprec(2) * bc.rhoprec(2);
    EXPECT_EQ(rain, (std::vector<std::string>{line(ma, {1, 3600.0, 1, 1, 2, "Precip ", m1, m1 * 8e8}),
                                             line(ma, {1, 3600.0, 2, 1, 2, "Precip ", m2, m2 * 8e8})}));
    const double f3 = boundary_supply(top(3), 3, 1, 2, RowRule::seeping);
    ASSERT_GT(f3, 0.0);
    EXPECT_EQ(seep, (std::vector<std::string>{line(ma, {1, 3600.0, 3, 1, 2, "Seepage", f3, f3 * variables.h(top(3))})}));

    // The balance of the same state books the same rain and the same seepage.
    fluid_heat_balance();
    EXPECT_DOUBLE_EQ(run.preccum(1), (m1 + m2) * run.delt);
    EXPECT_DOUBLE_EQ(run.preccum(2), (m1 + m2) * 8e8 * run.delt);
    EXPECT_DOUBLE_EQ(run.balcum(8), f3 * run.delt);
}

class BoundaryFlows : public FlowTables {
protected:
    // A slice of 5 x 3 cells, rows k = 3 (top) .. 1:
    //   k=3:  11   10   30s  20   50
    //   k=2:  -1   11   30    0    0
    //   k=1:   2    2    0    0    0
    // (30s seeping; 30 at (3,2) not seeping; 50 at (5,3) not seeping), a
    // hotter, higher-pressure state in the constant-value cells, precipitation
    // onto columns 4 and 5 and a basal flux under columns 1 and 2.
    void SetUp() override
    {
        FlowTables::SetUp();
        test::FlowGridSetup s;
        s.nx = 5;
        s.nz = 3;
        grid(s, 9);
        auto at = [](int i, int k) { return cell_of(i, 1, k); };
        test::set_code(at(1, 3), 11);
        test::set_code(at(2, 3), 10);
        test::set_code(at(3, 3), 30, true);
        test::set_code(at(4, 3), 20);
        test::set_code(at(5, 3), 50, false);
        test::set_code(at(1, 2), -1);
        test::set_code(at(2, 2), 11);
        test::set_code(at(3, 2), 30, false);
        test::set_code(at(1, 1), 2);
        test::set_code(at(2, 1), 2);
        test::set_state(at(1, 3), 1.2e7, test::h_of_tp(1.2e7, 90.0));
        test::set_state(at(2, 2), 1.3e7, test::h_of_tp(1.3e7, 60.0));
        test::set_state(at(2, 3), 1.1e7, test::h_of_tp(1.1e7, 20.0));
        test::set_state(at(3, 3), 0.9e7, test::h_of_tp(0.9e7, 20.0));
        bc.hspec(at(2, 3)) = 3e9;
        for (int c : {1, 2}) bc.qcond(c) = 0.08;
        for (int c : {4, 5}) {
            bc.qprec(c) = 2e-6;
            bc.rhoprec(c) = 1.0;
            bc.hprec(c) = 8e8;
        }
        ASSERT_TRUE(test::finish_flow_grid());
        wellallo();
        ctl.nsppres = 1;
        ctl.nseep = 3;
        ctl.nbasal = 2;
        ctl.nprecip = 2;
        // Some storage gain over the step, so that the supply is not the inflow alone.
        variables.mass(at(2, 3)) += 0.5 * run.delt;
        variables.mass(at(3, 3)) -= 0.25 * run.delt;
    }

    struct Flows {
        double fm, fh, fa, fc;
        int faces;
    };
    static Flows supplied(int i, int k)
    {
        Flows f{};
        cell_face_flux(f.fm, f.fh, f.fa, f.fc, f.faces, i, 1, k);
        return {-f.fm, -f.fh, -f.fa, -f.fc, f.faces};
    }
};

TEST_F(BoundaryFlows, EachKindListsItsCellsInOrderWithTheFlowsIntoTheRegion)
{
    pdata(0);
    const std::vector<std::string> got = lines_of("Out_bcflow");

    const Flows a = supplied(1, 3), b = supplied(2, 2);
    ASSERT_EQ(a.faces, 1);
    ASSERT_EQ(b.faces, 3);
    // The hot constant-value cells at the higher pressure feed the region.
    EXPECT_GT(a.fm, 0.0);
    EXPECT_GT(b.fm, 0.0);
    const int sp = cell_of(2, 1, 3), sq = cell_of(3, 1, 3);
    const double fsp = boundary_supply(sp, 2, 1, 3, RowRule::specified_pressure) - source.qmsrc(sp);
    const double fse = boundary_supply(sq, 3, 1, 3, RowRule::seeping);
    const double q1 = source.qhbasal(cell_of(1, 1, 1)), q2 = source.qhbasal(cell_of(2, 1, 1));
    const double m4 = source.qvprec(4) * bc.rhoprec(4), m5 = source.qvprec(5) * bc.rhoprec(5);
    const std::string_view ma = "(I5,1P,2X,G9.3,3I4,2X,A7,2X,G10.3,14X,G10.3)";
    const std::string_view tc = "(I5,1P,2X,G9.3,3I4,2X,A7,2(14X,G10.3))";
    const std::vector<std::string> want = {
        // One active neighbour: the advective enthalpy; three: their count.
        line(kWideLine, {1, 3600.0, 1, 1, 3, "ConsP&H", a.fm, a.fh, a.fa, a.fc, a.fa / a.fm}),
        line(kWideLine, {1, 3600.0, 2, 1, 2, "ConsP&H", b.fm, b.fh, b.fa, b.fc, 3.0}),
        line(ma, {1, 3600.0, 2, 1, 3, "SpPasoH", fsp, fsp * (fsp > 0.0 ? 3e9 : variables.h(sp))}),
        line(ma, {1, 3600.0, 3, 1, 3, "Seepage", fse, fse * variables.h(sq)}),
        line(tc, {1, 3600.0, 1, 1, 1, "BslCond", q1, q1}),
        line(tc, {1, 3600.0, 2, 1, 1, "BslCond", q2, q2}),
        line(ma, {1, 3600.0, 4, 1, 3, "Precip ", m4, m4 * 8e8}),
        line(ma, {1, 3600.0, 5, 1, 3, "Precip ", m5, m5 * 8e8}),
    };
    EXPECT_EQ(got, want);
    // Blank value columns keep the others in place.
    EXPECT_EQ(got[4].substr(37, 12), std::string(12, ' '));
    EXPECT_EQ(got[6].substr(49, 12), std::string(12, ' '));
}

TEST_F(BoundaryFlows, NarrowLinesAndShortNamesOnlyAtWidthZero)
{
    // The lines of one printout at each width; any width but 0 is wide.
    std::vector<std::vector<std::string>> at;
    std::size_t before = 0;
    for (int width : {1, 0, -1, 2, 3}) {
        prt.iprtwidth = width;
        prt.prtnext(9) = 3600.0;
        pdata(0);
        const std::vector<std::string> l = lines_of("Out_bcflow");
        at.emplace_back(l.begin() + static_cast<std::ptrdiff_t>(before), l.end());
        before = l.size();
    }
    ASSERT_EQ(at[0].size(), 8u);
    std::vector<std::string> names;
    for (const std::string& l : at[1]) names.push_back(l.substr(25, 5));
    EXPECT_EQ(names, (std::vector<std::string>{"ConsP", "ConsP", "SpPas", "Seepa", "BsCnd", "BsCnd", "Preci",
                                               "Preci"}));
    EXPECT_EQ(at[0][4].substr(30, 7), "BslCond");
    EXPECT_EQ(at[0][6].substr(30, 7), "Precip ");
    for (std::size_t w = 2; w < at.size(); ++w) {
        EXPECT_EQ(at[w], at[0]) << "width " << (w == 2 ? -1 : static_cast<int>(w));
    }
}

// The columns of row k of a one-slice array printout that hold a value.
std::vector<int> shown(const std::vector<std::string>& l, int first_row_line, int nz, int k, int nx)
{
    const std::string& row = l[first_row_line + (nz - k)];
    std::vector<int> cols;
    for (int i = 1; i <= nx; ++i) {
        const std::size_t at = 3 + 12 * (i - 1);
        if (row.size() > at && row.substr(at, 12) != std::string(12, ' ')) cols.push_back(i);
    }
    return cols;
}

TEST_F(BoundaryFlows, SecondFileShowsEachKindOnlyAtItsCells)
{
    pdata(0);
    const std::vector<std::string> l = lines_of("Out_bcflow2");
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l[0], "");
    EXPECT_EQ(l[1], std::string(30, ' ') + "*** Output at End of Time Step No.     1 ***");
    EXPECT_EQ(l[2], "");
    EXPECT_EQ(l[3], "     Time " + std::string(55, '.') + "   3.600E+03 (s)");

    struct Kind {
        std::vector<std::string> heading;
        std::vector<std::string> labels;
        std::vector<std::vector<int>> rows;  // value columns of rows k = 3, 2, 1
    };
    const std::string into = std::string(50, ' ') + "(positive is into the region)";
    const Kind kinds[] = {
        {{std::string(25, ' ') + "Specified Pressure and Enthalpy,Temperature B.C. Flow Rates (average over time step)",
          into},
         {"Fluid   (g/s)", "Heat   (erg/s)"},
         {{1}, {2}, {}}},
        {{std::string(40, ' ') + "Specified Pressure B.C. Flow Rates (at end of time step)", into},
         {"Fluid Mass   (g/s)", "Associated Advective Heat   (erg/s)"},
         {{2}, {}, {}}},
        {{std::string(40, ' ') + "Seepage Surface B.C. Flow Rates (at end of time step)", into},
         {"Fluid Mass   (g/s)", "Associated Advective Heat   (erg/s)"},
         {{3}, {}, {}}},
        {{std::string(40, ' ') + "Heat Flux B.C. Flow Rates (at end of time step)", into},
         {"Heat   (erg/s)"},
         {{}, {}, {1, 2}}},
        {{std::string(40, ' ') + "Precipitation Flux B.C. Flow Rates (at end of time step)", into},
         {"Fluid Mass   (g/s)", "Associated Advective Heat   (erg/s)"},
         {{4, 5}, {}, {}}},
    };
    int at = 4;
    for (const Kind& kd : kinds) {
        SCOPED_TRACE(kd.heading[0]);
        at = find_line(l, kd.heading[0], at);
        ASSERT_GE(at, 2);
        EXPECT_EQ(l[at - 1], "");
        EXPECT_EQ(l[at - 2], "");
        EXPECT_EQ(l[at + 1], kd.heading[1]);
        for (const std::string& label : kd.labels) {
            at = find_line(l, std::string(20, ' ') + label, at);
            ASSERT_GT(at, 0) << label;
            // Label, empty line, column numbers, rows from the top.
            for (int k = 3; k >= 1; --k) {
                EXPECT_EQ(shown(l, at + 3, 3, k, 5), kd.rows[3 - k]) << label << " row " << k;
            }
        }
    }
}

TEST_F(BoundaryFlows, KindsWithoutCellsWriteNothingButTheStepRecords)
{
    for (int n = 1; n <= mesh.nxyz; ++n) {
        if (bc.ibc(n, 1) == 11) test::set_code(n, 0);
    }
    ctl.nsppres = ctl.nseep = ctl.nbasal = ctl.nprecip = 0;
    run.istep = 0;
    pdata(0);
    EXPECT_TRUE(lines_of("Out_bcflow").empty());
    const std::vector<std::string> l = lines_of("Out_bcflow2");
    // Step 0: the coordinate block first.
    EXPECT_GE(find_line(l, std::string(30, ' ') + "X-Direction Node Coordinates  "), 0);
    EXPECT_GE(find_line(l, std::string(30, ' ') + "*** Output at End of Time Step No.     0 ***"), 0);
    EXPECT_EQ(find_line(l, std::string(20, ' ') + "Fluid"), -1);
}

}  // namespace
}  // namespace vk
