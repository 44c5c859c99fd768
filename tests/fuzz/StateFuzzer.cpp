// Arbitrary bytes as host state: setStateInformation must never crash, and the processor must stay
// usable afterwards.
#include "ProcessorHarness.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static ov::fuzz::ProcessorHarness harness;

    harness.processor().setStateInformation (data, (int) size);
    harness.playBlocks();

    if (! harness.referenceRestores())
        std::abort();

    return 0;
}
