/*
 * Turns a scale degree, shifts and octaves into a MIDI note: the shift moves along the scale, the
 * octaves move the base, and the result is folded into range last.
 */
#include "Pitch.h"

#include "HotPath.h"
#include "Scales.h"

#include <algorithm>
#include <cmath>

namespace ov
{

OV_HOT_PATH int floorDiv (int numerator, int denominator) noexcept
{
    // C++ division truncates towards zero, so an inexact quotient of unlike signs is one too high:
    // -1 / 7 gives 0, floored -1.
    const int q = numerator / denominator;
    const bool inexact = (numerator % denominator) != 0;
    return (inexact && ((numerator < 0) != (denominator < 0))) ? q - 1 : q;
}

int registerBaseNote (int registerIndex) noexcept
{
    return lowestRegisterNote + 12 * registerIndex;
}

OV_HOT_PATH int degreeToNote (int degree, int root, int base, int scale) noexcept
{
    const auto& row = scaleRow (scale);
    const int q = floorDiv (degree, row.count);
    const int k = degree - row.count * q;
    return 12 * q + row.intervals[(size_t) k] + root + base;
}

OV_HOT_PATH int foldIntoMidiRange (int note) noexcept
{
    // Adding 11 rounds the octave count up: 128 drops one octave and 140 two, both to 116.
    if (note > 127)
        return note - 12 * ((note - 127 + 11) / 12);
    if (note < 0)
        return note + 12 * ((-note + 11) / 12);
    return note;
}

OV_HOT_PATH int stepOctaveFromLayer (float value) noexcept
{
    return std::clamp (roundHalfAway (value * 4.0f) - 2, -2, 2);
}

OV_HOT_PATH int pitchForStep (const PitchInputs& in) noexcept
{
    const int shift = std::clamp (in.totalShift, -maxTotalShift, maxTotalShift);
    const int octaves = in.headOctave + in.stepOctave + in.registerIndex;
    const int raw = degreeToNote (in.degree + shift, in.root, lowestRegisterNote + 12 * octaves, in.scale);
    return foldIntoMidiRange (raw);
}

} // namespace ov
