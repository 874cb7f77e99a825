// The run initialisation: from nothing to the moment before the first step.
#pragma once

namespace vk {

// Gives the run-wide counters and switches their starting values, reads the
// problem and the first period, completes the state of every cell at time 0,
// prints it as step 0, opens the plot files and chooses the first step
// length. istop on return: 0 ready for the first step, 1 input errors (error
// flags set, or the first period record unreadable or refused), 6 a file
// that did not open, 99 a first period with an end time of 0 or less.
void init_run(int& istop);

}  // namespace vk
