// The period reader: reads the records of one simulation period (end time,
// first step length, sources, print changes, new arrays), checks them, echoes
// them and makes the period current.
#pragma once

namespace vk {

// Reads the next period from "Dat.strip". `iperiod` is the run's period
// counter (one more on return), `istop` the run's stop flag: unchanged for
// an accepted period, 99 for a period record whose end time is 0 or less
// (and at the end of the input), 1 or more for a period record that cannot
// be read or whose end time or step length is refused, and for a failed
// allocation of its scratch or source arrays.
void sink(int& iperiod, int& istop);

}  // namespace vk
