#include "control/velkorandi.h"

#include "control/end_run.h"
#include "control/init_run.h"
#include "control/time_step_vk.h"
#include "model/dealloc_arr.h"
#include "model/helpers.h"
#include "model/run.h"
#include "platform/fio.h"

namespace vk {

void velkorandi()
{
    fio::set_fp_control();
    get_version();
    init_run(run.istop);
    while (run.istop == 0) {
        time_step_vk(run.istop);
    }
    end_run(run.istop);
    dealloc_arr();
    fio::stop("Simulation Completed", exit_status(run.istop));
}

}  // namespace vk
