#include "ProcessorHarness.h"
#include "TemporaryHome.h"

#include <gtest/gtest.h>

namespace ov
{
namespace
{
juce::Array<juce::File> seedsOf (const char* target)
{
    auto seeds = juce::File (ORVIK_FUZZ_CORPUS_DIR).getChildFile (target).findChildFiles (juce::File::findFiles, false, "*");
    seeds.sort();
    return seeds;
}

// The inputs the fuzzers start from (real states and presets, cut and damaged ones) replayed in the
// ordinary build: none may crash, and the processor must restore a good state exactly afterwards.
TEST (HostileInput, EveryStateSeedLeavesTheProcessorWhole)
{
    fuzz::ProcessorHarness harness;
    ASSERT_FALSE (seedsOf ("state").isEmpty());

    for (const auto& seed : seedsOf ("state"))
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (seed.loadFileAsData (bytes));
        harness.processor().setStateInformation (bytes.getData(), (int) bytes.getSize());
        harness.playBlocks();
        EXPECT_TRUE (harness.referenceRestores()) << seed.getFileName();
    }
}

TEST (HostileInput, EveryPresetSeedLeavesTheProcessorWhole)
{
    fuzz::ProcessorHarness harness;
    ASSERT_FALSE (seedsOf ("preset").isEmpty());

    for (const auto& seed : seedsOf ("preset"))
    {
        harness.processor().loadUserPreset (seed);
        harness.playBlocks();
        EXPECT_TRUE (harness.referenceRestores()) << seed.getFileName();
    }
}

TEST (HostileInput, DamagedPresetSeedsAreRefused)
{
    fuzz::ProcessorHarness harness;

    for (const auto* name : { "cut-half.orvik", "cut-in-root-tag.orvik", "params-root.orvik" })
        EXPECT_FALSE (harness.processor().loadUserPreset (juce::File (ORVIK_FUZZ_CORPUS_DIR).getChildFile ("preset").getChildFile (name))) << name;
}

} // namespace
} // namespace ov
