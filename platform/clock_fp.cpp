// The clock and the processor's floating-point control.
#include <ctime>

#include "platform/fio.h"

#if defined(__x86_64__) || defined(__SSE__)
#include <xmmintrin.h>
#define VK_HAVE_MXCSR 1
#endif

namespace vk::fio {

ClockReading clock_now()
{
    ClockReading r;
    const std::time_t now = std::time(nullptr);
    if (now == static_cast<std::time_t>(-1)) {
        return r;
    }
    std::tm tm{};
    if (localtime_r(&now, &tm) == nullptr) {
        return r;
    }
    r.valid = true;
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
    r.year = tm.tm_year + 1900;
    r.month = tm.tm_mon + 1;
    r.day = tm.tm_mday;
    r.hour = tm.tm_hour;
    r.minute = tm.tm_min;
    r.second = tm.tm_sec;
    return r;
}

// ORs the bits in, keeping the other MXCSR settings; the register is per thread, so a call affects
// the calling thread. Does nothing without SSE.
void set_fp_control()
{
#ifdef VK_HAVE_MXCSR
    // Bit 15 flush-to-zero, bit 6 denormals-are-zero.
    _mm_setcsr(_mm_getcsr() | 0x8040u);
#endif
}

}  // namespace vk::fio
