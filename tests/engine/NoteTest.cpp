/*
 * Checks how steps become MIDI events: note length, velocity, ratchet hits, glide, chance,
 * silence, a pitch shared by two heads and a head switched off. A test first sets score and
 * parameters, then renders samples through the harness, which collects the output with absolute
 * sample positions, and compares that with values worked out by hand. The lists are compared in
 * order, so events on one sample must also come in the right sequence. Status is read after
 * rendering and shows the latest state.
 */
#include "EngineHarness.h"
#include "ReferenceClock.h"
#include "TestSetups.h"

#include <gtest/gtest.h>

namespace
{

using namespace ov::test;

// 48 kHz at 120 bpm, rate "1/16", speed "1x": one step is 6000 samples.
constexpr int64_t step = 6000;

uint32_t triggersOf (const EngineHarness& h, int head)
{
    return h.engine.getStatus().headTriggers[(size_t) head].load();
}

TEST (Gate, NoteLengthIsGateKnobTimesTwiceTheLayerClamped)
{
    const struct
    {
        float knob;
        float layer;
        int64_t length;
    } cases[] = {
        { 0.85f, 0.5f, 5100 },  // 0.85 x 0.25 quarter
        { 0.5f, 0.25f, 1500 },  // 0.25 of the step
        { 0.85f, 0.0f, 180 },   // at least 0.03 of the step
        { 0.05f, 0.1f, 180 },
        { 0.85f, 1.0f, 6000 },  // 1.7 is clamped to the whole step
        { 1.0f, 0.75f, 6000 },
    };

    for (const auto& c : cases)
    {
        LadderHarness h;
        h.params.gate = c.knob;
        setLayer (h.score, ov::layerGate, c.layer);
        h.playQuarters (0.5);
        const auto first = eventsForNote (h.events, ladderNotes[0]);
        EXPECT_EQ (first, (MidiEvents { noteOn (0, 48, 100), noteOff (c.length, 48) })) << "knob " << c.knob << " layer " << c.layer;
    }
}

TEST (Gate, FullGateEndsTheNoteAtTheNextStepBeforeItStarts)
{
    for (bool samePitch : { false, true })
    {
        LadderHarness h;
        if (samePitch)
            useOneDegree (h.score, 0);
        setLayer (h.score, ov::layerGate, 1.0f);
        h.playQuarters (0.5);
        // Both events fall on sample 6000 and the note-off has to come first. With a repeated
        // pitch, the reverse order would silence the note that has just started.
        const int next = samePitch ? 48 : 50;
        EXPECT_EQ (eventsInRange (h.events, step, step + 1), (MidiEvents { noteOff (step, 48), noteOn (step, next, 100) }))
            << (samePitch ? "same pitch" : "new pitch");
    }
}

// Halves round up, as 75 x 0.5 = 37.5 gives 38, and the result stays within 1 to 127. The lower
// bound matters because MIDI reads a note-on with velocity 0 as a note-off.
TEST (Velocity, HeadVelocityTimesLayerRoundedAndNeverZero)
{
    const struct
    {
        int headVelocity;
        float layer;
        int velocity;
    } cases[] = { { 100, 1.0f, 100 }, { 100, 0.5f, 50 }, { 100, 0.0f, 1 }, { 75, 0.5f, 38 },
                  { 127, 1.0f, 127 }, { 127, 2.0f, 127 }, { 1, 0.2f, 1 } };

    for (const auto& c : cases)
    {
        LadderHarness h;
        h.params.heads[0].vel = c.headVelocity;
        setLayer (h.score, ov::layerVelocity, c.layer);
        h.playQuarters (0.25);
        EXPECT_EQ (noteOns (h.events), (MidiEvents { noteOn (0, 48, c.velocity) })) << "head " << c.headVelocity << " layer " << c.layer;
    }
}

// The cases fit 1 + round (3 x layer), limited to four: 0.16 gives 0.48 and one hit, 0.17 gives
// 0.51 and two.
TEST (Ratchet, LayerValueGivesOneToFourEvenlySpacedHits)
{
    const struct
    {
        float layer;
        int hits;
    } cases[] = { { 0.0f, 1 }, { 0.16f, 1 }, { 0.17f, 2 }, { 1.0f / 3.0f, 2 }, { 2.0f / 3.0f, 3 }, { 1.0f, 4 }, { 5.0f, 4 } };

    for (const auto& c : cases)
    {
        LadderHarness h;
        setLayer (h.score, ov::layerRatchet, c.layer);
        setLayer (h.score, ov::layerVelocity, 0.5f);
        h.play (step);

        // The gate applies to a hit's share of the step, not to the whole step. Three hits have
        // 2000 samples each, so they start at 0, 2000 and 4000 and end 1700 samples later.
        const double hitLength = (double) step / c.hits;
        MidiEvents expected;
        for (int k = 0; k < c.hits; ++k)
        {
            // An event lands on the first whole sample at or after its exact time. Taking off
            // 0.001 keeps a product that comes out a hair above a whole number from being pushed
            // to the next sample.
            expected.push_back (noteOn ((int64_t) std::ceil (k * hitLength - 0.001), 48, 50));
            expected.push_back (noteOff ((int64_t) std::ceil (k * hitLength + 0.85 * hitLength - 0.001), 48));
        }
        EXPECT_EQ (h.events, expected) << "ratchet layer " << c.layer;
        EXPECT_EQ (triggersOf (h, 0), (uint32_t) c.hits) << "ratchet layer " << c.layer;
    }
}

TEST (Ratchet, ANewStepCancelsTheHitsStillToCome)
{
    // Full swing delays step 1 to 0.375; its hits at 0.4375, 0.5 and 0.5625 collide with step 2 at 0.5.
    LadderHarness h;
    h.params.swing = 1.0f;
    setLayer (h.score, ov::layerRatchet, 1.0f);
    h.playQuarters (0.75);

    // The old step's third hit shares its sample with step 2 and still sounds before the new step
    // ends it, hence three events. The fourth hit, due at 13500, must be gone.
    EXPECT_EQ (eventsInRange (h.events, 12000, 12001), (MidiEvents { noteOn (12000, 50, 100), noteOff (12000, 50), noteOn (12000, 52, 100) }));
    EXPECT_TRUE (eventsInRange (eventsForNote (h.events, 50), 12001, h.samplesRendered).empty()) << "no hit of step 1 after step 2";
}

// A hit that falls within the last sample of a block plays at the next block's first sample; the hits and
// note ends after it keep their own times, so every block size gives the one-block run's events exactly.
// (97 bpm at 44.1 kHz puts the hits between samples; four heads ratchet on the same pitches.)
TEST (Ratchet, HitsKeepTheirTimesWhereverTheBlocksEnd)
{
    const auto render = [] (int blockSize)
    {
        Transport t;
        t.sampleRate = 44100.0;
        t.bpm = 97.0;
        t.blockSize = blockSize;
        EngineHarness h (t);
        useLadderScore (h.score, h.params);
        setLayer (h.score, ov::layerRatchet, 2.0f / 3.0f);
        for (int head = 0; head < ov::numHeads; ++head)
        {
            h.params.heads[(size_t) head].on = true;
            h.params.heads[(size_t) head].speed = speed::oneX + head % 3;
        }
        h.playQuarters (8.0);
        return h.events;
    };

    // Eight quarters at this tempo take about 218000 samples, so a block of 1048576 has room for
    // the whole run.
    const auto oneBlock = render (1 << 20);
    ASSERT_GT (oneBlock.size(), 500u);
    for (int blockSize : { 1, 7, 64, 333, 1000 })
        EXPECT_EQ (render (blockSize), oneBlock) << "block size " << blockSize;
}

TEST (Ratchet, GlideOnPlaysOneNoteWithoutRepeats)
{
    LadderHarness h;
    h.params.glide = 0.5f;
    setLayer (h.score, ov::layerRatchet, 1.0f);
    h.playQuarters (1.0);

    EXPECT_EQ (samplesOf (noteOns (h.events)), (std::vector<int64_t> { 0, 6000, 12000, 18000 }));
    EXPECT_EQ (triggersOf (h, 0), 4u);
}

// A held note ends once the next sounding step has run for glide x step length. With glide 0.25,
// step 0's note passes the rest at step 1 and ends at 12000 + 1500 = 13500.
TEST (Glide, NoteHoldsThroughRestsAndOverlapsTheNextByStepLengthTimesOverlap)
{
    const struct
    {
        float glide;
        int64_t overlap;
    } cases[] = { { 0.5f, 3000 }, { 0.25f, 1500 }, { 0.9f, 5400 }, { 1.0f, 5400 } }; // overlap at most 0.9 of a step

    for (const auto& c : cases)
    {
        LadderHarness h;
        h.params.glide = c.glide;
        h.score.degree[1].store (ov::restDegree);
        h.score.stepOn[3].store (false);
        setLayer (h.score, ov::layerGate, 0.0f); // the gate does not apply while gliding
        h.playQuarters (1.5);

        // Note 57 has no note-off here because no later step takes over from it. It still sounds
        // when the run stops, which is why the status reports it below.
        const MidiEvents expected { noteOn (0, 48, 100),
                                    noteOn (2 * step, 52, 100), noteOff (2 * step + c.overlap, 48),
                                    noteOn (4 * step, 55, 100), noteOff (4 * step + c.overlap, 52),
                                    noteOn (5 * step, 57, 100), noteOff (5 * step + c.overlap, 55) };
        EXPECT_EQ (h.events, expected) << "glide " << c.glide;
        EXPECT_EQ (h.engine.getStatus().headNote[0].load(), 57);
    }
}

TEST (Glide, BelowTheThresholdPlaysGatedNotes)
{
    LadderHarness h;
    h.params.glide = 0.0004f;
    h.playQuarters (0.25);
    EXPECT_EQ (h.events, (MidiEvents { noteOn (0, 48, 100), noteOff (5100, 48) }));
}

TEST (Glide, SamePitchIsNotRetriggeredButCounted)
{
    LadderHarness h;
    h.params.glide = 0.5f;
    useOneDegree (h.score, 4);
    h.playQuarters (1.0);

    EXPECT_EQ (h.events, (MidiEvents { noteOn (0, 55, 100) }));
    EXPECT_EQ (triggersOf (h, 0), 4u);
}

TEST (Glide, RestKeepsTheHeldNoteAndCountsNoTrigger)
{
    LadderHarness h;
    h.params.glide = 0.5f;
    h.score.degree[1].store (ov::restDegree);
    h.play (step + 100);

    EXPECT_EQ (triggersOf (h, 0), 1u);
    EXPECT_EQ (h.engine.getStatus().headNote[0].load(), 48);
    EXPECT_EQ (h.engine.getStatus().headStep[0].load(), 1);
}

TEST (Glide, ANewPitchCutsARunningOverlapShort)
{
    // Full swing: step 1 at 0.375 overlaps step 0's note until 0.6, past step 2 at 0.5.
    LadderHarness h;
    h.params.glide = 0.9f;
    h.params.swing = 1.0f;
    h.playQuarters (0.75);

    // Note 48 was due to end at 9000 + 5400 = 14400. Step 2 moves that end forward to 12000, ahead
    // of its own note-on, while note 50 gets the full overlap of 5400.
    EXPECT_EQ (h.events, (MidiEvents { noteOn (0, 48, 100),
                                       noteOn (9000, 50, 100),
                                       noteOff (12000, 48), noteOn (12000, 52, 100),
                                       noteOff (12000 + 5400, 50) }));
}

TEST (Chance, ZeroChanceNeverPlaysButTheHeadStillWalks)
{
    for (bool zeroLayer : { true, false })
    {
        LadderHarness h;
        if (zeroLayer)
            setLayer (h.score, ov::layerChance, 0.0f);
        else
            h.params.heads[0].chance = 0.0f;

        // Twenty steps run past the end of the 16-step sequence, so the wrap back to step 0 is
        // checked too.
        for (int k = 0; k < 20; ++k)
        {
            h.play (step);
            EXPECT_EQ (h.engine.getStatus().headStep[0].load(), k % 16) << "step event " << k;
        }
        EXPECT_TRUE (h.events.empty());
        EXPECT_EQ (triggersOf (h, 0), 0u);
    }
}

// The expected steps come from the reference chance numbers, looked up by seed, head and steps
// since the start. The comparison is strict, so a number equal to the product leaves the step
// silent.
TEST (Chance, StepSoundsWhenLayerTimesHeadChanceExceedsTheHeadsNumber)
{
    const struct
    {
        float layer;
        float head;
        int32_t seed;
        int headIndex;
    } cases[] = { { 0.5f, 1.0f, 1, 0 }, { 1.0f, 0.3f, 99, 1 }, { 0.8f, 0.75f, -7, 3 } };

    for (const auto& c : cases)
    {
        EngineHarness h;
        useLadderScore (h.score, h.params);
        soloHead (h.params, c.headIndex);
        setLayer (h.score, ov::layerChance, c.layer);
        h.params.heads[(size_t) c.headIndex].chance = c.head;
        h.score.seed.store (c.seed);
        h.playQuarters (16.0);

        std::vector<int64_t> expected;
        for (int64_t j = 0; j < 64; ++j)
            if (c.layer * c.head > reference::chanceNumber (c.seed, c.headIndex, j))
                expected.push_back (j * step);
        EXPECT_EQ (samplesOf (noteOns (h.events)), expected) << "layer " << c.layer << " head " << c.head;
        // These bounds make sure that the case mixes played and skipped steps; an engine that
        // ignored chance would play all 64.
        EXPECT_GT (expected.size(), 5u);
        EXPECT_LT (expected.size(), 60u);
    }
}

TEST (Silence, RestsAndOffStepsEndThePreviousNoteByItsGate)
{
    LadderHarness h;
    // The gate comes out at a whole step, so note 48 ends at 6000, where the rest begins. Note 53
    // would end at 24000, the first sample after the run, so its note-off is absent.
    setLayer (h.score, ov::layerGate, 1.0f);
    h.score.degree[1].store (ov::restDegree);
    h.score.stepOn[2].store (false);
    h.playQuarters (1.0);

    EXPECT_EQ (h.events, (MidiEvents { noteOn (0, 48, 100), noteOff (6000, 48), noteOn (18000, 53, 100) }));
}

TEST (SharedNotes, SecondHeadRetriggersAndTheNoteEndsWhenBothReleased)
{
    // Head A at 1x and head B at 2x read the same pitch; B's notes end at 2550 and 5550, A's at 5100.
    EngineHarness h;
    useLadderScore (h.score, h.params);
    useOneDegree (h.score, 0);
    soloHead (h.params, 0);
    h.params.heads[1] = ov::HeadParams { true, speed::twoX, ov::dirForward, 0, 1.0f, 100 };
    h.play (step);

    // Starting a pitch that already sounds sends a note-off and then a note-on, as at 0 and 3000.
    // A release sends nothing while the other head holds the pitch, so 2550 and 5100 stay empty
    // and the last holder ends the note at 5550.
    EXPECT_EQ (h.events, (MidiEvents { noteOn (0, 48, 100), noteOff (0, 48), noteOn (0, 48, 100),
                                       noteOff (3000, 48), noteOn (3000, 48, 100),
                                       noteOff (5550, 48) }));
    EXPECT_EQ (h.engine.getNoteCount (0, 48), 0);
}

TEST (HeadSwitch, SwitchingAHeadOffReleasesItsNoteAtTheNextBlock)
{
    LadderHarness h;
    // With glide on, the note has no end scheduled after 1000 samples, so the note-off must come
    // from the switch itself.
    h.params.glide = 0.5f;
    h.play (1000);
    ASSERT_EQ (h.events, (MidiEvents { noteOn (0, 48, 100) }));

    h.params.heads[0].on = false;
    h.play (512);
    EXPECT_EQ (h.events.back(), noteOff (1000, 48));
    h.play (4 * step);
    EXPECT_EQ (h.events.size(), 2u) << "a switched-off head plays nothing";
    EXPECT_EQ (h.engine.getStatus().headNote[0].load(), -1);
    EXPECT_EQ (h.engine.getStatus().headStep[0].load(), 0) << "it keeps the step it read last";
}

} // namespace
