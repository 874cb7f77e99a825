// Reading back what a test wrote: a whole file, and what a block of code
// wrote on the terminal.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/fio.h"

namespace vk::test {

inline std::string slurp(const std::string& name)
{
    std::ifstream f(name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs `body` and returns what it wrote on the terminal (unit 6).
template <class F>
std::string terminal_output(F&& body)
{
    fio::flush();
    ::testing::internal::CaptureStdout();
    body();
    fio::flush();
    return ::testing::internal::GetCapturedStdout();
}

}  // namespace vk::test
