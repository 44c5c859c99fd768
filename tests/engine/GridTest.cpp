/*
 * Plays scores through the engine harness and checks at which sample each step starts and which
 * step it reads. The ladder score ties a pitch to every step, so the note numbers of the recorded
 * events tell the order in which a head walked. A test sets parameters, plays a stretch of quarter
 * notes, and then compares the events with times worked out from step length and swing, or with
 * steps from the separate reference clock. Positions are in quarter notes and events in samples;
 * sampleOfTime converts the first to the second for runs that start at zero.
 */
#include "EngineHarness.h"
#include "ReferenceClock.h"
#include "TestSetups.h"
#include "engine/Clock.h"


#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace ov::test;

// 48 kHz at 120 bpm: 24000 samples per quarter note, so a sixteenth is 6000 samples.
constexpr double samplesPerQuarter = 24000.0;

// Sample of a grid time: the first whole sample at or after it.
int64_t sampleOfTime (double quarters)
{
    // The small allowance absorbs rounding in the product: a sixth of a quarter is sample 4000,
    // and a result a hair above that must not be rounded up to 4001. A time truly between samples
    // still goes up, so 1/9 of a quarter, 2666.67 samples, gives 2667.
    return (int64_t) std::ceil (quarters * samplesPerQuarter - 0.001);
}

TEST (Grid, SixteenthsAreSixThousandSamplesApartWhateverTheBlockSize)
{
    // Sizes that place the steps differently within a block: 1000 puts each step on a block start,
    // 64 and 4097 put most of them inside one, and 48000 holds eight steps at once. The whole
    // event list is compared, so a step lost or doubled at a block edge fails the test.
    for (int blockSize : { 64, 512, 1000, 4097, 48000 })
    {
        Transport t;
        t.blockSize = blockSize;
        LadderHarness h (t);
        h.playQuarters (4.0);

        MidiEvents expected;
        for (int k = 0; k < 16; ++k)
        {
            expected.push_back (noteOn (6000 * k, ladderNotes[(size_t) k], 100));
            expected.push_back (noteOff (6000 * k + 5100, ladderNotes[(size_t) k])); // gate 0.85 of a step
        }
        EXPECT_EQ (h.events, expected) << "block size " << blockSize;
    }
}

TEST (Grid, SwingDelaysOnlyTheOddSteps)
{
    // Full swing is half a step, 3000 of 6000 samples, and smaller values scale it: at 0.5, step 1
    // moves from 6000 to 7500 while step 2 stays at 12000.
    const struct
    {
        float swing;
        int64_t oddDelay;
    } cases[] = { { 1.0f, 3000 }, { 0.5f, 1500 }, { 0.0f, 0 } };

    for (const auto& c : cases)
    {
        LadderHarness h;
        h.params.swing = c.swing;
        h.playQuarters (2.0);

        std::vector<int64_t> expected;
        for (int k = 0; k < 8; ++k)
            expected.push_back (6000 * k + (k % 2 == 1 ? c.oddDelay : 0));
        EXPECT_EQ (samplesOf (noteOns (h.events)), expected) << "swing " << c.swing;
    }
}

TEST (Grid, RateAndSpeedSetTheStepSpacing)
{
    // The spacing is the rate's length divided by the speed factor: a triplet eighth of 1/3
    // quarter at a third of the speed gives 1.0. Both indices are clamped to their tables, so rate
    // 99 reads as 1/32, and rate -4 with speed 99 is a quarter at 4x, which is 0.25.
    const struct
    {
        int rate;
        int speed;
        double quarters;
    } cases[] = {
        { rate::sixteenth, speed::oneX, 0.25 },       { rate::eighth, speed::twoX, 0.25 },
        { rate::eighthTriplet, speed::thirdX, 1.0 },  { rate::sixteenthTriplet, speed::oneX, 1.0 / 6.0 },
        { rate::quarter, speed::quarterX, 4.0 },      { rate::thirtySecond, speed::fourX, 1.0 / 32.0 },
        { rate::eighthTriplet, speed::threeX, 1.0 / 9.0 }, { rate::eighth, speed::halfX, 1.0 },
        { 99, speed::oneX, 0.125 },                   { -4, 99, 0.25 },
    };

    for (const auto& c : cases)
    {
        LadderHarness h ({}, c.speed);
        h.params.rate = c.rate;
        setLayer (h.score, ov::layerGate, 0.0f); // shortest notes: every step's note ends before the next
        h.playQuarters (8.0);

        std::vector<int64_t> expected;
        // The margin keeps the grid point at the end of the run out of the list. Rounding could
        // leave 72 x 1/9 just below 8.0, and a note would then be expected that the run doesn't
        // reach.
        for (int k = 0; k * c.quarters < 8.0 - 1e-9; ++k)
            expected.push_back (sampleOfTime (k * c.quarters));
        EXPECT_EQ (samplesOf (noteOns (h.events)), expected) << "rate " << c.rate << " speed " << c.speed;
    }
}

