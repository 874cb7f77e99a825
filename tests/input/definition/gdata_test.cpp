// The stopping points of the problem-definition reader, in process, with the
// two answers on standard input.
#include "input/definition/gdata.h"

#include <cstdio>

#include "model/bc.h"
#include "model/fdeq.h"
#include "model/mesh.h"
#include "model/print_controls.h"
#include "model/variables.h"
#include "tests/input/definition/definition_fixture.h"
#include "tests/input/definition/text_files.h"
#include "tests/support/modules.h"

namespace vk::test {
namespace {

class GdataTest : public TmpDirTest {
protected:
    void SetUp() override
    {
        TmpDirTest::SetUp();
        reset_modules();
        ctl = Controls{};
        units.reset();
        prt.reset();
        run.qrm_on = false;
    }
    void TearDown() override
    {
        alloc_test::arm(0);
        TmpDirTest::TearDown();
    }
    // Runs gdata on the records with the answers "problem.dat" and "t".
    int run_gdata(const std::vector<std::string>& records)
    {
        write_file("problem.dat", records);
        write_file("answers.txt", {"problem.dat", "t"});
        EXPECT_NE(std::freopen("answers.txt", "r", stdin), nullptr);
        int istop = 0;
        gdata(istop);
        fio::close_all();
        return istop;
    }
};

const std::vector<std::string> kHead = {"TITLE stops", "VER3 stops", "2 1 3 0.0 1", "10 0 0 0 0 0 0 0",
                                        "0 0 0 0 0 0", "1", "0 0 0", "F 0 1", "1 0.3 0.05", "1e7 2.6 0 980 F"};

TEST_F(GdataTest, FailedAllocationStopsTheReadingAtOnce)
{
    struct Case {
        int arm;  // the failing allocation, counted from the first of alloc_mesh
        std::string routine;
        std::string last_echo;  // the last heading echoed before the stop
        std::string not_echoed;
    };
    // The grid is allocated once the controls (and with them the memory of
    // the run) are known; the mesh has 15 arrays, the rock-property module follows.
    for (const Case& c : {Case{1, "alloc_mesh", "--- SSOR Linear Equation Solver selected", "--- Weighting"},
                          Case{16, "alloc_parameters", "--- Relative Permeability ---", "--- Rock Properties ---"}}) {
        SCOPED_TRACE(c.routine);
        reset_modules();
        alloc_test::arm(c.arm);
        testing::internal::CaptureStdout();
        EXPECT_EQ(run_gdata(kHead), 0);
        const std::string screen = testing::internal::GetCapturedStdout();
        EXPECT_NE(screen.find("Array allocation failed: gdata, " + c.routine), std::string::npos) << screen;
        EXPECT_TRUE(run.errflag(199));
        const auto e = read_file("Out_Probdefine.t");
        EXPECT_TRUE(has_text(e, c.last_echo)) << joined(e);
        EXPECT_FALSE(has_text(e, c.not_echoed)) << joined(e);
        const auto lg = read_file("Calc_log.t");
        EXPECT_FALSE(contains_block(lg, {"Array allocation failed: gdata, " + c.routine}));
    }
}

// The largest modules are taken only after the cell codes: a deck whose
// cell codes are refused stops with the mesh, rock, initial-condition and
// boundary modules alone.
TEST_F(GdataTest, RefusedCellCodesStopBeforeTheLargestModulesAreTaken)
{
    std::vector<std::string> records = kHead;
    records[1] = "VER2 stops";
    records[2] = "2 1 3 0.0 F";
    records[5] = "0 0 0";  // VER2: no solver record, the SSOR controls
    records.erase(records.begin() + 6);
    records.insert(records.end(), {"F 0 0", "0. 0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0",
                                   "0 0 0 0 0 0 0 0", "7 6 0 0"});  // layout 7 of the slice
    testing::internal::CaptureStdout();
    EXPECT_EQ(run_gdata(records), 0);
    const std::string screen = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(run.errflag(36)) << screen;
    EXPECT_TRUE(mesh.gwx.allocated());
    EXPECT_TRUE(bc.ibc.allocated());
    EXPECT_FALSE(fdeq.destor_dp.allocated());
    EXPECT_FALSE(variables.ind.allocated());
}

TEST_F(GdataTest, GridSizeBelowOneIsRefusedBeforeAllocation)
{
    std::vector<std::string> records = kHead;
    records[2] = "2 0 3 0.0 1";
    EXPECT_EQ(run_gdata(records), 0);
    EXPECT_TRUE(run.errflag(9));
    EXPECT_FALSE(mesh.gwx.allocated());
}

TEST_F(GdataTest, CylindricalCoordinatesWithSeveralSlicesStopTheReading)
{
    std::vector<std::string> records = kHead;
    records[2] = "2 2 3 0.0 1";
    records.push_back("T 10 1000");
    records.push_back("0 1 0 0");
    EXPECT_EQ(run_gdata(records), 0);
    EXPECT_TRUE(run.errflag(46));
    EXPECT_EQ(mesh.ny, 2);
    const auto e = read_file("Out_Probdefine.t");
    EXPECT_FALSE(contains_block(e, {"--- Printing Controls ---"}));
    EXPECT_FALSE(fio::exists("Out_pressure.t"));
}

TEST_F(GdataTest, MissingFileOfInitialConditionsGivesStopFlag5)
{
    std::vector<std::string> records = kHead;
    records.back() = "1e7 2.6 1e-9 980 T";
    records.push_back("nofile.ic");
    EXPECT_EQ(run_gdata(records), 5);
    EXPECT_TRUE(run.errflag(3));
    EXPECT_FALSE(contains_block(read_file("Out_Probdefine.t"), {"", "--- Rock Properties ---"}));
}

}  // namespace
}  // namespace vk::test
