/*
 * Checks the limits on the grid dimensions, the report of a refusal and the estimate of module
 * memory. grid_size_error gives a code: 0 for an acceptable grid, 9 for a dimension below one and
 * 8 for a count beyond 32 bits. check_grid_size turns it into a true or false result and, on
 * refusal, a message and the error flag of that number.
 */
#include "model/grid_size.h"

#include <gtest/gtest.h>

#include <string>

#include "model/mesh.h"
#include "model/run.h"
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
    // 46341 x 46341 is 2147488281 cells, just over 2147483647. 32768 x 32768 is 1073741824 cells,
    // which fits, but two equations per cell make 2147483648; with nx one less there are
    // 2147418112 equations and the grid passes.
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
        {32767, 1, 32768, 0},   // within 32 bits (the memory of the run is checked later)
        {1, 2147483646, 1, 8},  // y-faces
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nx << " " << c.ny << " " << c.nz);
        clear_errflags();
        EXPECT_EQ(grid_size_error(c.nx, c.ny, c.nz), c.err);
        const int refused = c.err;
        const std::string out =
            test::terminal_output([&] { EXPECT_EQ(check_grid_size(c.nx, c.ny, c.nz), refused == 0); });
        EXPECT_EQ(out.empty(), refused == 0);
        for (const int k : {8, 9}) {
            EXPECT_EQ(run.errflag(k), k == refused);
        }
    }
}

// The arrays of the modules are counted by their own allocation routines:
// about 1.3 kB per cell, and nothing is allocated.
TEST_F(GridSize, ModuleBytesAreCountedWithoutAllocating)
{
    // 100 x 10 x 100 is 100000 cells, so the integer division gives whole bytes per cell.
    const std::int64_t per_cell = module_bytes(100, 10, 100) / 100000;
    EXPECT_GT(per_cell, 1000);
    EXPECT_LT(per_cell, 3000);
    EXPECT_FALSE(mesh.gwx.allocated());
    EXPECT_EQ(mesh.nx, 0);
}

TEST_F(GridSize, RefusalIsWrittenToTheTerminalAndTheLog)
{
    ASSERT_EQ(fio::open(unit_log, "Calc_log", fio::Status::Replace, fio::Action::Write), 0);
    const std::string out = test::terminal_output([] {
        // The two calls cover both messages: a dimension of 0, then 100000 x 100000 = 10000000000
        // cells.
        check_grid_size(0, 1, 5);
        check_grid_size(100000, 100000, 1);
    });
    // The log is closed before it is read back, so that its text is complete in the file.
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
