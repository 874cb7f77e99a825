#include "model/print_controls.h"

#include <algorithm>

namespace vk {

PrintControls prt;

void PrintControls::reset()
{
    *this = PrintControls{};
}

int print_layout(int iprtwidth)
{
    return std::clamp(iprtwidth, 0, 2);
}

double earliest_output_time(double period_end)
{
    double t = period_end;
    for (int n = 1; n <= noutputs; ++n) {
        t = std::min(t, prt.prtnext(n));
    }
    return t;
}

}  // namespace vk
