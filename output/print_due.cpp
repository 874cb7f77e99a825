/*
 * The first match among period end, step 0, positive interval and negative interval decides
 * whether output is due; next_time moves only under a positive interval.
 */
#include "output/print_due.h"

#include <cmath>

#include "model/next_output_time.h"

namespace vk {

void print_due(double interval, double time, int step, double period_end, double& next_time, bool& due)
{
    if (time >= period_end) {
        due = true;
        if (interval > 0.0) {
            next_time = next_output_time(time, interval);
        }
        return;
    }
    if (step == 0) {
        due = true;
        return;
    }
    if (interval > 0.0) {
        due = std::abs(next_time - time) <= 1.0e-6;
        if (due) {
            next_time = next_output_time(time, interval);
        }
        return;
    }
    if (interval < 0.0) {
        // Step counts below 1 are refused when the print controls are read.
        const double m = std::trunc(-interval);
        // An interval of -5.7 gives m = 5, hence steps 5, 10, 15; m below 1 is never due.
        due = m >= 1.0 && std::fmod(static_cast<double>(step), m) == 0.0;
        return;
    }
    due = false;
}

}  // namespace vk
