// When a playing block carries on from the previous one: within a host's rounding of the prediction, or
// a jump. The engine's side of it (notes kept or flushed) is pinned by the transport tests.
#include "EngineHarness.h"
#include "TestSetups.h"

#include "engine/TransportContinuity.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
using namespace ov::test;

constexpr double samplesPerBeat = 24000.0; // 120 bpm at 48 kHz
constexpr double tick = 1.0 / 1920.0;      // 12.5 samples here
constexpr int blockLength = 512;
constexpr double firstStart = 10.0;
constexpr int64_t firstSample = 240000;
constexpr double predicted = firstStart + blockLength / samplesPerBeat;

TEST (TransportContinuity, RoundingIsToleratedAndJumpsAreNot)
{
    const std::optional<int64_t> contiguous = firstSample + blockLength;
    const std::optional<int64_t> none;

    const struct
    {
        const char* what;
        double deviation;
        std::optional<int64_t> timeInSamples;
        bool continuous;
        double lateBy;
    } cases[] = {
        { "exactly as predicted", 0.0, contiguous, true, 0.0 },
        { "a 1/1920 tick back", -tick, contiguous, true, 0.0 },
        { "a 1/480 tick back", -4 * tick, contiguous, true, 0.0 },
        { "a 1/1920 tick ahead", tick, contiguous, true, tick },
        { "ahead, the gap capped at the rounding", 0.019, contiguous, true, ov::TransportContinuity::roundingTolerance },
        { "back beyond the rounding", -0.0026, contiguous, false, 0.0 },
        { "ahead beyond 0.02", 0.021, contiguous, false, 0.0 },
        { "back beyond the rounding, no sample position", -0.0026, none, false, 0.0 },
        { "a tick back, no sample position", -tick, none, true, 0.0 },
        { "located one tick back in samples", -tick, firstSample + blockLength - 12, false, 0.0 },
        { "located one tick ahead in samples", tick, firstSample + blockLength + 13, false, 0.0 },
        { "a sample off, position as predicted", 0.00001, firstSample + blockLength + 1, true, 0.00001 },
        { "sample position clamped to zero", -tick, int64_t { 0 }, true, 0.0 },
    };

    for (const auto& c : cases)
    {
        ov::TransportContinuity continuity;
        EXPECT_FALSE (continuity.next (false, firstStart, firstSample, blockLength, samplesPerBeat).continuous)
            << "a start is never continuous";

        const auto verdict = continuity.next (true, predicted + c.deviation, c.timeInSamples, blockLength, samplesPerBeat);
        EXPECT_EQ (verdict.continuous, c.continuous) << c.what;
        EXPECT_NEAR (verdict.lateBy, c.lateBy, 1e-12) << c.what;
    }
}

TEST (TransportContinuity, SamplePositionsOfAPrerollSayNothing)
{
    // A wrapper clamps the negative sample positions of a pre-roll to zero: 0 and then 0 again, while
    // the musical position runs on from -752 samples to 0 (rounded to the host's tick).
    ov::TransportContinuity continuity;
    continuity.next (false, -60 * tick, int64_t { 0 }, 752, samplesPerBeat);
    EXPECT_TRUE (continuity.next (true, 0.0, int64_t { 0 }, 272, samplesPerBeat).continuous);
    EXPECT_TRUE (continuity.next (true, 272 / samplesPerBeat - tick / 2, int64_t { 272 }, 1024, samplesPerBeat).continuous);
}

// An engine fed blocks as a rounding host reports them: positions rounded to 1/1920 quarter and
// contiguous sample positions.
struct RoundingHost : EngineHarness
{
    RoundingHost()
    {
        useLadderScore (score, params);
        soloHead (params, 0);
        params.glide = 0.5f;
        useOneDegree (score, 0); // one long gliding note that never ends by itself
    }

    void playBlock (int64_t hostSample)
    {
        ov::HostPosition host;
        host.isPlaying = true;
        host.ppqPosition = std::round ((double) hostSample / samplesPerBeat / tick) * tick;
        host.timeInSamples = hostSample;
        runBlock (blockLength, host);
    }
};

TEST (TransportContinuity, ALocateOfOneTickStillFlushesTheNotes)
{
    for (const int64_t locate : { 0, -12, 13, -blockLength, 6000 })
    {
        RoundingHost h;
        int64_t hostSample = 0; // step 0 starts the long note
        for (int block = 0; block < 8; ++block, hostSample += blockLength)
            h.playBlock (hostSample);

        const int64_t at = h.samplesRendered;
        h.playBlock (hostSample + locate);

        const auto flushed = eventsInRange (h.events, at, at + 1);
        EXPECT_EQ (flushed, locate == 0 ? MidiEvents {} : MidiEvents { noteOff (at, 48) }) << "locate by " << locate;
    }
}

} // namespace
