#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <vector>

namespace ov::bench
{

// One processor set-up the benchmark measures.
struct BenchCase
{
    const char* name;
    bool isBaseline; // the empty processor that Orvik's figures are divided by
    std::function<std::unique_ptr<juce::AudioProcessor>()> create;
};

// The empty processor first (its figures must exist before the ratios), then Orvik at its heaviest
// settings and Orvik as a fresh instance loads it (factory program 0).
const std::vector<BenchCase>& benchCases();

const BenchCase* findBenchCase (const std::string& name);

} // namespace ov::bench
