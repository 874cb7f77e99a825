// The whole problem definition from a deck.
#include "tests/fuzz/deck_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vk::fuzz::run_deck(data, size, 0);
    return 0;
}