TEST (Grid, StartAtZeroPlaysStepZeroOfEveryHeadAtOffsetZero)
{
    EngineHarness h;
    useLadderScore (h.score, h.params);
    const int speeds[] = { speed::oneX, speed::fourX, speed::quarterX, speed::thirdX };
    // Each head gets its own octave, from -1 to 2, so step zero sounds as 36, 48, 60 and 72 and
    // every note-on can be traced to its head.
    for (int head = 0; head < ov::numHeads; ++head)
        h.params.heads[(size_t) head] = ov::HeadParams { true, speeds[head], ov::dirForward, head - 1, 1.0f, 100 };

    // The block must end before any head reaches its second step, or the status check below would
    // not find step 0. The fastest head, at 4x, gets there at sample 1500.
    h.play (512);

    EXPECT_EQ (noteOns (eventsInRange (h.events, 0, 1)),
               (MidiEvents { noteOn (0, 36, 100), noteOn (0, 48, 100), noteOn (0, 60, 100), noteOn (0, 72, 100) }));
    for (int head = 0; head < ov::numHeads; ++head)
        EXPECT_EQ (h.engine.getStatus().headStep[(size_t) head].load(), 0) << "head " << head;
}

TEST (Grid, StartBetweenGridPointsWaitsForTheNextOne)
{
    // A grid point passed by less than one sample still counts as due and plays at offset 0. At
    // 1.5 samples late it is gone, and the next one is 6000 - 1.5 = 5998.5 samples away, which
    // rounds up to 5999.
    const struct
    {
        double start;
        int64_t firstSample;
        int firstStep;
    } cases[] = {
        { 0.3, 4800, 2 },                        // next grid point 0.5, 0.2 quarter later
        { 0.25 + 0.9 / samplesPerQuarter, 0, 1 }, // less than a sample late: still plays, at offset 0
        { 0.25 + 1.5 / samplesPerQuarter, 5999, 2 },
        { 3.9, 2400, 0 },                        // grid index 16 wraps to step 0
        { -0.4, 3600, 15 },                      // pre-roll: grid index -1 at -0.25 reads the last step
    };

    for (const auto& c : cases)
    {
        Transport t;
        t.startPpq = c.start;
        LadderHarness h (t);
        h.playQuarters (0.5);

        const auto ons = noteOns (h.events);
        ASSERT_FALSE (ons.empty()) << "start " << c.start;
        EXPECT_EQ (ons.front(), noteOn (c.firstSample, ladderNotes[(size_t) c.firstStep], 100)) << "start " << c.start;
    }
}

TEST (Grid, DirectionsReadTheScoreInTheirOrder)
{
    // 31 steps cover one full ping-pong turn of 30 and the first step of the next, so the turn at
    // the low end is checked too. At k = 16 the formula gives step 14, so step 15 sounds once; k =
    // 29 gives step 1 and k = 30 gives step 0.
    std::vector<int> forward, backward, pingPong;
    for (int k = 0; k < 31; ++k)
    {
        forward.push_back (ladderNotes[(size_t) (k % 16)]);
        backward.push_back (ladderNotes[(size_t) (15 - k % 16)]);
        const int turn = k % 30;
        pingPong.push_back (ladderNotes[(size_t) (turn < 16 ? turn : 30 - turn)]);
    }

    const struct
    {
        int dir;
        const std::vector<int>& notes;
    } cases[] = { { ov::dirForward, forward }, { ov::dirBackward, backward }, { ov::dirPingPong, pingPong }, { 9, forward } };

    for (const auto& c : cases)
    {
        LadderHarness h ({}, speed::oneX, c.dir);
        h.playQuarters (31 * 0.25);
        EXPECT_EQ (notesOf (noteOns (h.events)), c.notes) << "dir " << c.dir;
    }
}

TEST (Grid, LengthLimitsTheStepsReadAndIsClamped)
{
    // The length is held within 1 to 16: zero and negative lengths repeat step 0, and 40 reads all
    // sixteen steps.
    const struct
    {
        int steps;
        int readSteps;
    } cases[] = { { 4, 4 }, { 1, 1 }, { 0, 1 }, { -3, 1 }, { 40, 16 } };

    for (const auto& c : cases)
        for (int dir : { 0, 1, 2, 3 })
        {
            LadderHarness h ({}, speed::oneX, dir);
            h.params.steps = c.steps;
            h.playQuarters (8.0);

            std::vector<int> expected;
            // The reference is given seed 1 and head 0, so for the random direction this holds
            // only while the ladder score uses that seed and its head is the first.
            for (int64_t j = 0; j < 32; ++j)
                expected.push_back (ladderNotes[(size_t) reference::scoreStep (j, c.readSteps, dir, 1, 0)]);
            EXPECT_EQ (notesOf (noteOns (h.events)), expected) << "steps " << c.steps << " dir " << dir;
        }
}

