/*
 * Polls for a pending stop signal and, when one has come, reports it, closes the run's files and
 * stops the program.
 */
#include "control/run_interrupt.h"

#include "control/end_run.h"
#include "model/file_units.h"
#include "platform/fio.h"
#include "platform/signals.h"

namespace vk {

void end_if_interrupted()
{
    const int sig = signals::pending();
    if (sig == 0) {
        return;
    }
    const std::string text = signals::interrupted_text(sig);
    fio::write(iscreen, "(/A)", {text});
    if (fio::is_open(unit_log)) {
        fio::write(unit_log, "(/A)", {text});
    }
    // Comes after the log line, which needs the log still open.
    close_run_files();
    fio::stop("", signals::exit_status(sig));
}

}  // namespace vk
