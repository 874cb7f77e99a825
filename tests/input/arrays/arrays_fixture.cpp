/*
 * Both helpers close unit_strip, supply the records and run readarry; when it must exit, it runs
 * in a child process whose terminal text returns through "msg".
 */
#include "tests/input/arrays/arrays_fixture.h"

#include <cstdio>

#include "input/arrays/readarry.h"

namespace vk::test {

std::string ArraysTest::read(int count, const std::vector<std::string>& lines)
{
    fio::close(unit_strip);
    input(lines);
    return terminal_output([&] { readarry(count); });
}

std::string ArraysTest::read_until_stop(int count, const std::vector<std::string>& lines, int code)
{
    fio::close(unit_strip);
    input(lines);
    // Output still buffered here could be inherited by the child and written twice.
    fio::flush();
    EXPECT_EXIT(
        {
            std::FILE* out = std::freopen("msg", "w", stdout);
            (void)out;
            readarry(count);
        },
        ::testing::ExitedWithCode(code), "");
    return file_text("msg");
}

}  // namespace vk::test
