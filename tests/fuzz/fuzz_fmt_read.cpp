// The formatted reader: the first line of the input is the format, as an
// array record's format line, the rest the records read under it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::size_t e = all.find('\n');
    const std::string_view fmt = all.substr(0, e);
    const std::string_view text = e == std::string_view::npos ? std::string_view{} : all.substr(e + 1);
    std::vector<double> v(40);
    std::vector<int> n(4);
    std::string s;
    bool l = false;
    vk::fio::read_fmt_text(text, fmt, {v});
    vk::fio::read_fmt_text(text, fmt, {n, s, l, v});
    (void)vk::fio::check_format(fmt);
    return 0;
}
