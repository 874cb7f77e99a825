// The period reader after a problem definition that reads without errors.
#include "tests/fuzz/deck_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vk::fuzz::run_deck(data, size, 8);
    return 0;
}
