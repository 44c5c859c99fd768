#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace ov::render
{

// The play head of a simulated host, for the render tool and the tests: it reports exactly the position
// it was last given, field by field (a field never given is not reported), or no position at all.
// Header-only, so that a program with a JUCE copy of its own (the hosting tests) can use it too.
class TransportPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override { return reported; }

    // A host's usual report: transport state, tempo, time signature and musical position, and a sample
    // position only when one is given.
    void set (bool playing, double bpm, int numerator, int denominator, double ppq,
              std::optional<juce::int64> timeInSamples = std::nullopt)
    {
        PositionInfo info;
        info.setIsPlaying (playing);
        info.setBpm (bpm);
        info.setTimeSignature (TimeSignature { numerator, denominator });
        info.setPpqPosition (ppq);
        if (timeInSamples)
            info.setTimeInSamples (*timeInSamples);
        reported = info;
    }

    // Exactly this report, for hosts that leave fields out (a tempo without a musical position, ...).
    void report (const PositionInfo& info) { reported = info; }

    // No position at all, as from a host that has none to give.
    void reportNothing() { reported = juce::nullopt; }

    // The report to change field by field; starts an empty one after reportNothing().
    PositionInfo& position()
    {
        if (! reported.hasValue())
            reported = PositionInfo {};
        return *reported;
    }

private:
    juce::Optional<PositionInfo> reported = PositionInfo {};
};

} // namespace ov::render
