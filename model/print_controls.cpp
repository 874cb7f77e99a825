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

bool wide_line_tables() { return prt.iprtwidth != 0; }

double earliest_output_time(double period_end)
{
    double t = period_end;
    for (int n = 1; n <= noutputs; ++n) {
        t = std::min(t, prt.prtnext(n));
    }
    return t;
}

bool face_flows_needed()
{
    if (prt.prtint(8) != 0.0 || prt.prtint(18) != 0.0 || prt.prtint(19) != 0.0) {
        return true;
    }
    // The Nusselt number (28) takes the cell mass fluxes as much as the Peclet number does.
    for (int s : {9, 10, 11, 15, 16, 17, 27, 28}) {
        if (prt.prtsel(s) >= 1) {
            return true;
        }
    }
    return false;
}

}  // namespace vk
