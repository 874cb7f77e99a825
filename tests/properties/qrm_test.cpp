// The parameter file "perm_qrm.in" and the control states of the QRM
// dynamic permeability function on a small column.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "model/perm_qrm_arrays.h"
#include "model/run.h"
#include "model/controls.h"
#include "properties/qrm_perm.h"
#include "properties/read_perm_qrm.h"
#include "tests/support/capture.h"
#include "tests/support/small_grid.h"
#include "tests/support/tmpdir.h"

namespace vk::test {
namespace {

const char kFile[] =
    "QRM dynamic permeability\n"
    ".TRUE. .FALSE. 1.0\n"
    "depth law: intercept\n-14.0\n"
    "slope\n-3.2\n"
    "low-temperature permeability\n1e-15\n"
    "middle\n1e-17\n"
    "high-temperature\n1e-19\n"
    "zfac\n0.5\n"
    "strength (MPa)\n10.0\n"
    "tfix\n400.0\n"
    "thi\n500.0\n"
    "tmid\n400.0\n"
    "tlo\n300.0\n";

class PermQrmFileTest : public TmpDirTest {
protected:
    void SetUp() override
    {
        TmpDirTest::SetUp();
        make_small_grid(2, 1, 2);
        parameters.irock(1) = 1;
        parameters.irock(2) = 2;
        parameters.irock(3) = 2;
        parameters.irock(4) = 3;
        run.qrm_on = run.qrm_prestep = false;
        run.delt_max = 0.0;
        ctl.itunit = 1;
    }
    void TearDown() override
    {
        run.qrm_on = run.qrm_prestep = false;
        ctl.itunit = 1;
        reset_modules();
        TmpDirTest::TearDown();
    }
    static void write(const std::string& text)
    {
        std::ofstream f("perm_qrm.in");
        f << text;
    }
};

TEST_F(PermQrmFileTest, AbsentFileTurnsTheFunctionOff)
{
    run.qrm_on = true;
    perm_qrm_switch();
    EXPECT_FALSE(run.qrm_on);
    EXPECT_FALSE(perm_qrm_arrays.qrm_control.allocated());
}

TEST_F(PermQrmFileTest, SwitchOffReadsNoMoreThanTheSwitch)
{
    write("heading\n.FALSE. .TRUE. 5.0\nthe rest is not read\nnot a number\n");
    perm_qrm_switch();
    EXPECT_FALSE(run.qrm_on);
    run.qrm_prestep = true;
    read_perm_qrm();
    EXPECT_FALSE(run.qrm_on);
    EXPECT_FALSE(run.qrm_prestep);
    EXPECT_EQ(run.delt_max, 0.0);
    EXPECT_FALSE(perm_qrm_arrays.qrm_control.allocated());
    EXPECT_FALSE(perm_qrm_arrays.qrm_fixk.allocated());
}

TEST_F(PermQrmFileTest, SwitchOnReadsEveryParameterAndSetsUpTheCells)
{
    write(kFile);
    perm_qrm_switch();
    EXPECT_TRUE(run.qrm_on);
    run.qrm_on = false;
    ctl.itunit = 2;
    read_perm_qrm();
    const PermQrmArrays& q = perm_qrm_arrays;
    EXPECT_TRUE(run.qrm_on);
    EXPECT_FALSE(run.qrm_prestep);
    EXPECT_DOUBLE_EQ(run.delt_max, 31557600.0);
    EXPECT_EQ(q.qrm_dep_a, -14.0);
    EXPECT_EQ(q.qrm_dep_b, -3.2);
    EXPECT_NEAR(q.qrm_logk1, -11.0, 1e-14);
    EXPECT_NEAR(q.qrm_logk2, -13.0, 1e-14);
    EXPECT_NEAR(q.qrm_logk3, -15.0, 1e-14);
    EXPECT_EQ(q.qrm_zfac, 0.5);
    EXPECT_DOUBLE_EQ(q.qrm_p0, 1e8);
    EXPECT_EQ(q.qrm_tfix, 400.0);
    EXPECT_EQ(q.qrm_thi, 500.0);
    EXPECT_EQ(q.qrm_tmid, 400.0);
    EXPECT_EQ(q.qrm_tlo, 300.0);
    ASSERT_EQ(q.qrm_control.size(), 4);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(q.qrm_control(n), -1);
        EXPECT_EQ(q.qrm_control_n(n), -1);
        EXPECT_EQ(q.qrm_fixk(n), n == 2 || n == 3) << n;
    }
}

TEST_F(PermQrmFileTest, SecondsAreKeptAndTheStepSwitchIsRead)
{
    std::string text = kFile;
    text.replace(text.find(".FALSE. 1.0"), 11, "T 3600.0");
    write(text);
    read_perm_qrm();
    EXPECT_TRUE(run.qrm_prestep);
    EXPECT_EQ(run.delt_max, 3600.0);
}

struct BadFile {
    const char* what;
    std::string text;
    const char* message;
};

TEST_F(PermQrmFileTest, AnUnreadableFileStopsWithTheFileAndTheLine)
{
    std::string bad_value = kFile;
    bad_value.replace(bad_value.find("1e-17"), 5, "1e-1x");
    const std::string cut = std::string(kFile).substr(0, std::string(kFile).find("tmid"));
    const BadFile cases[] = {
        {"a value that is not a number", bad_value, "ERROR: Cannot read the file perm_qrm.in at line 10\n"},
        {"a file that ends early", cut, "ERROR: Cannot read the file perm_qrm.in at line 21\n"},
        {"a bad switch", "heading\nmaybe\n", "ERROR: Cannot read the file perm_qrm.in at line 2\n"},
        {"no file", "", "ERROR: Cannot open the file perm_qrm.in\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove("perm_qrm.in");
        if (!c.text.empty()) {
            write(c.text);
        }
        EXPECT_EXIT(
            {
                std::FILE* out = std::freopen("msg", "w", stdout);
                (void)out;
                read_perm_qrm();
            },
            ::testing::ExitedWithCode(2), "");
        EXPECT_EQ(file_text("msg"), c.message);
    }
}

// A column of nine cells, 0.1 km thick, whose bottom faces lie at the depths
// d below: depth level m = min(-10, -10 - 2 log10 d), kd = 10^m. With
// p_init = plith the stress term is 0 and the failure pressure
// pf = 0.5 p0 + plith = 1.05e9. Cold cells (200 C) have the temperature level
// 10^-11 (cm^2), and the cap of the permeability is 10^-11.
class QrmPermTest : public ::testing::Test {
protected:
    static constexpr double pl = 1e9;
    static constexpr double pf = 1.05e9;
    void SetUp() override
    {
        make_small_grid(1, 1, 10);
        PermQrmArrays& q = perm_qrm_arrays;
        ASSERT_EQ(q.qrm_control.allocate(10), 0);
        ASSERT_EQ(q.qrm_control_n.allocate(10), 0);
        ASSERT_EQ(q.qrm_fixk.allocate(10), 0);
        q.qrm_control.fill(-1);
        q.qrm_control_n.fill(-1);
        q.qrm_dep_a = -14.0;
        q.qrm_dep_b = -2.0;
        q.qrm_logk1 = -11.0;
        q.qrm_logk2 = -13.0;
        q.qrm_logk3 = -15.0;
        q.qrm_zfac = 0.5;
        q.qrm_p0 = 1e8;
        q.qrm_tfix = 400.0;
        q.qrm_thi = 500.0;
        q.qrm_tmid = 400.0;
        q.qrm_tlo = 300.0;
        for (int k = 1; k <= 10; ++k) {
            mesh.dz(k) = 1e4;
            ic.plith(k) = pl;
            ic.p_init(k) = pl;
            variables.t(k) = 200.0;
        }
        variables.z(10) = 0.0;
        run.iperiod = 1;
    }
    void TearDown() override
    {
        run.iperiod = 0;
        reset_modules();
    }
    // Cell k with its bottom face at depth d (km).
    static void cell(int k, double d, double p, double xperm_n = 0.0, int control_n = -1)
    {
        variables.z(k) = -(d - 0.1) * 1e5;
        variables.p(k) = p;
        parameters.xperm_n(k) = xperm_n;
        perm_qrm_arrays.qrm_control_n(k) = control_n;
    }
};

TEST_F(QrmPermTest, EveryControlStateOnAColumn)
{
    struct Case {
        double d, p, xperm_n;
        int control_n;
        double k;
        int state;
    };
    const Case cases[9] = {
        {10.0, 1e9, 0.0, -1, 1e-12, 1},                       // kd below the temperature level
        {1.0, 0.65 * pf, 0.0, -1, std::pow(10.0, -10.75), 2},  // w = 0.5: -11 * 0.75 - 10 * 0.25
        {1.0, 0.2 * pf, 0.0, 1, 1e-11, 2},                    // lambda <= 0.3: the temperature level
        {1.0, pf, 0.0, -1, 1e-10, 2},                         // lambda = 1: the depth level
        {1.0, 0.65 * pf, 0.0, 4, 1e-10, 1},                   // failed at the start of the step
        {10.0, 2 * pf, 1e-12, 5, 4e-12, 3},                   // start value times lambda^2
        {10.0, 2 * pf, 1e-14, -1, 1e-12, 4},                  // held at kd
        {100.0, 2 * pf, 1e-12, -1, 1e-12, 5},                 // held at 100 kd (kd = 1e-14)
        {1.0, 2 * pf, 1e-10, -1, 1e-11, 6},                   // above the cap
    };
    for (int k = 1; k <= 9; ++k) {
        cell(k, cases[k - 1].d, cases[k - 1].p, cases[k - 1].xperm_n, cases[k - 1].control_n);
    }
    // Cell 10, the top cell (depth 0.1 km), is not in the model.
    deactivate(10);
    parameters.xperm(10) = 3.0;
    qrm_perm();
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        const Case& c = cases[k - 1];
        EXPECT_NEAR(parameters.xperm(k), c.k, 1e-12 * c.k);
        EXPECT_EQ(perm_qrm_arrays.qrm_control(k), c.state);
        EXPECT_EQ(parameters.yperm(k), parameters.xperm(k));
        EXPECT_EQ(parameters.zperm(k), 0.5 * parameters.xperm(k));
    }
    EXPECT_EQ(perm_qrm_arrays.qrm_control(10), -1);
    EXPECT_EQ(parameters.xperm(10), 3.0);
    EXPECT_EQ(parameters.yperm(10), 0.0);
}

TEST_F(QrmPermTest, FixedCellsFromTheSecondPeriodOnWhileHot)
{
    cell(1, 10.0, 1e9);
    cell(2, 10.0, 1e9);
    cell(3, 0.1, 1e9, 0.0, 3);  // near the surface: the depth level is capped at 1e-10
    perm_qrm_arrays.qrm_fixk(1) = true;
    perm_qrm_arrays.qrm_fixk(2) = true;
    variables.t(1) = 450.0;
    mesh.nnodelist = 3;

    // First period: a fixed cell follows the rule like any other and stays fixed.
    qrm_perm();
    EXPECT_EQ(perm_qrm_arrays.qrm_control(1), 2);  // kd = 1e-12 above the level 1e-14 of 450 C
    EXPECT_TRUE(perm_qrm_arrays.qrm_fixk(1));
    EXPECT_EQ(perm_qrm_arrays.qrm_control(3), 1);
    EXPECT_DOUBLE_EQ(parameters.xperm(3), 1e-10);

    run.iperiod = 2;
    qrm_perm();
    EXPECT_EQ(perm_qrm_arrays.qrm_control(1), 0);
    EXPECT_DOUBLE_EQ(parameters.xperm(1), 1e-15);
    EXPECT_DOUBLE_EQ(parameters.zperm(1), 0.5e-15);
    EXPECT_TRUE(perm_qrm_arrays.qrm_fixk(1));
    // Cold: released for good, then the rule applies.
    EXPECT_FALSE(perm_qrm_arrays.qrm_fixk(2));
    EXPECT_EQ(perm_qrm_arrays.qrm_control(2), 1);
    EXPECT_DOUBLE_EQ(parameters.xperm(2), 1e-12);
    variables.t(2) = 450.0;
    qrm_perm();
    EXPECT_FALSE(perm_qrm_arrays.qrm_fixk(2));
    EXPECT_NE(perm_qrm_arrays.qrm_control(2), 0);
}

// A cell just below its failure pressure stays at state 1 or 2, just above it
// goes to 3..6; the failure pressure from the stress term, worked by hand.
TEST_F(QrmPermTest, FailurePressureOfEachStressBranch)
{
    struct Case {
        const char* what;
        double t, p_init, pf;
    };
    const Case cases[] = {
        // hot: sigma = 0 whatever p_init
        {"hot", 600.0, 0.5 * pl, 0.5e8 + pl},
        // sigma0 = 1e8: 0.75 sigma0 + p0 < 2.5 p0, so sigma = 0.5 p0 + sigma0 - 0.5 p0 = 1e8
        {"small stress", 200.0, 0.9 * pl, 0.5e8 - 1e8 + pl},
        // sigma0 = 6e8: sigma = 5.5e8 - 0.5e8 = 5e8 >= 2.5 p0
        {"large stress", 200.0, 0.4 * pl, (4.0 * (1e8 + pl - 5e8) - pl) / 3.0},
        // at 450 C sigma = 5e8 (0.25)^2 = 3.125e7
        {"warm", 450.0, 0.4 * pl, 0.5e8 - 3.125e7 + pl},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int s = 0; s < 2; ++s) {
            const double p = c.pf * (s == 0 ? 1.0 - 1e-9 : 1.0 + 1e-9);
            cell(1, 10.0, p, 1e-12, -1);
            variables.t(1) = c.t;
            ic.p_init(1) = c.p_init;
            mesh.nnodelist = 1;
            qrm_perm();
            if (s == 0) {
                EXPECT_LE(perm_qrm_arrays.qrm_control(1), 2);
            } else {
                EXPECT_GE(perm_qrm_arrays.qrm_control(1), 3);
            }
        }
    }
}

TEST_F(QrmPermTest, TemperatureLevelsBetweenTheBreakpoints)
{
    // Below failure with lambda <= 0.3 the cell takes the temperature level,
    // when the depth level lies above it (d = 1 km: kd = 1e-10).
    struct {
        double t, logk;
    } cases[] = {{300.0, -11.0}, {350.0, -12.0}, {400.0, -13.0}, {450.0, -14.0}, {500.0, -15.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        cell(1, 1.0, 1e8);
        variables.t(1) = c.t;
        mesh.nnodelist = 1;
        qrm_perm();
        EXPECT_EQ(perm_qrm_arrays.qrm_control(1), 2);
        EXPECT_NEAR(std::log10(parameters.xperm(1)), c.logk, 1e-12);
    }
}

}  // namespace
}  // namespace vk::test
