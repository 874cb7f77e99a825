// The memory that a run of the grid and the solver just read will take at
// its peak, estimated before any grid array is allocated, and the refusal of
// a run that the machine cannot hold.
#pragma once

#include <cstdint>

namespace vk {

// The parts of the estimate, in bytes. Every cell is taken as active.
struct RunMemory {
    std::uint64_t modules = 0;  // the data modules sized by the grid
    std::uint64_t solver = 0;   // the solver storage kept for the run
    std::uint64_t work = 0;     // the largest scratch of one solve or printout
    std::uint64_t total = 0;    // the three and the program itself
};

// The estimate for the grid sizes of `mesh` and the solver controls of `ctl`.
RunMemory run_memory();

// Refuses a run whose estimate exceeds the memory available (the free memory
// and what the address-space limit leaves): the message with the figures on
// the terminal and in "Calc_log", error 8; true when the run fits.
bool check_run_memory();

}  // namespace vk
