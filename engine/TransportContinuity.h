#pragma once

#include "EngineTypes.h"

#include <cstdint>
#include <optional>

namespace ov
{

// Decides whether a playing block carries on from the previous one or the host started, looped or
// located. Hosts report their musical position rounded to their own tick (1/1920 of a quarter note is
// common, 1/960 and 1/480 occur) and compute it apart from the sample position, so from one block to the
// next it wanders around the prediction by up to a tick, backwards as well as forwards. A block within
// that rounding of the prediction continues the run; anything further away is a jump.
//
// Where the host also reports a sample position, a block whose sample position did not advance by exactly
// the previous block's length was relocated by the host, and a musical position that moved by more than
// floating-point noise confirms it: such a block is a jump even when it lies within the rounding. A sample
// position of zero carries no evidence, because plug-in wrappers clamp the negative positions of a
// host's latency pre-roll to zero.
class TransportContinuity
{
public:
    // How far before the prediction a block may start and still continue the run: more than one tick of
    // the coarsest host resolution (1/480 quarter), about five ticks of the common 1/1920.
    static constexpr double roundingTolerance = 0.0025;

    // How far after the prediction a block may start and still continue the run.
    static constexpr double aheadTolerance = 0.02;

    // A sample-relocated block whose musical position lies closer than this to the prediction is taken
    // to be the host's own imprecision rather than a locate.
    static constexpr double exactTolerance = 0.0001;

    struct Verdict
    {
        bool continuous = false;

        // How much later than predicted a continuous block starts, up to the rounding tolerance: grid
        // points in that gap belong to this block (at its first sample), not to no block at all.
        double lateBy = 0.0;
    };

    // Judges a playing block that starts at `blockStartPpq` and then predicts the next one. `wasPlaying`
    // false means the run starts here.
    Verdict next (bool wasPlaying, double blockStartPpq, std::optional<int64_t> timeInSamples, int numSamples,
                  double samplesPerBeat) noexcept;

private:
    bool relocatedInSamples (std::optional<int64_t> timeInSamples) const noexcept;

    double expectedNextPpq = 0.0;
    std::optional<int64_t> expectedNextSample;
};

} // namespace ov
