// The per-column boundary arrays COND, PREC and TFLU: their forms, the
// layer of their single-column records, their units (none for the
// temperature) and the limits of the precipitation temperature.
#include <string>
#include <vector>

#include "tests/input/arrays/arrays_fixture.h"

namespace vk::test {
namespace {

// A 4 x 2 x 3 grid: columns 1..4 in slice 1, 5..8 in slice 2.
class BcArraysTest : public ArraysTest {
protected:
    void SetUp() override
    {
        ArraysTest::SetUp();
        grid(4, 2, 3);
    }
};

TEST_F(BcArraysTest, FormsFillEveryColumnWithItsFactorOnce)
{
    // One record with what it must leave behind. want holds cgs values by column; kod is 2 where
    // one constant fills the array and 1 where the columns are given separately.
    struct Case {
        std::vector<std::string> record;
        Array1<double>* target;
        int kodd;
        std::vector<double> want;
        int kod;
    };
    // The wanted values show the conversion: 0.06 W/m^2 times 1000 is 60 erg/(s cm^2), and 1 m/s
    // is 100 cm/s, while mW/m^2 and degrees C pass unchanged. In the NODE case, "4 2 3 1.5" names
    // I=4, J=2, thus column 8, and stores 150; the record of zeros ends the list.
    const std::vector<Case> cases = {
        {{"COND (W/m^2)", "CONS", "0.06"}, &bc.qcond, kind::COND, {60, 60, 60, 60, 60, 60, 60, 60}, 2},
        {{"COND (mW/m^2)", "FREE", "1 2 3 4 5 6 7 8"}, &bc.qcond, kind::COND, {1, 2, 3, 4, 5, 6, 7, 8}, 1},
        {{"PREC (m/s)", "(4F4.1)", " 1.0 2.0 3.0 4.0", " 5.0 6.0 7.0 8.0"}, &bc.qprec, kind::PREC,
         {100, 200, 300, 400, 500, 600, 700, 800}, 1},
        {{"PREC (m/s)", "NODE", "2 1 3 0.5", "4 2 3 1.5", "0 0 0 0"}, &bc.qprec, kind::PREC,
         {0, 50, 0, 0, 0, 0, 0, 150}, 1},
        {{"TFLU (C)", "CONS", "15"}, &bc.tprec, kind::TFLU, {15, 15, 15, 15, 15, 15, 15, 15}, 2},
        {{"TFLU (C)", "(8F3.0)", " 10 20 30 40 50 60 70 80"}, &bc.tprec, kind::TFLU,
         {10, 20, 30, 40, 50, 60, 70, 80}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record[0] + " " + c.record[1]);
        clear_errflags();
        // NODE writes just the columns it names, so the zeros wanted for the others depend on this
        // fill.
        c.target->fill(0.0);
        std::vector<std::string> lines = c.record;
        // NEXT is a sentinel: finding it unread afterwards proves that the form consumed exactly
        // its own lines.
        lines.push_back("NEXT");
        read(1, lines);
        ASSERT_EQ(c.target->extent(), 8);
        for (int col = 1; col <= 8; ++col) {
            // The tolerance scales with the wanted value, so a wanted zero must be met exactly.
            EXPECT_NEAR((*c.target)(col), c.want[col - 1], 1e-12 * c.want[col - 1]) << "column " << col;
        }
        EXPECT_EQ(units.kod(c.kodd), c.kod);
        EXPECT_EQ(next_record(), "NEXT");
        EXPECT_TRUE(flags().empty()) << ::testing::PrintToString(flags());
    }
}

TEST_F(BcArraysTest, NodeRecordsOfAnotherLayerAreReportedAndStored)
{
    struct Case {
        const char* name;
        const char* wrong;  // a record of the wrong layer
        int flag;
        const char* message;
    };
    const Case cases[] = {
        {"COND (W/m^2)", "2 1 3 0.08", 27, "**** INPUT ERROR: K must be 1 for CONDUCTION ***"},
        {"PREC (m/s)", "2 1 1 0.08", 48, "**** INPUT ERROR: K must be nz for precipitation ***"},
        {"TFLU (C)", "2 1 2 0.08", 28, "**** INPUT ERROR: K must be nz for TFLUX ***"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_errflags();
        // Keeps the columns that the TFLU record does not name inside the temperature limits,
        // where a value of 0 would be reported.
        bc.tprec.fill(10.0);
        // With nz = 3 each record names a wrong layer: K=3 for COND, which wants 1, and K=1 or K=2
        // for the two arrays that want 3. All three name column 2.
        const std::string screen = read(1, {c.name, "NODE", c.wrong, "0 0 0 0"});
        EXPECT_TRUE(run.errflag(c.flag));
        EXPECT_NE(screen.find(std::string(c.message) + "\n"), std::string::npos) << screen;
        EXPECT_TRUE(contains_block(log(), {"", c.message}));
        // Picks column 2 of the array that the case wrote. Only the sign is tested below, since
        // the factor differs between the arrays.
        const double stored = std::string(c.name).starts_with("COND") ? bc.qcond(2)
                              : std::string(c.name).starts_with("PREC") ? bc.qprec(2)
                                                                        : bc.tprec(2);
        EXPECT_GT(stored, 0.0);
        // Starts the log afresh, so that the next case cannot find its message among the lines of
        // this one.
        fio::open(unit_log, "Calc_log", fio::Status::Replace, fio::Action::Write);
    }
}

TEST_F(BcArraysTest, NodeRecordOutsideTheMeshIsRefusedWithTheFlagOfItsArray)
{
    // I=5 exceeds nx = 4 and J=3 exceeds ny = 2. Both records are refused under one flag, and the
    // list goes on: the valid third record still stores 0.07 * 1000 = 70.
    const std::string screen = read(1, {"COND (W/m^2)", "NODE", "5 1 1 0.08", "1 3 1 0.08", "1 1 1 0.07", "0 0 0 0"});
    EXPECT_EQ(flags(), std::vector<int>{27});
    EXPECT_NE(screen.find("**** INPUT ERROR: Column I,J =   5   1 is outside the mesh for COND ***"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("Column I,J =   1   3"), std::string::npos);
    EXPECT_DOUBLE_EQ(bc.qcond(1), 70.0);
}

TEST_F(BcArraysTest, NodeRecordsLeaveTheOtherColumnsAsTheyWere)
{
    // Values already in cgs, as an earlier record left them.
    bc.qcond.fill(60.0);
    // I=3, J=2 is column 7. If the conversion ran over the whole array instead of the named
    // column, the 60 of the others would become 60000.
    read(1, {"COND (W/m^2)", "NODE", "3 2 1 0.09", "0 0 0 0"});
    EXPECT_DOUBLE_EQ(bc.qcond(7), 90.0);
    EXPECT_DOUBLE_EQ(bc.qcond(1), 60.0);
    EXPECT_DOUBLE_EQ(bc.qcond(8), 60.0);
}

TEST_F(BcArraysTest, ConductionListEndsAfterOneRecordMoreThanTheCells)
{
    std::vector<std::string> lines = {"COND (W/m^2)", "NODE"};
    // The mesh has 4 * 2 * 3 = 24 cells, so 25 records are given and no closing record of zeros.
    // The list must stop by its count, or NEXT would be taken as one more record.
    for (int r = 1; r <= mesh.nxyz + 1; ++r) {
        lines.push_back("1 1 1 0.05");
    }
    lines.push_back("NEXT");
    read(1, lines);
    EXPECT_EQ(next_record(), "NEXT");
}

TEST_F(BcArraysTest, PrecipitationTemperatureOutsideTheLimitsIsReportedByColumn)
{
    // Column 5 (I=1, J=2) lies below the limits with 0.0 and column 7 (I=3, J=2) above them with
    // 1401. Each gets its own message, but they share one flag.
    const std::string screen = read(1, {"TFLU (C)", "FREE", "10 10 10 10 0.0 10 1401 10"});
    EXPECT_EQ(flags(), std::vector<int>{32});
    EXPECT_NE(screen.find("**** INPUT ERROR: T outside table limits at IJ =   5;   I,J =    1   2 *****\n"
                          "           Tflux =   0.0000    \n"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("at IJ =   7;   I,J =    3   2 *****"), std::string::npos);
}

TEST_F(BcArraysTest, FunctionAndSpacingWordsAreTakenAsAFormatLine)
{
    // The word is not known as a form, so it is used as a Fortran format for the data line. That
    // read fails and stops the run, which is why the message is caught by read_until_stop.
    const std::string msg = read_until_stop(1, {"TFLU (C)", "RTFTEMP", "10 20 30 40 50 60 70 80"});
    EXPECT_NE(msg.find("Read error: "), std::string::npos) << msg;
}

TEST_F(BcArraysTest, RowAndColumnFormsAreRefused)
{
    for (const char* fmt : {"ROWC", "COLC", "ROCK"}) {
        SCOPED_TRACE(fmt);
        clear_errflags();
        // Two records are asked for, yet the refused form ends the call: PORO must still be the
        // next line to read.
        read(2, {"PREC (m/s)", fmt, "PORO (-)", "CONS", "0.3"});
        EXPECT_EQ(flags(), std::vector<int>{59});
        EXPECT_EQ(next_record(), "PORO (-)");
    }
}

}  // namespace
}  // namespace vk::test
