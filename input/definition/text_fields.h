// Fixed-width text fields as the input records use them: a line taken as its
// first n characters, blank-padded; leading blanks removed; trailing blanks
// removed.
#pragma once

#include <string>
#include <string_view>

namespace vk {

// The first n characters of s, padded with blanks to exactly n.
inline std::string field(std::string_view s, std::size_t n)
{
    std::string r(s.substr(0, n));
    r.resize(n, ' ');
    return r;
}

// s without its trailing blanks.
inline std::string trim_right(std::string_view s)
{
    const auto e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

// s with its leading blanks moved to the end (the length is kept).
inline std::string adjustl(std::string_view s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) {
        return std::string(s);
    }
    std::string r(s.substr(b));
    r.resize(s.size(), ' ');
    return r;
}

}  // namespace vk
