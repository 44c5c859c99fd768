#pragma once

#include "render/TransportPlayHead.h"
#include "plugin/OrvikProcessor.h"

#include <cstddef>
#include <cstdint>

namespace ov::fuzz
{

// One processor that lives for a whole fuzzing run. After every input the harness plays a few blocks
// (so the engine meets whatever the input left behind) and then proves the processor is still whole:
// a known good state applied afterwards must come back byte for byte.
class ProcessorHarness
{
public:
    ProcessorHarness();
    ~ProcessorHarness();

    OrvikProcessor& processor() noexcept { return *orvik; }

    void playBlocks();

    // Applies the reference state and tells whether the processor gives it back byte for byte
    // (printing what it gave instead when it does not).
    bool referenceRestores();

    const juce::MemoryBlock& referenceState() const noexcept { return reference; }

private:
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    // A host transport that is always playing at 120 bpm in 4/4 and moves on with every block.
    render::TransportPlayHead playHead;
    double ppq = 0.0;
    std::unique_ptr<OrvikProcessor> orvik;
    juce::MemoryBlock reference;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer midi;
};

} // namespace ov::fuzz
