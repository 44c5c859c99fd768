#pragma once

#include <cmath>

namespace ov
{

constexpr int maxTotalShift = 42;
constexpr int lowestRegisterNote = 24;

// Rounds to the nearest integer, halves away from zero (the engine's round()). Below 2^23 in magnitude,
// the only floats with fractions, it needs no library call: the truncation and the fraction are exact.
inline int roundHalfAway (float x) noexcept
{
    if (! (std::fabs (x) < 8388608.0f))
        return (int) std::round (x);

    const int whole = (int) x;
    const float fraction = x - (float) whole;
    return whole + (fraction >= 0.5f ? 1 : 0) - (fraction <= -0.5f ? 1 : 0);
}

// Division rounding towards minus infinity.
int floorDiv (int numerator, int denominator) noexcept;

// MIDI note of the first degree in register `registerIndex` ("C2" = 48).
int registerBaseNote (int registerIndex) noexcept;

// The shared pitch rule without octave offsets or folding:
// 12 x q + interval[k] + root + base, where i = degree, q = floorDiv(i, n), k = i - n x q.
int degreeToNote (int degree, int root, int base, int scale) noexcept;

// Folds a note by whole octaves into 0..127; no note is ever dropped.
int foldIntoMidiRange (int note) noexcept;

// Step octave offset (-2..2) encoded by an OCTAVE layer value.
int stepOctaveFromLayer (float value) noexcept;

struct PitchInputs
{
    int degree = 0;      // 0..14; REST never reaches the pitch rule
    int totalShift = 0;  // scale steps, clamped to -42..42
    int scale = 0;
    int root = 0;
    int registerIndex = 0;
    int headOctave = 0;
    int stepOctave = 0;
};

// The whole pitch rule: shift, scale, root, register, head and step octave, folded into 0..127.
int pitchForStep (const PitchInputs& in) noexcept;

} // namespace ov
