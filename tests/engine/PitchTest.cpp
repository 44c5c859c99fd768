/*
 * Checks the arithmetic that turns a scale degree, shifts, a root, a register and octaves into a
 * MIDI note. The table runs the complete rule, and the tests after it take its parts one at a
 * time: the unfolded note, the register base, the fold into 0 to 127, and the division and
 * rounding they need for negative values.
 */
#include "engine/Pitch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

struct PitchCase
{
    const char* what;
    // The initializers below give, in order, degree, shift, scale index, root, register, head
    // octave and step octave. The B Major case adds up as 84 + 11 + 24 for the degree + 48 for the
    // octaves = 167.
    ov::PitchInputs in;
    int expected;
};

// Scale indices: 0 Major, 2 Dorian, 7 Major Pent, 8 Minor Pent.
const PitchCase pitchCases[] = {
    { "C Dorian C2, degree 0", { 0, 0, 2, 0, 2, 0, 0 }, 48 },
    { "C Dorian C2, degree 7 is an octave up", { 7, 0, 2, 0, 2, 0, 0 }, 60 },
    { "C Dorian C2, degree 9 is the minor third above", { 9, 0, 2, 0, 2, 0, 0 }, 63 },
    { "C Major Pent C2, degree 14: two octaves and the fifth note", { 14, 0, 7, 0, 2, 0, 0 }, 81 },
    { "C Major C2, shift -1 reaches the B below", { 0, -1, 0, 0, 2, 0, 0 }, 47 },
    { "B Major C5, degree 14, octaves +2 +2: 167 folds to 119", { 14, 0, 0, 11, 5, 2, 2 }, 119 },
    { "C Minor Pent C0, shift -14, octaves -2 -2: -57 folds to 3", { 0, -14, 8, 0, 0, -2, -2 }, 3 },
    { "head octave adds twelve", { 0, 0, 0, 0, 2, 1, 0 }, 60 },
    { "step octave subtracts twelve", { 0, 0, 0, 0, 2, 0, -1 }, 36 },
    { "root moves the whole scale", { 2, 0, 0, 5, 2, 0, 0 }, 57 },
    { "total shift beyond 42 acts as 42", { 0, 60, 0, 0, 2, 0, 0 }, 120 },
    { "total shift below -42 acts as -42 and folds up", { 0, -60, 0, 0, 2, 0, 0 }, 0 },
    { "scale index beyond the table reads the last scale", { 1, 0, 42, 0, 2, 0, 0 }, 51 },
};

TEST (PitchRule, GivesTheNoteOfEachCase)
{
    for (const auto& c : pitchCases)
        EXPECT_EQ (ov::pitchForStep (c.in), c.expected) << c.what;
}

TEST (PitchRule, DegreeToNoteIsUnfolded)
{
    EXPECT_EQ (ov::degreeToNote (7, 0, 48, 2), 60);
    EXPECT_EQ (ov::degreeToNote (-1, 0, 48, 0), 47);
    // Register 9 is 24 + 9 x 12 = 132, so it stands for register 5 raised by four octaves. Adding
    // root 11 and two octaves for degree 14 gives 167, which must come back without folding.
    EXPECT_EQ (ov::degreeToNote (14, 11, ov::registerBaseNote (9), 0), 167);
    EXPECT_EQ (ov::degreeToNote (-14, 0, ov::registerBaseNote (-4), 8), -57);
}

TEST (PitchRule, RegisterBaseNotes)
{
    EXPECT_EQ (ov::registerBaseNote (0), 24);
    EXPECT_EQ (ov::registerBaseNote (2), 48);
    EXPECT_EQ (ov::registerBaseNote (5), 84);
}

// Folding moves by the fewest octaves that reach the range, so the note name is kept: 140 needs
// two and becomes 116, while 139 needs one and becomes 127.
TEST (PitchRule, FoldsByWholeOctavesIntoMidiRange)
{
    const int cases[][2] = { { 127, 127 }, { 128, 116 }, { 139, 127 }, { 140, 116 }, { 167, 119 },
                             { 0, 0 }, { -1, 11 }, { -12, 0 }, { -13, 11 }, { -57, 3 }, { 60, 60 } };
    for (const auto& c : cases)
        EXPECT_EQ (ov::foldIntoMidiRange (c[0]), c[1]) << "raw note " << c[0];
}

// The value is limited to 0 to 1, and 4 x value is rounded before 2 is subtracted. That order
// decides the halves: 0.125 gives 0.5, then 1, then -1, whereas rounding -1.5 directly would give
// -2.
TEST (PitchRule, StepOctaveFromLayerRoundsHalvesAwayFromZero)
{
    const struct
    {
        float value;
        int octave;
    } cases[] = { { 0.0f, -2 }, { 0.25f, -1 }, { 0.5f, 0 }, { 0.75f, 1 }, { 1.0f, 2 },
                  { 0.125f, -1 }, { 0.375f, 0 }, { 0.624f, 0 }, { -1.0f, -2 }, { 3.0f, 2 } };
    for (const auto& c : cases)
        EXPECT_EQ (ov::stepOctaveFromLayer (c.value), c.octave) << "layer value " << c.value;
}

TEST (PitchRule, FloorDivRoundsTowardsMinusInfinity)
{
    // Plain integer division would give 0 here and put the degree just below the root in the wrong
    // octave.
    EXPECT_EQ (ov::floorDiv (-1, 7), -1);
    EXPECT_EQ (ov::floorDiv (-7, 7), -1);
    EXPECT_EQ (ov::floorDiv (-8, 7), -2);
    EXPECT_EQ (ov::floorDiv (13, 7), 1);
    EXPECT_EQ (ov::roundHalfAway (-2.5f), -3);
    EXPECT_EQ (ov::roundHalfAway (2.5f), 3);
}

TEST (PitchRule, RoundHalfAwayEqualsTheLibraryRoundAroundEveryHalf)
{
    // Every quarter from -300 to 300 and its nearest float neighbours, halves included, plus large values.
    std::vector<float> values { 0.0f, -0.0f, 0.49999997f, -0.49999997f, 8388607.5f, -8388607.5f, 8388608.0f,
                                16777217.0f, 1.0e9f, -2.0e9f };
    for (int k = -1200; k <= 1200; ++k)
    {
        const float x = (float) k * 0.25f;
        values.insert (values.end(), { x, std::nextafter (x, -1.0e9f), std::nextafter (x, 1.0e9f) });
    }

    // The values stay inside the int range, since converting a larger float to int is undefined.
    for (const float x : values)
        EXPECT_EQ (ov::roundHalfAway (x), (int) std::round (x)) << x;
}

} // namespace
