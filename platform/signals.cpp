#include "platform/signals.h"

#include <csignal>
#include <unistd.h>

namespace vk::signals {

namespace {

volatile std::sig_atomic_t caught = 0;
volatile std::sig_atomic_t at_prompt = 0;

constexpr char kText[] = "run interrupted by signal ";

// The end at a prompt, from the handler: only async-signal-safe calls.
// Nothing is buffered then (the terminal is drained before every read of
// the keyboard) and no file of the run is open for writing.
[[noreturn]] void end_at_prompt(int sig)
{
    char line[64];
    std::size_t n = 0;
    line[n++] = '\n';
    for (const char* c = kText; *c != '\0'; ++c) {
        line[n++] = *c;
    }
    char digits[12];
    int d = 0;
    for (int v = sig; v > 0 || d == 0; v /= 10) {
        digits[d++] = static_cast<char>('0' + v % 10);
    }
    while (d > 0) {
        line[n++] = digits[--d];
    }
    line[n++] = '\n';
    const ssize_t w = ::write(STDOUT_FILENO, line, n);
    (void)w;
    ::_exit(exit_status(sig));
}

extern "C" void on_stop_signal(int sig)
{
    if (at_prompt != 0) {
        end_at_prompt(sig);
    }
    if (caught != 0) {
        // Asked again before a safe point came: end as if nothing were caught.
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    caught = sig;
}

}  // namespace

void catch_stop_signals()
{
    struct sigaction sa {};
    sa.sa_handler = on_stop_signal;
    sigemptyset(&sa.sa_mask);
    // Interrupted reads and writes go on: the run stops at its own points.
    sa.sa_flags = SA_RESTART;
    for (const int s : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(s, &sa, nullptr);
    }
    std::signal(SIGXFSZ, SIG_IGN);
}

int pending()
{
    return caught;
}

std::string interrupted_text(int sig)
{
    return kText + std::to_string(sig);
}

void prompt_begin()
{
    at_prompt = 1;
    if (caught != 0) {
        end_at_prompt(caught);
    }
}

void prompt_end()
{
    at_prompt = 0;
}

}  // namespace vk::signals
