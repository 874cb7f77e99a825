#include "input/placeholders.h"

#include "platform/fio.h"

namespace vk {

bool read_cell_codes() { fio::stop("read_cell_codes: not built yet", 3); }
bool setup_solver_storage() { fio::stop("setup_solver_storage: not built yet", 3); }
void cell_geometry() { fio::stop("cell_geometry: not built yet", 3); }
void readarry(int) { fio::stop("readarry: not built yet", 3); }
void rock_types_in_use() { fio::stop("rock_types_in_use: not built yet", 3); }
void inputph(bool) { fio::stop("inputph: not built yet", 3); }
void bc_flux_setup(bool) { fio::stop("bc_flux_setup: not built yet", 3); }
void print_rock_props(bool, int&) { fio::stop("print_rock_props: not built yet", 3); }
void calc_plith() { fio::stop("calc_plith: not built yet", 3); }
void echo_plith() { fio::stop("echo_plith: not built yet", 3); }
void init_seepage_state() { fio::stop("init_seepage_state: not built yet", 3); }

}  // namespace vk
