// Runs the problem definition (and, for the period target, the period
// reader after it) on one fuzz input as the program would: the input is the
// input data file, the answers to the two prompts come on standard input,
// and every file of the run is written in the working directory. The
// program's stop throws (VK_CATCHABLE_STOP) so that one process reads many
// inputs; the shared state is put back before each.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "input/arrays/array_input.h"
#include "input/arrays/sink.h"
#include "input/definition/gdata.h"
#include "model/controls.h"
#include "model/print_controls.h"
#include "model/units.h"
#include "platform/fio.h"
#include "platform/memory.h"
#include "tests/support/modules.h"

namespace vk::fuzz {

inline void setup_once()
{
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // The files of the run go to the working directory, which scripts/fuzz
    // gives each target of its own. The terminal output of the program is not the fuzzer's.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        std::abort();
    }
    // Well below the fuzzer's memory limit: grids beyond it are refused.
    memory::set_budget(std::uint64_t{256} << 20);
}

inline void reset_state()
{
    fio::close_all();
    test::reset_modules();
    ctl = Controls{};
    units.reset();
    prt.reset();
    array_input = ArrayInput{};
    run = Run{};
    fio::set_record("");
}

inline void write_input(const std::uint8_t* data, std::size_t size)
{
    std::FILE* f = std::fopen("deck.dat", "wb");
    if (f == nullptr || (size > 0 && std::fwrite(data, 1, size, f) != size)) {
        std::abort();
    }
    std::fclose(f);
    f = std::fopen("answers.txt", "w");
    if (f == nullptr) {
        std::abort();
    }
    std::fputs("deck.dat\nf\n", f);
    std::fclose(f);
    if (std::freopen("answers.txt", "r", stdin) == nullptr) {
        std::abort();
    }
}

// The definition, then up to `periods` periods while the run would go on.
inline void run_deck(const std::uint8_t* data, std::size_t size, int periods)
{
    setup_once();
    reset_state();
    write_input(data, size);
    try {
        int istop = 0;
        gdata(istop);
        if (istop == 0 && !any_errflag()) {
            int iperiod = 0;
            // A refused period leaves the stop flag alone: its flags end the run.
            for (int n = 0; n < periods && istop == 0 && !any_errflag(); ++n) {
                sink(iperiod, istop);
            }
        }
    } catch (const fio::Stopped&) {
        // The program would have ended here, with its message.
    }
    reset_state();
}

}  // namespace vk::fuzz
