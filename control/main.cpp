// TEMPORARY main program, to be replaced by the run control (initialisation,
// time steps, end of run): it runs what exists of the system, the reading of
// the problem definition, then lists the errors it met and stops.
#include "control/error_table.h"
#include "model/run.h"
#include "model/file_units.h"
#include "input/definition/gdata.h"
#include "model/helpers.h"
#include "platform/fio.h"

int main()
{
    using namespace vk;
    fio::set_fp_control();
    get_version();
    run.istop = 0;
    clear_errflags();
    gdata(run.istop);
    if (any_errflag()) {
        run.istop = 1;
    }
    if (run.istop == 1 || run.istop == 2) {
        error_report(1, 200);
    }
    fio::close(unit_strip, false);
    fio::stop("Simulation Completed");
}
