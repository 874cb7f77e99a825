// The memory estimate of a run against the peaks measured in whole runs, and
// its refusal of a run that the machine cannot hold.
#include "input/definition/run_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>
#include <string>

#include "model/controls.h"
#include "model/file_units.h"
#include "model/mesh.h"
#include "model/run.h"
#include "platform/memory.h"
#include "tests/support/capture.h"
#include "tests/support/child_program.h"
#include "tests/support/run_problem.h"
#include "tests/support/text_lines.h"
#include "tests/support/tmpdir.h"

namespace vk {
namespace {

class RunMemoryTest : public test::TmpDirTest {
protected:
    void SetUp() override
    {
        TmpDirTest::SetUp();
        clear_errflags();
        ctl = Controls{};
    }
    void TearDown() override
    {
        memory::set_budget(0);
        clear_errflags();
        ctl = Controls{};
        mesh.nx = mesh.ny = mesh.nz = 0;
        TmpDirTest::TearDown();
    }
    static void run_of(int nx, int ny, int nz, int isolver, int ilu_type = 0, int lfil = 0, int nsave = 0)
    {
        mesh.nx = nx;
        mesh.ny = ny;
        mesh.nz = nz;
        ctl.isolver = isolver;
        ctl.ilu_type = ilu_type;
        ctl.lfil = lfil;
        ctl.gm_nsave = nsave;
    }
};

// Peak resident memory of whole runs (/usr/bin/time -v, two time steps of a
// block of liquid cells produced by a well, every cell active), and the
// estimate made before the grid is allocated: within a few percent for
// every solver. The modules alone, the estimate before, were 40 % of the
// peak of a GMRES run and 25 % of that of a slice-solver run.
TEST_F(RunMemoryTest, EstimateFollowsThePeaksMeasuredInWholeRunsBySolver)
{
    struct Measured {
        const char* what;
        int nx, ny, nz, isolver, ilu_type, lfil, nsave;
        std::int64_t peak_kb;
    };
    const Measured runs[] = {
        {"GMRES ILU(1), 20 directions, 30^3", 30, 30, 30, 2, 2, 1, 20, 93360},
        {"GMRES ILU(1), 20 directions, 60^3", 60, 60, 60, 2, 2, 1, 20, 686304},
        {"GMRES ILU(1), 5 directions, 60^3", 60, 60, 60, 2, 2, 1, 5, 663280},
        {"GMRES ILU(1), 5 directions, 100^3", 100, 100, 100, 2, 2, 1, 5, 3057236},
        {"GMRES ILU(0), 20 directions, 60^3", 60, 60, 60, 2, 2, 0, 20, 608036},
        {"GMRES ILU(0), 100 directions, 40^3", 40, 40, 40, 2, 2, 0, 100, 266616},
        {"GMRES ILUT, fill 5, 60^3", 60, 60, 60, 2, 1, 5, 20, 589012},
        {"GMRES ILUT, fill 10, 60^3", 60, 60, 60, 2, 1, 10, 20, 656364},
        {"GMRES ILUT, fill 5, areal 300 x 300", 300, 300, 1, 2, 1, 5, 20, 260052},
        {"slice solver, slice 100 x 100", 100, 1, 100, 1, 0, 0, 0, 86336},
        {"slice solver, slice 200 x 200", 200, 1, 200, 1, 0, 0, 0, 568668},
        {"slice solver, 40^3", 40, 40, 40, 1, 0, 0, 0, 258296},
        {"slice solver, 60^3", 60, 60, 60, 1, 0, 0, 0, 1117900},
    };
    for (const Measured& m : runs) {
        SCOPED_TRACE(m.what);
        run_of(m.nx, m.ny, m.nz, m.isolver, m.ilu_type, m.lfil, m.nsave);
        const RunMemory r = run_memory();
        const double ratio = static_cast<double>(r.total) / (static_cast<double>(m.peak_kb) * 1024.0);
        EXPECT_GT(ratio, 0.97);
        EXPECT_LT(ratio, 1.10);
        EXPECT_EQ(r.total, (std::uint64_t{16} << 20) + r.modules + r.solver + r.work);
    }
}

// Saved directions beyond the equations cost nothing more: the basis has at
// most one vector per equation.
TEST_F(RunMemoryTest, KrylovBasisIsNeverLargerThanTheEquations)
{
    run_of(10, 10, 10, 2, 1, 5, 2000);
    const RunMemory all = run_memory();
    run_of(10, 10, 10, 2, 1, 5, 2147483647);
    EXPECT_EQ(run_memory().total, all.total);
    run_of(10, 10, 10, 2, 1, 5, 5);
    EXPECT_LT(run_memory().total, all.total);
}

TEST_F(RunMemoryTest, RunBeyondTheMemoryAvailableIsRefusedWithTheFigures)
{
    ASSERT_EQ(fio::open(unit_log, "Calc_log", fio::Status::Replace, fio::Action::Write), 0);
    memory::set_budget(std::uint64_t{100} << 20);
    run_of(10, 10, 10, 2, 1, 5, 2147483647);  // the default-sized problems fit
    EXPECT_TRUE(check_run_memory());
    run_of(100, 10, 100, 2, 2, 1, 20);
    std::string out = test::terminal_output([] { EXPECT_FALSE(check_run_memory()); });
    EXPECT_TRUE(run.errflag(8));
    EXPECT_NE(out.find("\n     ***** Invalid grid dimensions *****\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Grid too large for the memory of this machine: this run needs about "), std::string::npos)
        << out;
    EXPECT_NE(out.find(", with 20 saved GMRES directions), 100 MB are available\n"), std::string::npos) << out;
    EXPECT_NE(out.find("           NX, NY, NZ read:         100          10         100\n"), std::string::npos)
        << out;
    fio::close(unit_log);
    EXPECT_EQ(test::file_text("Calc_log"), out);

    // A hundred thousand saved directions of a million cells, on any machine.
    memory::set_budget(0);
    clear_errflags();
    run_of(100, 100, 100, 2, 1, 5, 100000);
    out = test::terminal_output([] { EXPECT_FALSE(check_run_memory()); });
    EXPECT_TRUE(run.errflag(8));
    EXPECT_NE(out.find(", with 100000 saved GMRES directions)"), std::string::npos) << out;
}

// Whole runs of a block of 50 x 50 x 100 cells (GMRES, ILUT): about 800 MB
// at its peak, 320 MB of it in the data modules.
class RunMemoryProgram : public test::TmpDirTest {
protected:
    static test::RunProblem block()
    {
        test::RunProblem p;
        p.dims = "50  50  100  0.0  1";
        p.solver = "2";
        p.solver_controls = "20  1.0e-10  100  1  5  0";
        p.codes.clear();
        for (int j = 0; j < 50; ++j) {
            p.codes.push_back("TOP");
            for (int k = 0; k < 100; ++k) {
                p.codes.push_back("50*1");
            }
        }
        return p;
    }
    static void write_run(const test::RunProblem& p)
    {
        test::write_file("problem.dat", p.lines());
        test::write_file("answers.txt", {"problem.dat", "t"});
    }
};

// The 3-D boiling example with 2147483647 saved GMRES directions (whose
// count plus one overflowed) and with a billion (an allocation of tens of
// gigabytes): its 96 equations are the Krylov space, and it runs to its end.
TEST_F(RunMemoryProgram, SavedDirectionsBeyondTheEquationsRunWithTheEquations)
{
    for (const char* nsave : {"2147483647", "1000000000"}) {
        SCOPED_TRACE(nsave);
        std::vector<std::string> deck =
            test::read_file(std::string(VK_SOURCE_DIR) + "/examples/boiling3d/boiling3d.dat");
        for (std::size_t i = 0; i + 1 < deck.size(); ++i) {
            if (deck[i].rfind("# GM_NSAVE", 0) == 0) {
                deck[i + 1] = std::string(nsave) + "  1.0e-10  100  2  1  0";
            }
        }
        test::write_file("problem.dat", deck);
        test::write_file("answers.txt", {"problem.dat", "t"});
        test::ChildProgram run;
        run.start("answers.txt");
        ASSERT_TRUE(run.wait(120.0));
        EXPECT_EQ(run.term_signal(), 0);
        EXPECT_EQ(run.exit_code(), 0) << run.screen();
        const std::string log = test::file_text("Calc_log.t");
        const std::string padded = std::string(11 - std::strlen(nsave), ' ') + nsave;
        EXPECT_NE(log.find("Saved GMRES directions reduced from" + padded + " to         96, the number of equations"),
                  std::string::npos);
        EXPECT_NE(log.find("***** Simulation Completed *****"), std::string::npos);
    }
}

// Under an address-space limit (ulimit -v) the run is refused at input with
// the figures, before any grid array is taken.
TEST_F(RunMemoryProgram, AddressSpaceLimitIsHonouredAtInput)
{
    if (test::kAddressSanitizer) {
        GTEST_SKIP() << "the sanitizer's shadow memory needs an unlimited address space";
    }
    write_run(block());
    test::ChildProgram run;
    run.start("answers.txt", {rlim_t{400} << 20, RLIM_INFINITY});
    ASSERT_TRUE(run.wait(120.0));
    EXPECT_EQ(run.exit_code(), 1);
    const std::string screen = run.screen();
    EXPECT_NE(screen.find("Grid too large for the memory of this machine: this run needs about "), std::string::npos)
        << screen;
    EXPECT_NE(screen.find(" are left under the address-space limit (ulimit -v)"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Array allocation failed"), std::string::npos) << screen;
    EXPECT_NE(test::file_text("Calc_log.t").find("address-space limit (ulimit -v)"), std::string::npos);
    EXPECT_LT(run.peak_kb(), 100 * 1024);
}

// A cell-code record that cannot be read stops the run before the largest
// modules are taken: a quarter of the modules' memory instead of all of it.
TEST_F(RunMemoryProgram, UnreadableCellCodesStopBeforeTheLargestModules)
{
    if (test::kAddressSanitizer) {
        GTEST_SKIP() << "the sanitizer changes the resident memory";
    }
    mesh.nx = 50;
    mesh.ny = 50;
    mesh.nz = 100;
    ctl.isolver = 2;
    ctl.ilu_type = 1;
    ctl.lfil = 5;
    ctl.gm_nsave = 20;
    const RunMemory need = run_memory();
    mesh.nx = mesh.ny = mesh.nz = 0;
    ctl = Controls{};
    if (need.total > memory::available()) {
        GTEST_SKIP() << "this machine cannot hold the run";
    }
    test::RunProblem p = block();
    p.codes[1] = "1  1  x";
    write_run(p);
    test::ChildProgram run;
    run.start("answers.txt");
    ASSERT_TRUE(run.wait(120.0));
    EXPECT_EQ(run.exit_code(), 2);
    EXPECT_NE(run.screen().find("(reading the cell-code records)"), std::string::npos) << run.screen();
    EXPECT_LT(static_cast<std::uint64_t>(run.peak_kb()) * 1024, need.modules / 2);
}

}  // namespace
}  // namespace vk
