#include "EngineHarness.h"
#include "TestSetups.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using namespace ov::test;

void expectStoppedStatus (const EngineHarness& h)
{
    const auto& status = h.engine.getStatus();
    EXPECT_FALSE (status.running.load());
    EXPECT_EQ (status.songSlot.load(), -1);
    for (int head = 0; head < ov::numHeads; ++head)
    {
        EXPECT_EQ (status.headStep[(size_t) head].load(), -1) << "head " << head;
        EXPECT_EQ (h.engine.getHead (head).step, -1) << "head " << head;
    }
}

TEST (Transport, StoppedEngineWritesNothing)
{
    LadderHarness h;
    h.idle (48000);
    EXPECT_TRUE (h.events.empty());
    expectStoppedStatus (h);
}

TEST (Transport, StopReleasesEverySoundingNoteAtOffsetZero)
{
    // Four heads with glide keep notes open; heads A and B share a pitch.
    EngineHarness h;
    useLadderScore (h.score, h.params);
    h.params.glide = 0.5f;
    for (int head = 0; head < ov::numHeads; ++head)
        h.params.heads[(size_t) head] = ov::HeadParams { true, speed::oneX, ov::dirForward, head < 2 ? 0 : head - 1, 1.0f, 100 };
    h.play (1000);

    h.stop();
    const auto atStop = h.eventsSince (1000);
    EXPECT_EQ (notesOf (atStop), (std::vector<int> { 48, 60, 72 }));
    EXPECT_EQ (samplesOf (atStop), (std::vector<int64_t> (3, 1000)));
    EXPECT_EQ (noteOffs (atStop).size(), 3u);
    EXPECT_EQ (notesLeftSounding (h.events), 0);
    for (int n = 0; n < 128; ++n)
        EXPECT_EQ (h.engine.getNoteCount (0, n), 0) << "note " << n;
    expectStoppedStatus (h);

    h.idle (2048);
    EXPECT_EQ (h.eventsSince (1000).size(), 3u) << "later stopped blocks write nothing";
}

TEST (Transport, RestartingAtZeroPlaysFromStepZeroAgain)
{
    LadderHarness h;
    h.playQuarters (1.1);
    h.stop();
    h.jumpTo (0.0);
    const int64_t restart = h.samplesRendered;
    h.playQuarters (0.5);

    EXPECT_EQ (noteOns (h.eventsSince (restart)), (MidiEvents { noteOn (restart, 48, 100), noteOn (restart + 6000, 50, 100) }));
}

TEST (Transport, StopCancelsRatchetHitsStillToCome)
{
    LadderHarness h;
    setLayer (h.score, ov::layerRatchet, 1.0f);
    h.play (1000); // the first of four hits; the next one is due at 1500
    h.stop();
    h.jumpTo (10.1);
    const int64_t restart = h.samplesRendered;
    h.playQuarters (0.25);

    const auto ons = noteOns (h.eventsSince (restart));
    ASSERT_FALSE (ons.empty());
    EXPECT_EQ (ons.front(), noteOn (restart + 3600, ladderNotes[41 % 16], 100)) << "the first note is the step at 10.25";
}

TEST (Transport, LoopEndsNotesAtTheWrapAndReplaysTheFirstPass)
{
    // A loop 0..8 at 512-sample blocks wraps exactly at a block start (8 quarters = 192000 samples).
    Transport t;
    t.loopStart = 0.0;
    t.loopEnd = 8.0;
    LadderHarness h (t);
    h.params.glide = 0.5f; // the last note is still sounding when the loop wraps
    h.playQuarters (8.0);
    const auto firstPass = h.events;

    h.playQuarters (8.0);
    const int64_t wrap = 192000;
    const auto secondPass = h.eventsSince (wrap);
    ASSERT_GE (secondPass.size(), 2u);
    EXPECT_EQ (secondPass.front(), noteOff (wrap, ladderNotes[15]));

    MidiEvents replay;
    for (auto e : MidiEvents (secondPass.begin() + 1, secondPass.end()))
    {
        e.sample -= wrap;
        replay.push_back (e);
    }
    EXPECT_EQ (replay, firstPass);
}

TEST (Transport, PositionJumpsFlushNotesAndOnlyDriftWithinToleranceDoesNot)
{
    const struct
    {
        double delta;
        bool flushes;
    } cases[] = { { 0.0, false },      { 0.019, false },     { 0.021, true },   { -0.00005, false },
                  { -1.0 / 1920, false }, { -1.0 / 480, false }, { -0.0024, false }, { -0.0026, true },
                  { -8.0, true },     { 100.0, true } };

    for (const auto& c : cases)
    {
        LadderHarness h;
        h.params.glide = 0.5f;
        useOneDegree (h.score, 0); // one long gliding note that never ends by itself
        h.play (2048);
        h.jumpTo (h.position() + c.delta);
        h.play (512);

        const auto flush = eventsInRange (h.events, 2048, 2049);
        EXPECT_EQ (flush, c.flushes ? MidiEvents { noteOff (2048, 48) } : MidiEvents {}) << "delta " << c.delta;
    }
}

TEST (Transport, JumpReanchorsHeadsAtTheNewPosition)
{
    LadderHarness h;
    h.playQuarters (1.0);
    const int64_t jump = h.samplesRendered;
    h.jumpTo (21.3); // next grid point 21.5 is grid index 86, step 6
    h.playQuarters (0.5);

    EXPECT_EQ (noteOns (h.eventsSince (jump)), (MidiEvents { noteOn (jump + 4800, ladderNotes[6], 100),
                                                             noteOn (jump + 10800, ladderNotes[7], 100) }));
}

