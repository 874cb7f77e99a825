#include "control/velkorandi.h"

#include <new>
#include <stdexcept>

#include "control/end_run.h"
#include "control/init_run.h"
#include "control/run_interrupt.h"
#include "control/time_step_vk.h"
#include "model/dealloc_arr.h"
#include "model/helpers.h"
#include "model/run.h"
#include "platform/fio.h"
#include "platform/signals.h"

namespace vk {

namespace {

constexpr int err_alloc = 199;

// A container of the standard library that could not grow, wherever it was:
// reported as an allocation failure of the run, which then ends as any run
// stopped by errors does.
void out_of_memory(bool stepping)
{
    fio::write_list(fio::iscreen, {"Array allocation failed: velkorandi"});
    run.errflag(err_alloc) = true;
    run.istop = stepping ? 2 : 1;
}

void files_without_printout()
{
    fio::write_list(fio::iscreen, {"Array allocation failed: end_run"});
    close_run_files();
}

}  // namespace

void velkorandi()
{
    fio::set_fp_control();
    signals::catch_stop_signals();
    get_version();
    bool stepping = false;
    try {
        init_run(run.istop);
        end_if_interrupted();
        stepping = true;
        while (run.istop == 0) {
            end_if_interrupted();
            time_step_vk(run.istop);
        }
    } catch (const std::bad_alloc&) {
        out_of_memory(stepping);
    } catch (const std::length_error&) {
        out_of_memory(stepping);
    }
    try {
        end_run(run.istop);
    } catch (const std::bad_alloc&) {
        // The last printout could not get its storage either: the files are
        // closed without it.
        files_without_printout();
    } catch (const std::length_error&) {
        files_without_printout();
    }
    dealloc_arr();
    fio::stop("Simulation Completed", exit_status(run.istop));
}

}  // namespace vk
