// The next output time of an output with a positive time interval: the next
// multiple of the interval after the time (for times of 0 or more). The count
// of whole intervals is truncated toward zero in double precision, so a
// quotient beyond the range of an integer still gives a defined time.
#pragma once

#include <cmath>

namespace vk {

inline double next_output_time(double time, double interval)
{
    return (std::trunc(time / interval) + 1.0) * interval;
}

}  // namespace vk
