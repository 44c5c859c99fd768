/*
 * Checks diceLayer, clearLayer and rotateScore directly on Score objects, without a processor.
 * Dice tests roll thousands of fixed seeds, assert the permitted values step by step and compare
 * the measured shares with expected odds; as the seeds are fixed, a run gives the same counts each
 * time. Tests of what an edit leaves alone fill the score with distinct values, take a snapshot,
 * edit, and copy or compute the permitted changes into the expected snapshot before comparing it
 * whole.
 */
#include "DistinctScore.h"
#include "programs/ScoreEditing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace ov
{
namespace
{
using test::fillDistinct;
using test::snapshotOf;

// Each seed fills 16 steps, 12 of them off the beat, so a share is measured over 48000 off-beat or
// 64000 total steps. The share tolerances below rely on samples of this size.
constexpr int numSeeds = 4000;

// Seeds as the processor makes them: dice count times 7919 plus a millisecond counter an hour in.
juce::int64 pressSeed (int press) { return (juce::int64) (press + 1) * 7919 + 3600000 + press * 37; }

// Beats are steps 0, 4, 8 and 12.
bool isBeat (int step) { return step % 4 == 0; }

bool within (float value, float low, float high) { return value >= low && value <= high; }

// Allows a few float rounding steps but not a different fourth decimal: an unrounded 1/3 is about
// 0.00003 away from 0.3333 and fails.
bool near (float value, float target) { return std::abs (value - target) < 1.0e-6f; }

//==============================================================================
TEST (DiceNotes, BeatsNeverRestAndEveryKeyEndsOn)
{
    for (int seed = 0; seed < numSeeds; ++seed)
    {
        Score score;
        // Starts with keys 0, 3, 6, 9, 12 and 15 off and degree -1 on the first beat, so a dice
        // that skipped a key or that beat would be caught.
        fillDistinct (score);
        diceLayer (score, layerNote, pressSeed (seed));

        for (size_t s = 0; s < numSteps; ++s)
        {
            const auto degree = score.degree[s].load();
            ASSERT_TRUE (score.stepOn[s].load()) << "seed " << seed << " step " << s;
            ASSERT_GE (degree, isBeat ((int) s) ? 0 : restDegree) << "seed " << seed << " step " << s;
            ASSERT_LE (degree, maxDegree) << "seed " << seed << " step " << s;
        }
    }
}

TEST (DiceNotes, MotifStartsOnRootOrFifthToEighthAndStaysLowOnFirstPass)
{
    int startsOnRoot = 0;

    for (int seed = 0; seed < numSeeds; ++seed)
    {
        Score score;
        diceLayer (score, layerNote, pressSeed (seed));
        const auto first = score.degree[0].load();

        ASSERT_TRUE (first == 0 || (first >= 4 && first <= 7)) << "seed " << seed << ": " << first;
        // Only one start is sampled per seed, which is why the tolerance below is as wide as 0.03:
        // between 1880 and 2120 of the 4000 motifs may start on the root.
        startsOnRoot += first == 0 ? 1 : 0;

        // Steps 0..3 always belong to the first, unvaried pass of the motif, which stays in 0..10.
        for (size_t s = 0; s < 4; ++s)
            ASSERT_LE (score.degree[s].load(), 10) << "seed " << seed << " step " << s;

        // Step 8 repeats step 0's motif entry (for motifs of 4 and of 8), varied by at most two.
        ASSERT_LE (std::abs (score.degree[8].load() - first), 2) << "seed " << seed;
    }

    EXPECT_NEAR (startsOnRoot / (double) numSeeds, 0.5, 0.03);
}

TEST (DiceNotes, AboutAQuarterOfOffBeatStepsRest)
{
    int rests = 0, offBeats = 0;

    for (int seed = 0; seed < numSeeds; ++seed)
    {
        Score score;
        diceLayer (score, layerNote, pressSeed (seed));

        for (int s = 0; s < numSteps; ++s)
        {
            if (isBeat (s))
                continue;

            ++offBeats;
            rests += score.degree[(size_t) s].load() == restDegree ? 1 : 0;
        }
    }

    // Beats are left out of the count because they may not rest. Of 48000 off-beat steps, 11040 to
    // 12000 may be rests.
    EXPECT_NEAR (rests / (double) offBeats, 0.24, 0.01);
}

TEST (DiceNotes, LeavesLayerRowsSongAndSeedAlone)
{
    Score score;
    fillDistinct (score);
    auto expected = snapshotOf (score);
    diceLayer (score, layerNote, 7);
    const auto after = snapshotOf (score);

    // Taking over the two fields the note layer may change leaves the comparison to judge the
    // rows, song slots and seed alone.
    expected.degree = after.degree;
    expected.stepOn = after.stepOn;
    EXPECT_TRUE (expected == after);
}

//==============================================================================
struct RowCase
{
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    int layer;
    // Receives the step as well as the value because velocity and chance demand exactly 1.0 on
    // beats; the other rows ignore it.
    std::function<bool (int step, float value)> isAllowed;
    float commonValue;          // the value most steps off the beat get
    double commonShare;         // how often off-beat steps get it
};

// One entry for each layer that stores floats. The note layer is absent because it writes degrees
// and keys, which have tests of their own. Gate, for example, is 0.5 on six steps in ten and
// otherwise clearly short (0.12 to 0.32) or long (0.75 to 1.0), so 0.6 would be refused.
const RowCase rowCases[] {
    { "velocity", layerVelocity,
      [] (int s, float v) { return isBeat (s) ? v == 1.0f : (near (v, 0.9f) || within (v, 0.45f, 0.8f)); }, 0.9f, 0.25 },
    { "chance", layerChance,
      [] (int s, float v) { return isBeat (s) ? v == 1.0f : (v == 1.0f || within (v, 0.3f, 0.8f)); }, 1.0f, 0.55 },
    { "gate", layerGate,
      [] (int, float v) { return v == 0.5f || within (v, 0.12f, 0.32f) || within (v, 0.75f, 1.0f); }, 0.5f, 0.6 },
    { "ratchet", layerRatchet,
      [] (int, float v) { return v == 0.0f || near (v, 0.3333f) || near (v, 0.6667f) || v == 1.0f; }, 0.0f, 0.8 },
    { "octave", layerOctave,
      [] (int, float v) { return v == 0.25f || v == 0.5f || v == 0.75f; }, 0.5f, 0.75 },
};

// Runs each TEST_P below once per entry of rowCases.
class DiceRow : public ::testing::TestWithParam<RowCase> {};

TEST_P (DiceRow, ValuesStayInTheLayersSetWithTheExpectedShares)
{
    const auto& row = GetParam();
    int common = 0, offBeats = 0;

    for (int seed = 0; seed < numSeeds; ++seed)
    {
        Score score;
        diceLayer (score, row.layer, pressSeed (seed));

        for (int s = 0; s < numSteps; ++s)
        {
            const auto value = score.layer[(size_t) row.layer][(size_t) s].load();
            ASSERT_TRUE (row.isAllowed (s, value)) << "seed " << seed << " step " << s << ": " << value;

            // Beats would distort the share: with chance fixed at 1.0 on 4 of 16 steps, the total
            // would be (4 + 12 * 0.55) / 16 = 0.6625 instead of 0.55.
            if (! isBeat (s))
            {
                ++offBeats;
                // Exact comparison, stricter than isAllowed: a velocity one rounding step away
                // from 0.9f would be allowed but not counted, and the share would fall short.
                common += value == row.commonValue ? 1 : 0;
            }
        }
    }

    EXPECT_NEAR (common / (double) offBeats, row.commonShare, 0.01);
}

TEST_P (DiceRow, TouchesOnlyItsOwnRow)
{
    const auto& row = GetParam();
    Score score;
    fillDistinct (score);
    auto expected = snapshotOf (score);
    diceLayer (score, row.layer, 99);
    const auto after = snapshotOf (score);

    // Without this check a dice that did nothing would pass the comparison below, since copying an
    // unchanged row over changes nothing.
    EXPECT_NE (expected.layer[(size_t) row.layer], after.layer[(size_t) row.layer]);
    expected.layer[(size_t) row.layer] = after.layer[(size_t) row.layer];
    EXPECT_TRUE (expected == after);
}

// Covers the DiceRow tests defined after this point too, because GoogleTest pairs tests with
// parameters when it starts up.
INSTANTIATE_TEST_SUITE_P (Layers, DiceRow, ::testing::ValuesIn (rowCases),
                          [] (const auto& info) { return std::string (info.param.name); });

// Rolled values had more precision than the saved state's four decimals, so a saved preset played
// slightly different gate lengths than the score it was saved from.
TEST_P (DiceRow, ValuesSurviveTheSavedFourDecimals)
{
    const auto& row = GetParam();

    for (int seed = 0; seed < 500; ++seed)
    {
        Score score;
        diceLayer (score, row.layer, pressSeed (seed));

        for (const auto& cell : score.layer[(size_t) row.layer])
        {
            const auto value = cell.load();
            // Prints with four decimals and parses again, demanding the identical float. A rolled
            // 0.12346 would come back as 0.1235 and fail.
            ASSERT_EQ (juce::String (value, 4).getFloatValue(), value) << "seed " << seed;
        }
    }
}

TEST (DiceRatchet, TwoHitsAreCommonThreeAndFourRare)
{
    int counts[4] {};

    for (int seed = 0; seed < numSeeds; ++seed)
    {
        Score score;
        diceLayer (score, layerRatchet, pressSeed (seed));

        // The value times three is the number of extra hits, so counts[1] holds two-hit steps.
        // Rounding matters: 0.3333 * 3 is 0.9999, which truncation would file under no extra hits.
        for (const auto& cell : score.layer[layerRatchet])
            ++counts[(int) std::lround (cell.load() * 3.0f)];
    }

    const auto total = (double) numSeeds * numSteps;
    // One step in five leaves the single hit. Three quarters of those get two hits and the last
    // quarter is spread evenly over two, three and four, which gives about 0.167, 0.017 and 0.017
    // of all steps.
    EXPECT_NEAR (counts[1] / total, 0.2 * (0.75 + 0.25 / 3.0), 0.01);
    // Tighter than the line above, as 0.01 would be more than half of the expected 0.017.
    EXPECT_NEAR (counts[2] / total, 0.2 * 0.25 / 3.0, 0.005);
    EXPECT_NEAR (counts[3] / total, 0.2 * 0.25 / 3.0, 0.005);
}

TEST (DiceOctave, MovesUpMoreOftenThanDown)
{
    int up = 0, down = 0;

    for (int seed = 0; seed < numSeeds; ++seed)
    {
        Score score;
        diceLayer (score, layerOctave, pressSeed (seed));

        for (const auto& cell : score.layer[layerOctave])
        {
            // 0.75 and 0.25 are exact in binary, so plain equality is enough.
            up += cell.load() == 0.75f ? 1 : 0;
            down += cell.load() == 0.25f ? 1 : 0;
        }
    }

    const auto total = (double) numSeeds * numSteps;
    // A quarter of the steps leave the middle octave, split 60 to 40: 0.15 of all steps go up and
    // 0.10 down. This fits the 0.75 share for 0.5 in rowCases.
    EXPECT_NEAR (up / total, 0.25 * 0.6, 0.01);
    EXPECT_NEAR (down / total, 0.25 * 0.4, 0.01);
}

//==============================================================================
TEST (DiceLayer, SameSeedRepeatsAndOtherSeedsDiffer)
{
    for (int layer = 0; layer < numLayers; ++layer)
    {
        Score a, b, c;
        diceLayer (a, layer, 123456789012LL);
        diceLayer (b, layer, 123456789012LL);
        // Differs from the seed above by one, so neighbouring seeds must already give different
        // rolls on each layer.
        diceLayer (c, layer, 123456789013LL);

        EXPECT_TRUE (snapshotOf (a) == snapshotOf (b)) << "layer " << layer;
        EXPECT_TRUE (snapshotOf (a) != snapshotOf (c)) << "layer " << layer;
    }
}

TEST (DiceLayer, OutOfRangeLayerIsClampedToTheNearestLayer)
{
    // Valid layers run from 0 to 5, so 6 is the first index past the end. Clamping sends it to the
    // octave row; wrapping would send it to the notes.
    const std::pair<int, int> cases[] { { -3, layerNote }, { 6, layerOctave }, { 1000, layerOctave } };

    for (const auto& [given, meant] : cases)
    {
        Score clamped, direct;
        diceLayer (clamped, given, 5);
        diceLayer (direct, meant, 5);
        EXPECT_TRUE (snapshotOf (clamped) == snapshotOf (direct)) << "layer " << given;
    }
}

//==============================================================================
TEST (ClearLayer, ResetsAllSixteenStepsOfOneLayerOnly)
{
    for (int layer = 0; layer < numLayers; ++layer)
    {
        Score score;
        fillDistinct (score);
        auto expected = snapshotOf (score);
        clearLayer (score, layer);

        for (size_t s = 0; s < numSteps; ++s)
        {
            // Clearing notes means root degree with the key on, not a rest, and that content lives
            // in two arrays outside the layer rows.
            if (layer == layerNote)
            {
                expected.degree[s] = 0;
                expected.stepOn[s] = true;
            }
            else
            {
                expected.layer[(size_t) layer][s] = defaultLayerValue (layer);
            }
        }

        EXPECT_TRUE (snapshotOf (score) == expected) << "layer " << layer;
    }
}

TEST (ClearLayer, RowsReturnToTheScoreDefaults)
{
    // Ties clearLayer to what a new Score holds, where the test above ties it to
    // defaultLayerValue. The whole layer array can be compared because fillDistinct leaves row 0
    // alone.
    const Score defaults;
    Score score;
    fillDistinct (score);

    for (int layer = layerVelocity; layer < numLayers; ++layer)
        clearLayer (score, layer);

    EXPECT_EQ (snapshotOf (score).layer, snapshotOf (defaults).layer);
}

//==============================================================================
TEST (RotateScore, LengthBelowTwoChangesNothing)
{
    // One step or fewer leaves nothing to move, and the false result tells the caller that the
    // score is unchanged.
    for (const int length : { 1, 0, -5 })
    {
        Score score;
        fillDistinct (score);
        const auto before = snapshotOf (score);

        EXPECT_FALSE (rotateScore (score, length, +1)) << "length " << length;
        EXPECT_TRUE (snapshotOf (score) == before) << "length " << length;
    }
}

TEST (RotateScore, RightThenLeftRestoresEveryLength)
{
    for (int length = 2; length <= numSteps; ++length)
    {
        Score score;
        fillDistinct (score);
        const auto before = snapshotOf (score);

        EXPECT_TRUE (rotateScore (score, length, +1));
        // Rules out two calls that both do nothing, which would pass the restore check below.
        EXPECT_TRUE (snapshotOf (score) != before) << "length " << length;
        EXPECT_TRUE (rotateScore (score, length, -1));
        EXPECT_TRUE (snapshotOf (score) == before) << "length " << length;
    }
}

TEST (RotateScore, MovesWholeStepsInsideTheLengthAndLeavesTheRest)
{
    constexpr int length = 5;

    for (const int direction : { +1, -1 })
    {
        Score score;
        fillDistinct (score);
        const auto before = snapshotOf (score);
        rotateScore (score, length, direction);
        const auto after = snapshotOf (score);

        for (size_t s = 0; s < numSteps; ++s)
        {
            // Index each step came from. With length 5, a right turn fills step 0 from (0 - 1 + 5)
            // % 5 = 4 and a left turn fills step 4 from (4 + 1 + 5) % 5 = 0; step 7 lies outside
            // and keeps its own content. The length is added first because % of a negative number
            // stays negative in C++.
            const auto from = s < length ? (size_t) ((int (s) - direction + length) % length) : s;
            EXPECT_EQ (after.degree[s], before.degree[from]) << "direction " << direction << " step " << s;
            EXPECT_EQ (after.stepOn[s], before.stepOn[from]) << "direction " << direction << " step " << s;

            // Starts at 1 because row 0 belongs to the note layer, whose content is the degree and
            // key compared above.
            for (size_t l = 1; l < numLayers; ++l)
                EXPECT_EQ (after.layer[l][s], before.layer[l][from]) << "direction " << direction << " step " << s;
        }

        EXPECT_EQ (after.songShift, before.songShift);
        EXPECT_EQ (after.songBars, before.songBars);
        EXPECT_EQ (after.seed, before.seed);
    }
}

TEST (RotateScore, RightMovesTheLastActiveStepToTheFront)
{
    Score score;
    fillDistinct (score);
    const auto before = snapshotOf (score);
    rotateScore (score, 7, +1);

    EXPECT_EQ (score.degree[0].load(), before.degree[6]);
    EXPECT_EQ (score.degree[1].load(), before.degree[0]);

    // The first turn left undoes the turn right above; the second moves the original first step to
    // the end of the active length, index 6.
    rotateScore (score, 7, -1);
    rotateScore (score, 7, -1);
    EXPECT_EQ (score.degree[6].load(), before.degree[0]);
}

TEST (RotateScore, LengthOverSixteenActsOnAllSixteen)
{
    Score over, full;
    fillDistinct (over);
    fillDistinct (full);

    // 40 has to be cut to 16. Taken modulo 16 it would be 8, and only half of the steps would
    // move.
    EXPECT_TRUE (rotateScore (over, 40, +1));
    rotateScore (full, numSteps, +1);
    EXPECT_TRUE (snapshotOf (over) == snapshotOf (full));
}

TEST (RotateScore, LengthRotationsComeFullCircle)
{
    Score score;
    fillDistinct (score);
    const auto before = snapshotOf (score);

    // Eleven single turns bring each active step home, so a step lost or doubled in any turn would
    // show at the end.
    for (int i = 0; i < 11; ++i)
        rotateScore (score, 11, +1);

    EXPECT_TRUE (snapshotOf (score) == before);
}

} // namespace
} // namespace ov
