// A whole run in the test process: the problem written as "problem.dat", the
// two answers on standard input, and the initialisation run, so that a test
// can drive the steps or the routines after it and look at the state.
#pragma once

#include <cstdio>
#include <string>

#include "control/init_run.h"
#include "model/controls.h"
#include "model/print_controls.h"
#include "model/run.h"
#include "model/units.h"
#include "platform/array.h"
#include "tests/support/modules.h"
#include "tests/support/run_problem.h"
#include "tests/support/text_lines.h"
#include "tests/support/tmpdir.h"

namespace vk::test {

class InProcessRun : public TmpDirTest {
protected:
    void TearDown() override
    {
        clear_errflags();
        TmpDirTest::TearDown();
    }
    // Runs the initialisation of the problem; returns its stop flag. What it
    // writes on the terminal is captured (see `screen`). With `arm` above 0
    // the allocation failure injection is armed for the initialisation.
    int start(const RunProblem& p, int arm = 0)
    {
        reset_modules();
        alloc_test::arm(arm);
        ctl = Controls{};
        units.reset();
        prt.reset();
        run.qrm_on = false;
        run.qrm_prestep = false;
        write_file("problem.dat", p.lines());
        write_file("answers.txt", {"problem.dat", "t"});
        EXPECT_NE(std::freopen("answers.txt", "r", stdin), nullptr);
        testing::internal::CaptureStdout();
        init_run(run.istop);
        fio::flush();
        screen_ = testing::internal::GetCapturedStdout();
        return run.istop;
    }
    const std::string& screen() const { return screen_; }

private:
    std::string screen_;
};

}  // namespace vk::test
