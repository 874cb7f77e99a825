// Readers that are not this program, run as separate processes by the tests
// that check files against them: whether one is installed, and its output.
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vk::test {

// True when the shell command succeeds (its output discarded).
inline bool command_works(const std::string& cmd)
{
    return std::system((cmd + " >/dev/null 2>&1").c_str()) == 0;
}

inline bool have_gnuplot() { return command_works("gnuplot --version"); }

// A Python interpreter that has SciPy: the one on the path, else the
// system's own (the Debian package installs for that one); empty when none.
inline std::string scipy_python()
{
    for (const char* py : {"python3", "/usr/bin/python3"}) {
        if (command_works(std::string(py) + " -c 'import scipy.io'")) {
            return py;
        }
    }
    return {};
}

// The standard output of a shell command; `status` receives its exit status.
inline std::string command_output(const std::string& cmd, int& status)
{
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (p == nullptr) {
        status = -1;
        return out;
    }
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) {
        out.append(buf.data(), n);
    }
    status = ::pclose(p);
    return out;
}

}  // namespace vk::test
