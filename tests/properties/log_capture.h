// A fixture that runs in its own directory with "Calc_log" open on its unit,
// so a test can read back the messages a routine wrote, and with the error
// flags cleared.
#pragma once

#include <string>
#include <vector>

#include "model/run.h"
#include "model/file_units.h"
#include "platform/fio.h"
#include "tests/support/errflags.h"
#include "tests/support/tmpdir.h"

namespace vk::test {

class LogTest : public TmpDirTest {
protected:
    void SetUp() override
    {
        TmpDirTest::SetUp();
        clear_errflags();
        ASSERT_EQ(fio::open(unit_log, "Calc_log", fio::Status::Replace, fio::Action::Write), 0);
    }

    // The lines written to "Calc_log" so far; the log is then started anew.
    std::vector<std::string> log_lines()
    {
        fio::close(unit_log);
        std::vector<std::string> lines;
        if (fio::open(unit_log, "Calc_log", fio::Status::Old, fio::Action::Read) == 0) {
            std::string line;
            while (fio::read_line_stat(unit_log, line) == 0) {
                lines.push_back(line);
            }
            fio::close(unit_log);
        }
        fio::open(unit_log, "Calc_log", fio::Status::Replace, fio::Action::Write);
        return lines;
    }

    // The set error flags, in increasing order.
    static std::vector<int> flags() { return set_errflags(); }
};

}  // namespace vk::test
