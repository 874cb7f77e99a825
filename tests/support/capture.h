// What a block of code wrote on the terminal. (A whole file written is read
// back with tests/support/text_lines.h, included here.)
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/fio.h"
#include "tests/support/text_lines.h"

namespace vk::test {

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
