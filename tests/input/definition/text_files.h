// Searching the lines a run wrote (read back with tests/support/text_lines.h,
// included here).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/text_lines.h"

namespace vk::test {

inline bool has_line(const std::vector<std::string>& lines, std::string_view text)
{
    for (const std::string& l : lines) {
        if (l == text) {
            return true;
        }
    }
    return false;
}

inline bool has_text(const std::vector<std::string>& lines, std::string_view text)
{
    for (const std::string& l : lines) {
        if (l.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace vk::test
