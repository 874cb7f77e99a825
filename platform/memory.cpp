#include "platform/memory.h"

#include <cstdio>
#include <cstring>
#include <limits>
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

}  // namespace

std::uint64_t available()
{
    std::uint64_t a = meminfo_available();
    if (a == 0) {
        const long pages = ::sysconf(_SC_AVPHYS_PAGES);
        const long size = ::sysconf(_SC_PAGESIZE);
        a = pages > 0 && size > 0 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(size)
                                  : std::numeric_limits<std::uint64_t>::max();
    }
    return budget != 0 && budget < a ? budget : a;
}

void set_budget(std::uint64_t bytes)
{
    budget = bytes;
}

}  // namespace vk::memory
