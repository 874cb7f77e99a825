// A fixture that runs each test in a fresh, empty working directory, so that
// tests writing the files of a run can run in parallel.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/fio.h"

namespace vk::test {

class TmpDirTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        old_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() / ("vk_test_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    void TearDown() override
    {
        fio::close_all();
        std::filesystem::current_path(old_);
        if (!HasFailure()) {
            std::filesystem::remove_all(dir_);
        }
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path old_, dir_;
};

}  // namespace vk::test
