/*
 * Judges whether a block carries on from the previous one by comparing its position with a
 * prediction, then predicts the next. Calls must follow block order, since each one replaces the
 * prediction.
 */
#include "TransportContinuity.h"

#include "HotPath.h"

#include <algorithm>
#include <cmath>

namespace ov
{

namespace
{
// Wrappers clamp negative sample positions to zero, so a zero may stand for any pre-roll position.
OV_HOT_PATH bool saysSomething (std::optional<int64_t> timeInSamples) noexcept
{
    return timeInSamples && *timeInSamples > 0;
}
} // namespace

OV_HOT_PATH TransportContinuity::Verdict TransportContinuity::next (bool wasPlaying, double blockStartPpq,
                                                        std::optional<int64_t> timeInSamples, int numSamples,
                                                        double samplesPerBeat) noexcept
{
    const double deviation = blockStartPpq - expectedNextPpq;

    // A sample position that jumped breaks continuity only if the beat position is also off by
    // more than exactTolerance.
    Verdict verdict;
    verdict.continuous = wasPlaying && deviation >= -roundingTolerance && deviation <= aheadTolerance
                         && ! (relocatedInSamples (timeInSamples) && std::abs (deviation) > exactTolerance);

    if (verdict.continuous)
        verdict.lateBy = std::clamp (deviation, 0.0, roundingTolerance);

    // Updated after a jump too, so the next block is measured from the new place: 480 samples at
    // 24000 per beat add 0.02.
    expectedNextPpq = blockStartPpq + numSamples / samplesPerBeat;

    if (saysSomething (timeInSamples))
        expectedNextSample = *timeInSamples + numSamples;
    else
        expectedNextSample.reset();

    return verdict;
}

OV_HOT_PATH bool TransportContinuity::relocatedInSamples (std::optional<int64_t> timeInSamples) const noexcept
{
    // A missing or zero sample position on either side is no evidence of a jump.
    return expectedNextSample && saysSomething (timeInSamples) && *timeInSamples != *expectedNextSample;
}

} // namespace ov
