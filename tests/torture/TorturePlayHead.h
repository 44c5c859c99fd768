#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace ov::torture
{

// What the play head reports: a normal position, a position without a musical position (tempo only),
// or no position at all. (A host without any play head sets none on the processor.)
enum class PlayHeadReport
{
    position,
    noMusicalPosition,
    nothing
};

// A play head the simulated host sets before each block.
class TorturePlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (report == PlayHeadReport::nothing)
            return {};
        return info;
    }

    void set (PlayHeadReport newReport, bool playing, double bpm, int numerator, int denominator, double ppq,
              std::optional<juce::int64> timeInSamples)
    {
        report = newReport;
        info = {};
        info.setIsPlaying (playing);
        info.setBpm (bpm);
        info.setTimeSignature (TimeSignature { numerator, denominator });
        if (report == PlayHeadReport::position)
            info.setPpqPosition (ppq);
        if (timeInSamples)
            info.setTimeInSamples (*timeInSamples);
    }

private:
    PlayHeadReport report = PlayHeadReport::position;
    PositionInfo info;
};

} // namespace ov::torture
