// The stop signals of the operating system. SIGINT, SIGTERM and SIGHUP are
// caught into a flag and nothing else, so that the run ends at one of its
// safe points with its files closed; a run waiting at a terminal prompt,
// where nothing is open to close, ends at once. SIGXFSZ is ignored, so that a
// file-size limit is met as a write error with its message, not as a kill.
#pragma once

#include <string>

namespace vk::signals {

// Installs the handlers (the main program does, once, at its start).
void catch_stop_signals();

// The stop signal caught and not yet acted on, else 0. A second stop signal
// while one is pending ends the program at once, as without the handler.
int pending();

// "run interrupted by signal N".
std::string interrupted_text(int sig);

// The exit status of a run ended by the signal: 128 + N.
constexpr int exit_status(int sig) { return 128 + sig; }

// Brackets a wait for the keyboard: a stop signal within it ends the
// program from the handler, with the message on the terminal.
void prompt_begin();
void prompt_end();

}  // namespace vk::signals
