// The end of a run that a stop signal (SIGINT, SIGTERM, SIGHUP) interrupts,
// at the safe points of the run: between the initialisation and the first
// step, between time steps and between Newton-Raphson iterations. The
// reading of the problem stops early for it too (between its phases and in
// the per-cell loops of the equation of state) and leaves the end to here.
#pragma once

namespace vk {

// When a stop signal has come: "run interrupted by signal N" on the terminal
// (after an empty line, which ends a line the terminal may have begun) and
// in "Calc_log", every file closed by the rules of the end of a run
// ("Dat.strip" deleted), and the program ends with exit status 128 + N.
// Otherwise nothing.
void end_if_interrupted();

}  // namespace vk
