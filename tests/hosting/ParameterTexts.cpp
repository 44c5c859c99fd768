/*
 * Works out the text a parameter should show at a normalised value, independently of the plug-in,
 * from tables written out here. A host name is first reduced to a kind, so the four heads share
 * one set of entries. The kind is then looked up among the choices, the whole numbers and the
 * percentages in turn, and the first table that has it decides how the value is rounded and
 * worded. Enumerated kinds are exactly those in the choice table.
 */
#include "ParameterTexts.h"

#include <cmath>
#include <map>

namespace ov::hosting
{

namespace
{
// Host names of the head parameters repeat for heads A to D.
juce::String kindOf (const juce::String& name)
{
    // Drops the head's letter and the space after it: "Head B Chance" leaves "B Chance", then
    // "Chance", and gives "Head Chance".
    return name.startsWith ("Head ") ? "Head " + name.fromFirstOccurrenceOf ("Head ", false, false).substring (2) : name;
}

const std::map<juce::String, juce::StringArray>& choiceTexts()
{
    // A text's position is its legal value's index, so the order within each list matters as much
    // as the words.
    static const std::map<juce::String, juce::StringArray> texts {
        { "Key", { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" } },
        { "Scale", { "Major", "Minor", "Dorian", "Phrygian", "Lydian", "Mixolydian", "Harmonic Minor", "Major Pent", "Minor Pent" } },
        { "Register", { "C0", "C1", "C2", "C3", "C4", "C5" } },
        { "Rate", { "1/4", "1/8", "1/8T", "1/16", "1/16T", "1/32" } },
        { "Shift At", { "Next step", "Next bar" } },
        { "Song End", { "Loop", "Hold last" } },
        { "Head Speed", { "1/4x", "1/3x", "1/2x", "1x", "2x", "3x", "4x" } },
        { "Head Direction", { "Forward", "Backward", "Ping-pong", "Random" } },
        { "Keys Shift", { "Off", "On" } },
        { "Song", { "Off", "On" } },
        { "Head On", { "Off", "On" } },
    };
    return texts;
}

struct WholeNumber
{
    int lo, hi;
    juce::String (*text) (int);
};

juce::String plain (int v) { return juce::String (v); }
// Zero takes no sign and the plural: -1 gives "-1 step", 0 "0 steps", 2 "+2 steps".
juce::String steps (int v) { return (v > 0 ? "+" : "") + juce::String (v) + (std::abs (v) == 1 ? " step" : " steps"); }
juce::String octave (int v) { return (v > 0 ? "+" : "") + juce::String (v) + " oct"; }

const std::map<juce::String, WholeNumber>& wholeNumbers()
{
    static const std::map<juce::String, WholeNumber> numbers {
        { "Length", { 1, 16, plain } },
        { "Shift", { -14, 14, steps } },
        { "Head Octave", { -2, 2, octave } },
        { "Head Velocity", { 1, 127, plain } },
        { "Head Channel", { 1, 16, plain } },
    };
    return numbers;
}

const std::map<juce::String, juce::Range<float>>& percentages()
{
    static const std::map<juce::String, juce::Range<float>> ranges {
        { "Swing", { 0.0f, 1.0f } },
        { "Gate", { 0.05f, 1.0f } },
        { "Glide", { 0.0f, 1.0f } },
        { "Head Chance", { 0.0f, 1.0f } },
    };
    return ranges;
}

// The nearest of `count` evenly spaced legal values, from one half up (as the parameters snap).
int nearestIndex (float v, int count)
{
    // With two values 0.538 gives floor (1.038) = 1, the upper one. `v` must lie in 0..1, or the
    // index leaves the list.
    return (int) std::floor (v * (float) (count - 1) + 0.5f);
}
} // namespace

bool isEnumerated (const juce::String& parameterName)
{
    return choiceTexts().count (kindOf (parameterName)) > 0;
}

juce::String expectedValueText (const juce::String& parameterName, float v)
{
    const auto kind = kindOf (parameterName);

    if (const auto it = choiceTexts().find (kind); it != choiceTexts().end())
        return it->second[nearestIndex (v, it->second.size())];

    // Both ends count, hence the + 1: Shift has 29 values, so 0.5 gives index 14 and -14 + 14
    // reads "0 steps".
    if (const auto it = wholeNumbers().find (kind); it != wholeNumbers().end())
        return it->second.text (it->second.lo + nearestIndex (v, it->second.hi - it->second.lo + 1));

    if (const auto it = percentages().find (kind); it != percentages().end())
    {
        const float real = it->second.getStart() + it->second.getLength() * v;
        // Under the default rounding mode a tie goes to the even number, unlike the snapping
        // above: Swing at 0.125 is 12.5 and reads "12%".
        return juce::String ((int) std::nearbyint (real * 100.0f)) + "%";
    }

    return "(unknown parameter " + parameterName + ")";
}

} // namespace ov::hosting