TEST (Transport, HostValuesThatMakeNoSenseFallBackToDefaults)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        const char* what;
        ov::HostPosition position;
    } cases[] = {
        { "tempo not a number", { nan, 0.0, 4.0, true } },
        { "tempo infinite", { inf, 0.0, 4.0, true } },
        { "tempo 1", { 1.0, 0.0, 4.0, true } },
        { "tempo negative", { -60.0, 0.0, 4.0, true } },
        { "position not a number", { 120.0, nan, 4.0, true } },
        { "bar length zero", { 120.0, 0.0, 0.0, true } },
        { "bar length not a number", { 120.0, 0.0, nan, true } },
    };

    for (const auto& c : cases)
    {
        LadderHarness h;
        h.runBlock (12000, c.position);
        EXPECT_EQ (noteOns (h.events), (MidiEvents { noteOn (0, 48, 100), noteOn (6000, 50, 100) })) << c.what;
        EXPECT_TRUE (h.engine.getStatus().running.load()) << c.what;
    }
}

// Far from zero, lastStepTime + 1e-7 rounds back to lastStepTime, so the same grid point is found again
// and again: every block played one step 4096 times (note-on and note-off at one offset) until the
// event cap stopped it. Whatever such a host position leads to, it must not be more notes than the grid has.
TEST (Transport, HugeHostPositionDoesNotReplayOneStepThousandsOfTimes)
{
    for (double start : { 1.0e8, 1.0e10, 1.0e12, 1.0e15, 1.0e18, 1.0e300 })
    {
        Transport t;
        t.startPpq = start;
        LadderHarness h (t);
        h.play (12000); // two sixteenths at 120 bpm
        EXPECT_LE (noteOns (h.events).size(), 2u) << "start " << start;
        h.stop();
        EXPECT_EQ (notesLeftSounding (h.events), 0) << "start " << start;
    }
}

TEST (Transport, PrepareResetsWithoutWritingNoteOffs)
{
    LadderHarness h;
    h.params.glide = 0.5f;
    h.play (1000);
    ASSERT_EQ (h.engine.getNoteCount (0, 48), 1);

    h.engine.prepare (44100.0);
    EXPECT_EQ (h.events.size(), 1u);
    EXPECT_EQ (h.engine.getNoteCount (0, 48), 0);
    EXPECT_EQ (h.engine.getHead (0).note, -1);
    EXPECT_EQ (h.engine.getSampleRate(), 44100.0);
    expectStoppedStatus (h);

    h.engine.prepare (-5.0);
    EXPECT_EQ (h.engine.getSampleRate(), 44100.0) << "a rate that is not positive means 44100";
}

} // namespace

namespace
{
// A step that falls after the last sample of a block, within its final fraction of a sample, belongs
// to the next block. When the host slows down between the two, that fraction of an old sample can be
// more than one new sample: the step must still play, at the next block's first sample.
TEST (Transport, ATempoChangeBetweenBlocksSkipsNoStep)
{
    const struct
    {
        double fromBpm, toBpm;
    } changes[] = { { 233.0, 100.0 }, { 151.0, 60.0 }, { 101.0, 233.0 } };

    for (const auto& c : changes)
    {
        LadderHarness h;
        const double samplesPerQuarter = 48000.0 * 60.0 / c.fromBpm;
        const double secondStep = 0.25 * samplesPerQuarter; // sample of the grid point at 0.25, between two samples
        const int firstBlock = (int) std::floor (secondStep) + 1;
        ASSERT_GT (secondStep - std::floor (secondStep), 0.01) << c.fromBpm;

        h.runBlock (firstBlock, { c.fromBpm, 0.0, 4.0, true });
        h.runBlock (512, { c.toBpm, firstBlock / samplesPerQuarter, 4.0, true });

        const auto ons = noteOns (h.events);
        ASSERT_EQ (ons.size(), 2u) << c.fromBpm << " to " << c.toBpm << " bpm";
        EXPECT_EQ (ons[0], noteOn (0, ladderNotes[0], 100));
        EXPECT_EQ (ons[1], noteOn (firstBlock, ladderNotes[1], 100)) << c.fromBpm << " to " << c.toBpm << " bpm";
    }
}

// With full swing and two ratchet hits, the second hit of a swung step lands exactly on the next step,
// which then cancels the hits still to come. Whether that moment falls inside a block or in the last
// fraction of a sample before a block boundary must not change what plays.
TEST (Transport, ABlockBoundaryDoesNotReorderEventsAtTheSameTime)
{
    auto setUp = [] (LadderHarness& h)
    {
        h.params.rate = 3;   // "1/16" at "4x": a step every 1/16 quarter note
        h.params.swing = 1.0f;
        setLayer (h.score, ov::layerRatchet, 1.0f / 3.0f); // two hits per step
        h.transport.bpm = 295.0;
    };

    LadderHarness whole ({}, speed::fourX);
    setUp (whole);
    whole.runBlock (4096, { 295.0, 0.0, 4.0, true });

    // The step at 0.125 quarter notes falls 0.34 of a sample after sample 1220.
    const double samplesPerQuarter = 48000.0 * 60.0 / 295.0;
    ASSERT_NEAR (0.125 * samplesPerQuarter, 1220.34, 0.01);
    LadderHarness split ({}, speed::fourX);
    setUp (split);
    split.runBlock (1221, { 295.0, 0.0, 4.0, true });
    split.runBlock (4096 - 1221, { 295.0, 1221 / samplesPerQuarter, 4.0, true });

    ASSERT_GT (noteOns (whole.events).size(), 4u);
    EXPECT_EQ (split.events, whole.events);
}

} // namespace
