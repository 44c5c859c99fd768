// Arbitrary text as a user preset file: loadUserPreset must never crash, and the processor must stay
// usable afterwards.
#include "ProcessorHarness.h"

#include <cstdlib>

namespace
{
const juce::File& presetFile()
{
    static const auto folder = juce::File::createTempFile ("orvik-fuzz");
    static const auto file = [] {
        folder.createDirectory();
        return folder.getChildFile ("fuzzed.orvik");
    }();
    return file;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static ov::fuzz::ProcessorHarness harness;

    if (! presetFile().replaceWithData (data, size))
        std::abort();

    harness.processor().loadUserPreset (presetFile());
    harness.playBlocks();

    if (! harness.referenceRestores())
        std::abort();

    return 0;
}
