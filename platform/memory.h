// The memory the machine can still give, so that a grid or a table sized from
// the input is refused with a message instead of being killed by the kernel.
#pragma once

#include <cstdint>

namespace vk::memory {

// Bytes available now: the smaller of the free memory and what the
// address-space limit (ulimit -v) leaves; a budget set below caps it.
std::uint64_t available();

// The free memory: MemAvailable of /proc/meminfo, else the free physical
// pages.
std::uint64_t free_memory();

// What the address-space limit (RLIMIT_AS) leaves beside the address space
// the process already maps; the largest value when there is no limit.
std::uint64_t address_space_left();

// Caps available() at `bytes` (0: no cap). The fuzz targets and the tests of
// the refusals set it; the program never does.
void set_budget(std::uint64_t bytes);

// Requests at least this large are checked against available() before they
// are made; smaller ones are left to the allocator.
constexpr std::uint64_t check_above = std::uint64_t{64} << 20;

}  // namespace vk::memory
