// The period reader: reads the records of one simulation period (end time,
// first step length, sources, print changes, new arrays), checks them, echoes
// them and makes the period current.
#pragma once

namespace vk {

// Reads the next period from "Dat.strip". `iperiod` is the run's period
// counter (one more on return), `istop` the run's stop flag: 99 for a period
// record whose end time is 0 or less (and at the end of the input), one more
// for a period record that cannot be read, unchanged otherwise. A refused end
// time or step length and a failed allocation return at once with their error
// flag alone, which the callers test straight after: the initialisation
// (stop flag 1) before it uses the period, the time step at its final test
// (stop flag 2).
void sink(int& iperiod, int& istop);

}  // namespace vk
