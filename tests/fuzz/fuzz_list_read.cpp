// The list-directed reader on any text, into items of every kind: integers,
// reals, a logical, a text and arrays, as the input records ask for them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int i = 0, j = 0;
    double x = 0.0, y = 0.0;
    bool l = false;
    std::string s;
    std::vector<double> a(7);
    std::vector<int> b(3);
    vk::fio::read_list_text(text, {i, x, l, s, a, j, b, y});
    (void)vk::fio::read_error_text();
    return 0;
}
