// The main program: the only entry of the system.
#pragma once

namespace vk {

// Prepares the processor, takes the edition text of the version tag, runs the
// initialisation and then one time step after another while the stop flag is
// 0, ends the run, releases every array and stops with "Simulation
// Completed" and the exit status of the stop flag.
[[noreturn]] void velkorandi();

}  // namespace vk
