/*
 * Checks how a numeric code for the step length or for convergence becomes a letter, a text and a
 * count. The counters, error flags and print level are globals, so the fixture resets them around
 * each test. delt_reason writes its line to the terminal and to the log, which must be open at the
 * call; the helper reason() closes it again, so a test that calls it repeatedly reopens the log
 * each time. An invalid step code raises a flag, while an invalid convergence code leaves its
 * outputs and counters as they were.
 */
#include "control/step_codes.h"

#include <gtest/gtest.h>

#include <string>

#include "model/run.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/print_controls.h"
#include "platform/fio.h"
#include "tests/support/capture.h"
#include "tests/support/tmpdir.h"

namespace vk {
namespace {

class StepCodes : public test::TmpDirTest {
protected:
    void SetUp() override
    {
        TmpDirTest::SetUp();
        clear_errflags();
        run.nreason.fill(0);
        run.nconv.fill(0);
        // At level 0 no line is written, so the text tests need at least 1.
        prt.iprtlev = 1;
        ctl.unconfined = false;
        ASSERT_EQ(fio::open(unit_log, "Calc_log", fio::Status::Replace, fio::Action::Write), 0);
    }
    void TearDown() override
    {
        clear_errflags();
        run.nreason.fill(0);
        run.nconv.fill(0);
        prt.iprtlev = 0;
        TmpDirTest::TearDown();
    }
    // Runs delt_reason; returns the terminal line and leaves the log in log_.
    std::string reason(int code, char& letter)
    {
        const std::string out = test::terminal_output([&] { delt_reason(code, letter); });
        // Closing puts the text on disk for the read below. It also means that each further call
        // of reason() needs a newly opened log.
        fio::close(unit_log);
        log_ = test::file_text("Calc_log");
        return out;
    }
    // The whole log as it stood after the latest call of reason().
    std::string log_;
};

TEST_F(StepCodes, StepLengthCodesGiveTheirLetterTextAndCount)
{
    const struct {
        int code;
        char letter;
        const char* text;
    } cases[] = {
        {0, 'X', "Time step not adjusted"},
        {1, 'W', "Time step set for maximum Water Saturation change"},
        {2, 'P', "Time step set for maximum Pressure change"},
        {3, 'H', "Time step set for maximum Enthalpy change"},
        {4, 'M', "Time step set by factor for maximum time step increase"},
        {5, 'R', "Time step reset to value before writing output"},
        {6, 'I', "Time step set to input value for initial step"},
        {7, 'D', "Time step set to time for reading new input data"},
        {8, 'O', "Time step set to time for writing output data"},
        {9, 'R', "Time step reset to value before reading new data"},
        {10, 'M', "Time step set to maximum allowed value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Replace empties the log, so log_ holds the line of this code alone. In the first pass
        // the unit is still open from SetUp, and opening it again has to succeed.
        ASSERT_EQ(fio::open(unit_log, "Calc_log", fio::Status::Replace, fio::Action::Write), 0);
        run.nreason.fill(0);
        char letter = '?';
        const std::string line = std::string(8, ' ') + c.text + "\n";
        EXPECT_EQ(reason(c.code, letter), line);
        EXPECT_EQ(log_, line);
        EXPECT_EQ(letter, c.letter);
        for (int k = 1; k <= 21; ++k) {
            // Code 0 is valid but has no counter: the loop starts at 1, so for it all counters
            // must stay 0.
            EXPECT_EQ(run.nreason(k), k == c.code ? 1 : 0) << k;
        }
    }
    EXPECT_FALSE(any_errflag());
}

TEST_F(StepCodes, InvalidStepLengthCodeSetsFlag125AndCountsNothing)
{
    // The code is printed three characters wide, so 11 gets a leading blank and -10 fills the
    // field.
    for (const auto& [code, shown] : {std::pair{11, " 11"}, std::pair{-1, " -1"}, std::pair{-10, "-10"}}) {
        SCOPED_TRACE(code);
        ASSERT_EQ(fio::open(unit_log, "Calc_log", fio::Status::Replace, fio::Action::Write), 0);
        // Without this the flag raised by the previous code would satisfy the check below.
        clear_errflags();
        char letter = '?';
        const std::string line =
            std::string(8, ' ') + "**** Invalid time step control flag ****   LTMCNTL:" + shown + "\n";
        EXPECT_EQ(reason(code, letter), line);
        EXPECT_EQ(log_, line);
        // The letter is overwritten with a blank and does not keep its old value.
        EXPECT_EQ(letter, ' ');
        EXPECT_TRUE(run.errflag(125));
    }
    for (int k = 1; k <= 21; ++k) {
        EXPECT_EQ(run.nreason(k), 0);
    }
}

// The print level silences only the text. The flag, the letter and the count are still set, as
// later decisions must not depend on how much is printed.
TEST_F(StepCodes, PrintLevelZeroWritesNoLineEvenForAnInvalidCode)
{
    prt.iprtlev = 0;
    char letter = '?';
    EXPECT_EQ(reason(11, letter), "");
    EXPECT_EQ(log_, "");
    EXPECT_TRUE(run.errflag(125));

    ASSERT_EQ(fio::open(unit_log, "Calc_log", fio::Status::Replace, fio::Action::Write), 0);
    EXPECT_EQ(reason(2, letter), "");
    EXPECT_EQ(letter, 'P');
    EXPECT_EQ(run.nreason(2), 1);
}

// Labels are padded to 13 characters. Only code 3 changes its label in an unconfined run; code 1
// is repeated there to show that it does not.
TEST_F(StepCodes, ConvergenceCodesGiveLetterPaddedLabelAndCount)
{
    const struct {
        int code;
        bool unconfined;
        char letter;
        const char* label;
    } cases[] = {
        {1, false, 'R', "Residuals    "},
        {2, false, 'C', "AbsChgP&H    "},
        {3, false, '%', "%Chg P&H     "},
        {3, true, '%', "AbsChgP,%ChgH"},
        {1, true, 'R', "Residuals    "},
    };
    for (const auto& c : cases) {
        ctl.unconfined = c.unconfined;
        char letter = '?';
        std::string label = "x";
        conv_reason(c.code, letter, label);
        EXPECT_EQ(letter, c.letter) << c.code;
        EXPECT_EQ(label, c.label) << c.code;
    }
    // The counts add up over the loop above: codes 1 and 3 occur twice each and code 2 once, 5 in
    // all.
    EXPECT_EQ(run.nconv(1), 2);
    EXPECT_EQ(run.nconv(2), 1);
    EXPECT_EQ(run.nconv(3), 2);

    char letter = '?';
    std::string label = "kept";
    // These lie just outside the range 1 to 3 on both sides. Letter, label and the total of 5 must
    // survive them.
    for (const int bad : {0, 4, -1}) {
        conv_reason(bad, letter, label);
    }
    EXPECT_EQ(letter, '?');
    EXPECT_EQ(label, "kept");
    EXPECT_EQ(run.nconv(1) + run.nconv(2) + run.nconv(3), 5);
}

}  // namespace
}  // namespace vk
