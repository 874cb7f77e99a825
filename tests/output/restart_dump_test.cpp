// The restart dump: its time line in seconds or years, the porosity block
// only for a compressible first cell, the pressure in the user's unit, the
// rows top layer first and slice by slice with ten values to a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/controls.h"
#include "model/file_units.h"
#include "model/parameters.h"
#include "model/run.h"
#include "model/units.h"
#include "model/variables.h"
#include "output/restart_dump.h"
#include "platform/fio.h"
#include "tests/support/small_grid.h"
#include "tests/support/text_lines.h"
#include "tests/support/tmpdir.h"

namespace vk::test {
namespace {

class RestartDump : public TmpDirTest {
protected:
    void SetUp() override
    {
        TmpDirTest::SetUp();
        units.reset();
        units.unitfac(11) = 1e6;
        units.unitlab(11) = pad_label("(bar)");
        ctl.itunit = 1;
        run.simtime = 31557600.0;
        ASSERT_EQ(fio::open(unit_restart, "dump", fio::Status::Replace), 0);
    }
    void TearDown() override
    {
        units.reset();
        ctl.itunit = 1;
        run.simtime = 0.0;
        TmpDirTest::TearDown();
    }
    // Cell n holds p = n * 1e6 (n bar), h = n * 1e9, t = n, phi = n / 1000.
    static void state(int nx, int ny, int nz, double beta1)
    {
        make_small_grid(nx, ny, nz);
        for (int n = 1; n <= mesh.nxyz; ++n) {
            variables.p(n) = n * 1e6;
            variables.h(n) = n * 1e9;
            variables.t(n) = n;
            parameters.phi(n) = n / 1000.0;
            parameters.beta(n) = 1e-10;
        }
        parameters.beta(1) = beta1;
    }
    std::vector<std::string> lines() { return file_lines("dump", unit_restart); }
};

std::string e22(double v) { return fio::format("(1P,E22.15)", {v}); }

// The time line and the head lines of the first block.
void expect_start(const std::vector<std::string>& got, const std::string& time, const std::string& title)
{
    ASSERT_GE(got.size(), 4u);
    EXPECT_EQ(got[0], time);
    EXPECT_EQ(got[1], title);
    EXPECT_EQ(got[2], "FREE");
    EXPECT_EQ(got[3], "TOP");
}

TEST_F(RestartDump, IncompressibleFirstCellWritesThreeBlocksOfOneLineRows)
{
    state(10, 2, 2, 0.0);
    restart_dump();
    const std::vector<std::string> got = lines();
    // Time, then per block a title, FREE, TOP and 2 slices x 2 rows of 10 values.
    ASSERT_EQ(got.size(), 1u + 3u * 7u);
    expect_start(got, "3.155760E+07 (s)", "Pressure (bar)        ");
    // Slice 1 top row (k = 2: cells 11..20), slice 1 bottom row, then slice 2.
    const int first[4] = {11, 1, 31, 21};
    for (int r = 0; r < 4; ++r) {
        std::string want;
        for (int i = 0; i < 10; ++i) want += e22(first[r] + i);
        EXPECT_EQ(got[4 + r], want) << "row " << r;
    }
    EXPECT_EQ(got[4].substr(0, 22), " 1.100000000000000E+01");
    EXPECT_EQ(got[8], "Enthalpy (erg/g)");
    EXPECT_EQ(got[11].substr(0, 22), e22(11e9));
    EXPECT_EQ(got[15], "Temperature (Deg.C)");
    EXPECT_EQ(got[18].substr(0, 22), e22(11.0));
}

TEST_F(RestartDump, CompressibleRunWritesPorosityFirstAndLongRowsWrap)
{
    state(25, 1, 1, 1e-9);
    ctl.itunit = 2;
    restart_dump();
    const std::vector<std::string> got = lines();
    ASSERT_EQ(got.size(), 1u + 4u * 6u);
    expect_start(got, "1.000000E+00 (yr)", "Porosity (-)");
    EXPECT_EQ(got[4].size(), 220u);
    EXPECT_EQ(got[5].size(), 220u);
    EXPECT_EQ(got[6], e22(0.021) + e22(0.022) + e22(0.023) + e22(0.024) + e22(0.025));
    EXPECT_EQ(got[7], "Pressure (bar)        ");
}

TEST_F(RestartDump, EveryCallAppendsOneWholeDump)
{
    state(2, 1, 1, 0.0);
    for (int c = 0; c < 3; ++c) restart_dump();
    const std::vector<std::string> got = lines();
    ASSERT_EQ(got.size(), 3u * 13u);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(got[13 * c], "3.155760E+07 (s)");
        EXPECT_EQ(got[13 * c + 12], e22(1.0) + e22(2.0));
    }
}

}  // namespace
}  // namespace vk::test
