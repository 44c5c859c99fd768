/*
 * Builds the parameter list that the processor hands to its parameter store on construction, and
 * the value texts shown for those parameters. Small helpers turn an ID, a name and a range into
 * one JUCE parameter each and append it to the layout; the global, head and channel groups call
 * them in turn. The order of those calls is the order of the parameters. IDs, limits and defaults
 * come from constants declared elsewhere, while the choice lists are mostly written out here.
 */
#include "ParameterLayout.h"

#include "SwitchParameter.h"

#include "engine/Vocabulary.h"
#include "engine/Names.h"

#include <cmath>

namespace ov
{

namespace
{
constexpr int parameterVersionHint = 1;
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;

juce::ParameterID pid (const juce::String& id)
{
    return { id, parameterVersionHint };
}

void addChoice (Layout& layout, const juce::String& id, const juce::String& name, const juce::StringArray& choices,
                IntRange range)
{
    // The choice's value is an index into the list, so the range must start at 0 and end at the
    // last name: six names need the range 0 to 5. Only debug builds check this.
    jassert (range.minimum == 0 && choices.size() == range.maximum + 1);
    layout.add (std::make_unique<juce::AudioParameterChoice> (pid (id), name, choices, range.defaultValue));
}

void addInt (Layout& layout, const juce::String& id, const juce::String& name, IntRange range,
             std::function<juce::String (int)> text)
{
    // The parameter keeps this function after the call returns, so the text function is moved into
    // it. A maxLength of 0 or less sets no limit of the host's, and the text is then cut at 1024
    // characters.
    auto attributes = juce::AudioParameterIntAttributes().withStringFromValueFunction (
        [text = std::move (text)] (int v, int maxLength) { return text (v).substring (0, maxLength > 0 ? maxLength : 1024); });
    layout.add (std::make_unique<juce::AudioParameterInt> (pid (id), name, range.minimum, range.maximum,
                                                           range.defaultValue, attributes));
}

void addPercent (Layout& layout, const juce::String& id, const juce::String& name, FractionRange range)
{
    // The range has no step, so the text is coarser than the value: 0.496 and 0.504 both read 50%.
    auto attributes = juce::AudioParameterFloatAttributes().withStringFromValueFunction (
        [] (float v, int maxLength) { return percentText (v).substring (0, maxLength > 0 ? maxLength : 1024); });
    layout.add (std::make_unique<juce::AudioParameterFloat> (
        pid (id), name, juce::NormalisableRange<float> (range.minimum, range.maximum), range.defaultValue, attributes));
}

void addBool (Layout& layout, const juce::String& id, const juce::String& name, bool defaultValue)
{
    layout.add (std::make_unique<SwitchParameter> (pid (id), name, defaultValue));
}

juce::String plainNumber (int v)
{
    return juce::String (v);
}

void addGlobalParameters (Layout& layout)
{
    // Choices are saved by position, so reordering a list or inserting into it changes what stored
    // values mean.
    addChoice (layout, paramIds::root, "Key", noteNames(), ranges::root);
    addChoice (layout, paramIds::scale, "Scale", scaleNames(), ranges::scale);
    addChoice (layout, paramIds::registerNote, "Register", { "C0", "C1", "C2", "C3", "C4", "C5" }, ranges::registerNote);
    addChoice (layout, paramIds::rate, "Rate", { "1/4", "1/8", "1/8T", "1/16", "1/16T", "1/32" }, ranges::rate);
    addInt (layout, paramIds::steps, "Length", ranges::steps, plainNumber);
    addPercent (layout, paramIds::swing, "Swing", ranges::swing);
    addPercent (layout, paramIds::gate, "Gate", ranges::gate);
    addPercent (layout, paramIds::glide, "Glide", ranges::glide);
    addInt (layout, paramIds::shift, "Shift", ranges::shift, shiftStepsText);
    addChoice (layout, paramIds::shiftAt, "Shift At", { "Next step", "Next bar" }, ranges::shiftAt);
    addBool (layout, paramIds::keys, "Keys Shift", ranges::keysDefault);
    addBool (layout, paramIds::song, "Song", ranges::songDefault);
    addChoice (layout, paramIds::songEnd, "Song End", { "Loop", "Hold last" }, ranges::songEnd);
}

// A head's range with that head's own default.
IntRange withDefault (IntRange range, const std::array<int, numHeads>& defaults, size_t head)
{
    // The range is a copy, so the shared constant keeps its own default. The index is unchecked:
    // head must be below numHeads.
    range.defaultValue = defaults[head];
    return range;
}

void addHeadParameters (Layout& layout, int head)
{
    const auto name = [head] (const char* part) { return "Head " + headLetter (head) + " " + part; };
    const auto id = [head] (const char* suffix) { return headParamId (head, suffix); };
    const auto h = (size_t) head;

    addBool (layout, id (paramIds::headOn), name ("On"), ranges::headOnDefault);
    addChoice (layout, id (paramIds::headSpeed), name ("Speed"), { "1/4x", "1/3x", "1/2x", "1x", "2x", "3x", "4x" },
               withDefault (ranges::headSpeed, ranges::headSpeedDefaults, h));
    addChoice (layout, id (paramIds::headDir), name ("Direction"), { "Forward", "Backward", "Ping-pong", "Random" },
               withDefault (ranges::headDir, ranges::headDirDefaults, h));
    addInt (layout, id (paramIds::headOct), name ("Octave"), withDefault (ranges::headOct, ranges::headOctDefaults, h),
            octaveText);
    addPercent (layout, id (paramIds::headChance), name ("Chance"), ranges::headChance);
    addInt (layout, id (paramIds::headVel), name ("Velocity"), withDefault (ranges::headVel, ranges::headVelDefaults, h),
            plainNumber);
}

void addHeadChannel (Layout& layout, int head)
{
    addInt (layout, headParamId (head, paramIds::headChannel), "Head " + headLetter (head) + " Channel",
            ranges::headChannel, plainNumber);
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    Layout layout;
    addGlobalParameters (layout);
    for (int head = 0; head < numHeads; ++head)
        addHeadParameters (layout, head);
    // Channels get a pass of their own to stay behind all other parameters. Added in the loop
    // above, the first head's channel would take index 19 (13 globals, then 6 per head) and push
    // every later head's parameters along.
    for (int head = 0; head < numHeads; ++head)
        addHeadChannel (layout, head);
    return layout;
}

// A value of 0.125 gives 12.5 and reads 12%, while 0.375 gives 37.5 and reads 38%.
juce::String percentText (float value)
{
    // Single precision, halves to even (the default floating-point rounding mode).
    return juce::String ((int) std::nearbyint (value * 100.0f)) + "%";
}

// Both 1 and -1 take the singular; 0 reads as plural.
juce::String shiftStepsText (int value)
{
    return signedText (value) + (std::abs (value) == 1 ? " step" : " steps");
}

// The number brings its own minus, so only a plus is added: 2 gives "+2 oct", 0 gives "0 oct", -1
// gives "-1 oct".
juce::String octaveText (int value)
{
    return (value > 0 ? "+" : "") + juce::String (value) + " oct";
}

} // namespace ov
