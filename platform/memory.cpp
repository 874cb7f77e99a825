/*
 * Estimates how many bytes a large request may still take, reading the system's figures afresh at
 * each call. available() takes the smaller of free_memory() and address_space_left(), then lowers
 * it to the budget if one is set. Both fall back to the largest value when they find no bound, so
 * such a figure drops out of the minimum.
 */
#include "platform/memory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sys/resource.h>
#include <unistd.h>

namespace vk::memory {

namespace {

std::uint64_t budget = 0;

// MemAvailable in bytes, or 0 when the file does not say.
std::uint64_t meminfo_available()
{
    std::FILE* f = std::fopen("/proc/meminfo", "r");
    if (f == nullptr) {
        return 0;
    }
    char line[256];
    unsigned long long kb = 0;
    while (std::fgets(line, sizeof line, f) != nullptr) {
        // 13 is the length of the label with its colon, so line + 13 starts at the blanks before
        // the number, which %llu skips.
        if (std::strncmp(line, "MemAvailable:", 13) == 0) {
            if (std::sscanf(line + 13, "%llu", &kb) != 1) {
                kb = 0;
            }
            break;
        }
    }
    std::fclose(f);
    return static_cast<std::uint64_t>(kb) * 1024;
}

// The address space the process maps now: the first field of
// /proc/self/statm, in pages; 0 when it cannot be read.
std::uint64_t mapped_bytes()
{
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) {
        return 0;
    }
    unsigned long long pages = 0;
    if (std::fscanf(f, "%llu", &pages) != 1) {
        pages = 0;
    }
    std::fclose(f);
    const long size = ::sysconf(_SC_PAGESIZE);
    return size > 0 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(size) : 0;
}

}  // namespace

std::uint64_t free_memory()
{
    std::uint64_t a = meminfo_available();
    if (a == 0) {
        const long pages = ::sysconf(_SC_AVPHYS_PAGES);
        const long size = ::sysconf(_SC_PAGESIZE);
        a = pages > 0 && size > 0 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(size)
                                  : std::numeric_limits<std::uint64_t>::max();
    }
    return a;
}

std::uint64_t address_space_left()
{
    struct rlimit lim {};
    if (::getrlimit(RLIMIT_AS, &lim) != 0 || lim.rlim_cur == RLIM_INFINITY) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    const auto limit = static_cast<std::uint64_t>(lim.rlim_cur);
    const std::uint64_t used = mapped_bytes();
    // Comparing first keeps the unsigned difference from wrapping: a 4 GiB limit with 1 GiB mapped
    // leaves 3 GiB, with 5 GiB mapped 0.
    return used < limit ? limit - used : 0;
}

std::uint64_t available()
{
    const std::uint64_t a = std::min(free_memory(), address_space_left());
    // A budget can only lower the result: with 8 GiB left, 1 GiB gives 1 GiB and 16 GiB gives 8
    // GiB.
    return budget != 0 && budget < a ? budget : a;
}

void set_budget(std::uint64_t bytes)
{
    budget = bytes;
}

}  // namespace vk::memory
