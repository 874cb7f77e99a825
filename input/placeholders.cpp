#include "input/placeholders.h"

#include "platform/fio.h"

namespace vk {

void readarry(int) { fio::stop("readarry: not built yet", 3); }
void rock_types_in_use() { fio::stop("rock_types_in_use: not built yet", 3); }
void inputph(bool) { fio::stop("inputph: not built yet", 3); }
void bc_flux_setup(bool) { fio::stop("bc_flux_setup: not built yet", 3); }
void print_rock_props(bool, int&) { fio::stop("print_rock_props: not built yet", 3); }
void calc_plith() { fio::stop("calc_plith: not built yet", 3); }
void echo_plith() { fio::stop("echo_plith: not built yet", 3); }
void init_seepage_state() { fio::stop("init_seepage_state: not built yet", 3); }
void reinput_arrays(int, int&) { fio::stop("reinput_arrays: not built yet", 3); }

}  // namespace vk
