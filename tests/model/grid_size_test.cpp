#include "model/grid_size.h"

#include <gtest/gtest.h>

#include <string>

#include "model/mesh.h"
#include "model/run.h"
#include "platform/memory.h"
#include "model/file_units.h"
#include "tests/support/capture.h"
#include "tests/support/tmpdir.h"

namespace vk {
namespace {

class GridSize : public test::TmpDirTest {
protected:
    void SetUp() override
    {
        TmpDirTest::SetUp();
        clear_errflags();
    }
    void TearDown() override
    {
        clear_errflags();
        TmpDirTest::TearDown();
    }
};

TEST_F(GridSize, SizesBelowOneAndCountsBeyond32BitsAreRefused)
{
    const struct {
        int nx, ny, nz;
        int err;
    } cases[] = {
        {1, 1, 1, 0},
        {3, 1, 2, 0},
        {0, 1, 1, 9},
        {4, 0, 3, 9},
        {4, 3, -2, 9},
        {-3, -1, -2, 9},
        {2147483647, 1, 1, 8},  // nx + 1 and the x-faces
        {46341, 1, 46341, 8},   // cells
        {32768, 1, 32768, 8},   // 2 equations per cell and the row pointer past them
        {32767, 1, 32768, 0},   // within 32 bits, but not within the memory of a machine
        {1, 2147483646, 1, 8},  // y-faces
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nx << " " << c.ny << " " << c.nz);
        clear_errflags();
        EXPECT_EQ(grid_size_error(c.nx, c.ny, c.nz), c.err);
        const bool small = static_cast<long long>(c.nx) * c.ny * c.nz < 1000000;
        const int refused = c.err != 0 ? c.err : (small ? 0 : 8);
        const std::string out =
            test::terminal_output([&] { EXPECT_EQ(check_grid_size(c.nx, c.ny, c.nz), refused == 0); });
        EXPECT_EQ(out.empty(), refused == 0);
        for (const int k : {8, 9}) {
            EXPECT_EQ(run.errflag(k), k == refused);
        }
    }
}

// The arrays of the modules are counted by their own allocation routines:
// about 1.5 kB per cell; a grid whose arrays exceed the memory available is
// refused with the figures, and nothing is allocated.
TEST_F(GridSize, GridBeyondTheMemoryAvailableIsRefusedWithTheFigures)
{
    const std::int64_t per_cell = module_bytes(100, 10, 100) / 100000;
    EXPECT_GT(per_cell, 1000);
    EXPECT_LT(per_cell, 3000);
    EXPECT_FALSE(mesh.gwx.allocated());
    EXPECT_EQ(mesh.nx, 0);

    memory::set_budget(std::uint64_t{100} << 20);
    EXPECT_TRUE(check_grid_size(10, 10, 10));
    std::string out = test::terminal_output([&] { EXPECT_FALSE(check_grid_size(1000, 1, 1000)); });
    memory::set_budget(0);
    EXPECT_TRUE(run.errflag(8));
    EXPECT_NE(out.find("Grid too large for the memory of this machine: its arrays need about "), std::string::npos)
        << out;
    EXPECT_NE(out.find(" MB, 100 MB are available; NX, NY, NZ read:        1000           1        1000"),
              std::string::npos)
        << out;
    // A billion cells, as a deck of 1000 x 1000 x 1000 asks for, on this machine.
    clear_errflags();
    out = test::terminal_output([&] { EXPECT_FALSE(check_grid_size(1000, 1000, 1000)); });
    EXPECT_TRUE(run.errflag(8));
}

TEST_F(GridSize, RefusalIsWrittenToTheTerminalAndTheLog)
{
    ASSERT_EQ(fio::open(unit_log, "Calc_log", fio::Status::Replace, fio::Action::Write), 0);
    const std::string out = test::terminal_output([] {
        check_grid_size(0, 1, 5);
        check_grid_size(100000, 100000, 1);
    });
    fio::close(unit_log);
    const std::string expect =
        "\n     ***** Invalid grid dimensions *****\n"
        "           NX, NY and NZ must each be 1 or more; NX, NY, NZ read:           0           1           5\n"
        "\n     ***** Invalid grid dimensions *****\n"
        "           Grid too large: a cell, face or equation count exceeds 2147483647; NX, NY, NZ read:"
        "      100000      100000           1\n";
    EXPECT_EQ(out, expect);
    EXPECT_EQ(test::file_text("Calc_log"), expect);
}

}  // namespace
}  // namespace vk