TEST (Grid, RandomHeadReplaysTheSameStepsAtTheSamePositions)
{
    // At 2x a step lasts 3000 samples, so four quarters give 32 steps. Each random step follows
    // from seed, head and grid index alone, with no generator state carried along, which is why
    // playing from zero again must give the same line.
    EngineHarness h;
    useLadderScore (h.score, h.params);
    soloHead (h.params, 2, speed::twoX, ov::dirRandom);
    h.score.seed.store (4242);
    h.playQuarters (4.0);
    const auto firstPass = noteOns (h.events);

    std::vector<int> expected;
    for (int64_t j = 0; j < 32; ++j)
        expected.push_back (ladderNotes[(size_t) reference::randomStep (4242, 2, j, 16)]);
    EXPECT_EQ (notesOf (firstPass), expected);

    h.stop();
    h.jumpTo (0.0);
    // The sample count runs on through the stop and the jump, although the position goes back to
    // zero. Taking it here separates the second pass from the events already recorded.
    const int64_t secondStart = h.samplesRendered;
    h.playQuarters (4.0);
    const auto secondPass = noteOns (h.eventsSince (secondStart));
    EXPECT_EQ (notesOf (secondPass), notesOf (firstPass));

    h.score.seed.store (4243);
    h.stop();
    h.jumpTo (0.0);
    const int64_t thirdStart = h.samplesRendered;
    h.playQuarters (4.0);
    EXPECT_NE (notesOf (noteOns (h.eventsSince (thirdStart))), notesOf (firstPass)) << "another seed walks another line";
}

} // namespace

TEST (Grid, RateSpeedAndSwingChangedWhilePlayingTakeEffectFromTheNextGridPoint)
{
    // The grid of head A before and after a change made between blocks near `at` quarter notes.
    struct Grid
    {
        int rate;
        int speed;
        float swing;
    };
    // `at` is only a target, since a change can be made only between blocks; the position actually
    // reached is read back after playing. In the "slower" case notes come every 1/32 quarter up to
    // about 0.52, and then the next is at 2.0, the first point of the new grid after the change.
    const struct
    {
        const char* what;
        Grid before, after;
        double at;
    } cases[] = {
        { "rate 1/16 to 1/8T", { rate::sixteenth, speed::oneX, 0.0f }, { rate::eighthTriplet, speed::oneX, 0.0f }, 1.3 },
        { "speed 1x to 3x", { rate::sixteenth, speed::oneX, 0.0f }, { rate::sixteenth, speed::threeX, 0.0f }, 1.1 },
        { "swing on", { rate::sixteenth, speed::oneX, 0.0f }, { rate::sixteenth, speed::oneX, 0.7f }, 0.9 },
        { "swing off", { rate::eighth, speed::twoX, 0.7f }, { rate::eighth, speed::twoX, 0.0f }, 2.1 },
        { "slower", { rate::thirtySecond, speed::fourX, 0.0f }, { rate::quarter, speed::halfX, 0.0f }, 0.52 },
    };

    const auto gridTimes = [] (const Grid& g, double from, double to)
    {
        const double length = ov::stepLengthFor (g.rate, g.speed);
        std::vector<double> times;
        // The loop takes in extra steps around the range and leaves the choice to the check on the
        // swung time, because swing can carry an odd step past either limit. With quarter-step
        // spacing 0.25 and swing 0.7, step 3 moves from 0.75 to 0.8375. The bit test also finds
        // negative odd indices, where a remainder would be -1.
        for (int64_t j = (int64_t) std::floor (from / length) - 1; j * length < to + length; ++j)
        {
            const double t = (double) j * length + ((j & 1) != 0 ? g.swing * 0.5 * length : 0.0);
            if (t >= from && t < to)
                times.push_back (t);
        }
        return times;
    };

    for (const int blockSize : { 64, 1000 })
    {
        for (const auto& c : cases)
        {
            Transport t;
            t.blockSize = blockSize;
            LadderHarness h (t);
            setLayer (h.score, ov::layerGate, 0.0f);
            h.params.rate = c.before.rate;
            h.params.heads[0].speed = c.before.speed;
            h.params.swing = c.before.swing;
            h.playUntil (c.at);

            const double changedAt = h.position();
            h.params.rate = c.after.rate;
            h.params.heads[0].speed = c.after.speed;
            h.params.swing = c.after.swing;
            h.playUntil (4.0);

            std::vector<int64_t> expected;
            // Both ranges include their start and leave out their end, so a grid point exactly at
            // the change belongs to the new grid and is expected once.
            for (const double time : gridTimes (c.before, 0.0, changedAt))
                expected.push_back (sampleOfTime (time));
            for (const double time : gridTimes (c.after, changedAt, h.position()))
                expected.push_back (sampleOfTime (time));
            EXPECT_EQ (samplesOf (noteOns (h.events)), expected) << c.what << ", block size " << blockSize;
        }
    }
}
