// Runs the built program in the working directory with the given answers on
// its standard input, as a user piping the two answers would.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/input/definition/definition_fixture.h"

namespace vk::test {

struct ProgramRun {
    int exit_code = -1;
    std::vector<std::string> screen;  // standard output and standard error
};

inline ProgramRun run_program(const std::vector<std::string>& answers)
{
    write_file("answers.txt", answers);
    const std::string exe = std::string(VK_BINARY_DIR) + "/velkorandi";
    const std::string cmd = "\"" + exe + "\" < answers.txt > screen.txt 2>&1";
    ProgramRun r;
    const int st = std::system(cmd.c_str());
    r.exit_code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.screen = read_file("screen.txt");
    return r;
}

// Names of the files in the working directory that begin with `prefix`.
inline std::vector<std::string> files_starting_with(const std::string& prefix)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(".")) {
        const std::string n = e.path().filename().string();
        if (n.rfind(prefix, 0) == 0) {
            names.push_back(n);
        }
    }
    return names;
}

}  // namespace vk::test
