/*
 * Scales into a scratch array, so the caller's values stay unchanged, and hands that copy to
 * write_array_layout; errors go to iscreen and set an entry of run.errflag.
 */
#include "output/wrnew.h"

#include <string_view>

#include "model/run.h"
#include "model/file_units.h"
#include "output/write_array_layout.h"
#include "platform/fio.h"

namespace vk {
namespace {

constexpr std::string_view kAllocFailed = "ARRAY ALLOCATION FAILED: wrnew";
constexpr std::string_view kZeroFactor = "Error in WRNEW: Conversion factor = 0";
constexpr int kFlagAlloc = 176;
constexpr int kFlagFactor = 122;

}  // namespace

void wrnew(int unit, const Array1<double>& values, int layout, double& factor)
{
    Array1<double> scaled;
    if (scaled.allocate(values.extent()) != 0) {
        fio::write_list(iscreen, {kAllocFailed});
        run.errflag(kFlagAlloc) = true;
        return;
    }
    // Does not stop the output: the flag is set and the values are still written, in effect
    // undivided.
    if (factor <= 0.0) {
        fio::write(iscreen, "(A)", {kZeroFactor});
        run.errflag(kFlagFactor) = true;
        factor = 1.0;
    }
    for (std::int64_t n = 1; n <= values.extent(); ++n) {
        scaled(n) = values(n) / factor;
    }
    write_array_layout(unit, scaled, layout);
}

}  // namespace vk
