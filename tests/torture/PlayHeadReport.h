#pragma once

#include "render/TransportPlayHead.h"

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

// Gives the play head this block's report.
inline void report (render::TransportPlayHead& playHead, PlayHeadReport kind, bool playing, double bpm, int numerator,
                    int denominator, double ppq, std::optional<juce::int64> timeInSamples)
{
    if (kind == PlayHeadReport::nothing)
    {
        playHead.reportNothing();
        return;
    }

    playHead.set (playing, bpm, numerator, denominator, ppq, timeInSamples);
    if (kind == PlayHeadReport::noMusicalPosition)
        playHead.position().setPpqPosition (juce::nullopt);
}

} // namespace ov::torture
