/*
 * Turns parameter values and note numbers into display text; the tables are built on first call
 * and then shared by reference.
 */
#include "Names.h"

#include "Pitch.h"

namespace ov
{

const juce::StringArray& noteNames()
{
    static const juce::StringArray names { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    return names;
}

const juce::StringArray& scaleNames()
{
    static const juce::StringArray names { "Major",      "Minor",          "Dorian",     "Phrygian",  "Lydian",
                                           "Mixolydian", "Harmonic Minor", "Major Pent", "Minor Pent" };
    return names;
}

const juce::StringArray& layerNames()
{
    static const juce::StringArray names { "NOTE", "VELOCITY", "CHANCE", "GATE", "RATCHET", "OCTAVE" };
    return names;
}

juce::String signedText (int value)
{
    return value > 0 ? "+" + juce::String (value) : juce::String (value);
}

juce::String midiNoteName (int note)
{
    // Floored division keeps negative notes right: 60 gives 5 - 2 = 3, so C3, while -1 gives
    // octave -3 and index 11, so B-3.
    const int octave = floorDiv (note, 12) - 2;
    return noteNames()[note - 12 * floorDiv (note, 12)] + juce::String (octave);
}

} // namespace ov
