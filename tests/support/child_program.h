// The built program in a child process (fork and exec), as a user runs it,
// so that a test can send it signals, give it resource limits and read its
// exit status and peak memory.
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace vk::test {

// Built with AddressSanitizer: its shadow memory needs an unlimited address
// space and changes the resident memory.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

class ChildProgram {
public:
    struct Limits {
        rlim_t address_space = RLIM_INFINITY;  // RLIMIT_AS (ulimit -v), bytes
        rlim_t file_size = RLIM_INFINITY;      // RLIMIT_FSIZE (ulimit -f), bytes
    };

    ChildProgram() = default;
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;
    ~ChildProgram()
    {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (pipe_write_ >= 0) {
            ::close(pipe_write_);
        }
        if (out_ >= 0) {
            ::close(out_);
        }
    }

    // Starts the program in the working directory with the file of answers
    // as its standard input (empty: a pipe that stays open and empty, so
    // that the program waits at its first prompt). Its terminal output comes
    // through a pipe, so that a file-size limit leaves it whole.
    void start(const std::string& answers) { start(answers, Limits{RLIM_INFINITY, RLIM_INFINITY}); }
    void start(const std::string& answers, Limits limits)
    {
        int fds[2] = {-1, -1};
        if (answers.empty()) {
            ASSERT_EQ(::pipe(fds), 0);
        }
        int outs[2] = {-1, -1};
        ASSERT_EQ(::pipe(outs), 0);
        const std::string exe = std::string(VK_BINARY_DIR) + "/velkorandi";
        pid_ = ::fork();
        ASSERT_GE(pid_, 0);
        if (pid_ == 0) {
            const int in = answers.empty() ? fds[0] : ::open(answers.c_str(), O_RDONLY);
            if (in < 0 || ::dup2(in, 0) < 0 || ::dup2(outs[1], 1) < 0 || ::dup2(outs[1], 2) < 0) {
                ::_exit(120);
            }
            ::close(outs[0]);
            if (fds[1] >= 0) {
                ::close(fds[1]);
            }
            const struct rlimit as {limits.address_space, limits.address_space};
            const struct rlimit fsize {limits.file_size, limits.file_size};
            if (::setrlimit(RLIMIT_AS, &as) != 0 || ::setrlimit(RLIMIT_FSIZE, &fsize) != 0) {
                ::_exit(121);
            }
            ::execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
            ::_exit(122);
        }
        if (fds[0] >= 0) {
            ::close(fds[0]);
            pipe_write_ = fds[1];
        }
        ::close(outs[1]);
        out_ = outs[0];
        ::fcntl(out_, F_SETFL, ::fcntl(out_, F_GETFL) | O_NONBLOCK);
    }

    void send(int sig) const { ::kill(pid_, sig); }

    // Waits until `ready` holds (polled), at most `seconds`; false on time-out
    // or when the program ended first.
    bool wait_until(const std::function<bool()>& ready, double seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            drain();
            if (ready()) {
                return true;
            }
            siginfo_t info {};
            if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                info.si_pid == pid_) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // Waits for the end, at most `seconds` (then kills it); true when the
    // program ended by itself.
    bool wait(double seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        struct rusage ru {};
        for (;;) {
            drain();
            const pid_t r = ::wait4(pid_, &status, WNOHANG, &ru);
            if (r == pid_) {
                break;
            }
            if (std::chrono::steady_clock::now() >= end) {
                ::kill(pid_, SIGKILL);
                ::wait4(pid_, &status, 0, &ru);
                ended_ = true;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ended_ = true;
        drain();
        exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        term_signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        peak_kb_ = ru.ru_maxrss;
        return true;
    }

    int exit_code() const { return exit_code_; }    // -1 when ended by a signal
    int term_signal() const { return term_signal_; }  // the signal that ended it, else 0
    long peak_kb() const { return peak_kb_; }       // peak resident memory
    // What the program wrote to its terminal so far.
    const std::string& screen()
    {
        drain();
        return screen_;
    }

private:
    void drain()
    {
        char buf[65536];
        for (;;) {
            const ssize_t n = out_ >= 0 ? ::read(out_, buf, sizeof buf) : -1;
            if (n <= 0) {
                return;
            }
            screen_.append(buf, static_cast<std::size_t>(n));
        }
    }

    pid_t pid_ = -1;
    int out_ = -1;
    std::string screen_;
    int pipe_write_ = -1;
    bool ended_ = false;
    int exit_code_ = -1;
    int term_signal_ = 0;
    long peak_kb_ = 0;
};

}  // namespace vk::test
