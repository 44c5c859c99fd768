#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace ov::render
{

// A play head whose position the simulated host sets before each block.
class TransportPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override { return info; }

    // A sample position is reported only when one is given.
    void set (bool playing, double bpm, int numerator, int denominator, double ppq,
              std::optional<juce::int64> timeInSamples = std::nullopt)
    {
        info.setTimeInSamples (timeInSamples ? juce::Optional<juce::int64> (*timeInSamples) : juce::nullopt);
        info.setIsPlaying (playing);
        info.setBpm (bpm);
        info.setTimeSignature (TimeSignature { numerator, denominator });
        info.setPpqPosition (ppq);
    }

private:
    PositionInfo info;
};

} // namespace ov::render
