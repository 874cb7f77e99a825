// The main program: the only entry of the system.
#pragma once

namespace vk {

// Prepares the processor, takes the edition text of the version tag, runs the
// initialisation and then one time step after another while the stop flag is
// 0, ends the run, releases every array and stops with "Simulation
// Completed" and the exit status of the stop flag. A stop signal ends the
// run at its next safe point (run_interrupt.h); a container of the standard
// library that cannot grow ends it as an allocation failure (error 199).
[[noreturn]] void velkorandi();

}  // namespace vk
