/*
 * Places blocks on a quarter-note timeline, either from a sample position alone or by carrying the
 * last report forward.
 */
#include "Lv2Transport.h"

namespace ov
{

double ppqAtSample (int64_t samples, double sampleRate, double bpm) noexcept
{
    return sampleRate > 0.0 ? (double) samples / sampleRate * bpm / 60.0 : 0.0;
}

void PositionBetweenReports::prepare (double newSampleRate) noexcept
{
    if (newSampleRate > 0.0)
        sampleRate = newSampleRate;
    current.reset();
    samplesOfLastBlock = 0;
}

HostPosition PositionBetweenReports::next (const std::optional<HostPosition>& reported, int numSamples) noexcept
{
    if (reported.has_value())
    {
        current = reported;
    }
    else if (current.has_value() && current->isPlaying)
    {
        // The position held is the start of the previous block, so that block's length is added:
        // 512 samples at 48000 Hz and 120 bpm give about 0.0213 quarters.
        current->ppqPosition += samplesOfLastBlock / sampleRate * current->bpm / 60.0;
        if (current->timeInSamples.has_value())
            *current->timeInSamples += samplesOfLastBlock;
    }

    samplesOfLastBlock = numSamples;
    return current.value_or (HostPosition {});
}

} // namespace ov
