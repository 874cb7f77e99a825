// A working directory with the files of the problem-definition readers
// connected as a run connects them: "Dat.strip" on unit 7 holding the given
// records, the echo "Out_Probdefine" on unit 10 and "Calc_log" on unit 30.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "model/run.h"
#include "model/controls.h"
#include "model/file_units.h"
#include "model/units.h"
#include "platform/fio.h"
#include "tests/support/text_lines.h"
#include "tests/support/tmpdir.h"

namespace vk::test {

// True when `lines` holds `want` as consecutive lines.
inline bool contains_block(const std::vector<std::string>& lines, const std::vector<std::string>& want)
{
    if (want.empty()) {
        return true;
    }
    for (std::size_t i = 0; i + want.size() <= lines.size(); ++i) {
        bool all = true;
        for (std::size_t k = 0; k < want.size() && all; ++k) {
            all = lines[i + k] == want[k];
        }
        if (all) {
            return true;
        }
    }
    return false;
}

inline std::string joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& l : lines) {
        s += l + "\n";
    }
    return s;
}

class DefinitionTest : public TmpDirTest {
protected:
    void SetUp() override
    {
        TmpDirTest::SetUp();
        ctl = Controls{};
        clear_errflags();
        units.reset();
        run.time_init = 0.0;
        run.simtime = 0.0;
        run.qrm_on = false;
        ASSERT_EQ(fio::open(unit_echo, "Out_Probdefine", fio::Status::Replace, fio::Action::Write), 0);
        ASSERT_EQ(fio::open(unit_log, "Calc_log", fio::Status::Replace, fio::Action::Write), 0);
    }

    // Puts the records into "Dat.strip" and connects it for reading.
    void input(const std::vector<std::string>& lines)
    {
        write_file("Dat.strip", lines);
        ASSERT_EQ(fio::open(unit_strip, "Dat.strip", fio::Status::Old, fio::Action::Read), 0);
    }

    // The lines written so far to "Out_Probdefine" (closes it).
    std::vector<std::string> echo()
    {
        fio::close(unit_echo);
        return read_file("Out_Probdefine");
    }
    // The lines written so far to "Calc_log" (closes it).
    std::vector<std::string> log()
    {
        fio::close(unit_log);
        return read_file("Calc_log");
    }
    // The next line of "Dat.strip" not yet read.
    std::string next_record()
    {
        std::string l;
        EXPECT_EQ(fio::read_line_stat(unit_strip, l), 0);
        return l;
    }
};

}  // namespace vk::test
