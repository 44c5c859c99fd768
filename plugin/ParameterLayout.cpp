#include "ParameterLayout.h"

#include "SwitchParameter.h"

#include "engine/EngineTypes.h"
#include "engine/Names.h"

#include <cmath>

namespace ov
{

const std::array<const char*, numGlobalParameters> globalParameterIds { paramIds::root,   paramIds::scale,  paramIds::registerNote,
                                                                        paramIds::rate,   paramIds::steps,  paramIds::swing,
                                                                        paramIds::gate,   paramIds::glide,  paramIds::shift,
                                                                        paramIds::shiftAt, paramIds::keys,  paramIds::song,
                                                                        paramIds::songEnd };

const std::array<const char*, numHeadParameters> headParameterSuffixes { paramIds::headOn,  paramIds::headSpeed,
                                                                         paramIds::headDir, paramIds::headOct,
                                                                         paramIds::headChance, paramIds::headVel };

namespace
{
constexpr int parameterVersionHint = 1;
constexpr std::array<const char*, numHeads> headLetters { "A", "B", "C", "D" };

// Head defaults for heads A, B, C, D.
constexpr std::array<int, numHeads> defaultHeadSpeed { 3, 4, 2, 5 };
constexpr std::array<int, numHeads> defaultHeadDir { 0, 0, 1, 2 };
constexpr std::array<int, numHeads> defaultHeadOct { 0, 1, -1, 0 };
constexpr std::array<int, numHeads> defaultHeadVel { 100, 84, 96, 76 };

using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;

juce::ParameterID pid (const juce::String& id)
{
    return { id, parameterVersionHint };
}

void addChoice (Layout& layout, const juce::String& id, const juce::String& name, const juce::StringArray& choices,
                int defaultIndex)
{
    layout.add (std::make_unique<juce::AudioParameterChoice> (pid (id), name, choices, defaultIndex));
}

void addInt (Layout& layout, const juce::String& id, const juce::String& name, int lo, int hi, int defaultValue,
             std::function<juce::String (int)> text)
{
    auto attributes = juce::AudioParameterIntAttributes().withStringFromValueFunction (
        [text = std::move (text)] (int v, int maxLength) { return text (v).substring (0, maxLength > 0 ? maxLength : 1024); });
    layout.add (std::make_unique<juce::AudioParameterInt> (pid (id), name, lo, hi, defaultValue, attributes));
}

void addPercent (Layout& layout, const juce::String& id, const juce::String& name, float lo, float hi, float defaultValue)
{
    auto attributes = juce::AudioParameterFloatAttributes().withStringFromValueFunction (
        [] (float v, int maxLength) { return percentText (v).substring (0, maxLength > 0 ? maxLength : 1024); });
    layout.add (std::make_unique<juce::AudioParameterFloat> (pid (id), name, juce::NormalisableRange<float> (lo, hi),
                                                             defaultValue, attributes));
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
    addChoice (layout, paramIds::root, "Key", noteNames(), 0);
    addChoice (layout, paramIds::scale, "Scale", scaleNames(), 2);
    addChoice (layout, paramIds::registerNote, "Register", { "C0", "C1", "C2", "C3", "C4", "C5" }, 2);
    addChoice (layout, paramIds::rate, "Rate", { "1/4", "1/8", "1/8T", "1/16", "1/16T", "1/32" }, 3);
    addInt (layout, paramIds::steps, "Length", 1, 16, 16, plainNumber);
    addPercent (layout, paramIds::swing, "Swing", 0.0f, 1.0f, 0.0f);
    addPercent (layout, paramIds::gate, "Gate", 0.05f, 1.0f, 0.85f);
    addPercent (layout, paramIds::glide, "Glide", 0.0f, 1.0f, 0.0f);
    addInt (layout, paramIds::shift, "Shift", -14, 14, 0, shiftStepsText);
    addChoice (layout, paramIds::shiftAt, "Shift At", { "Next step", "Next bar" }, 0);
    addBool (layout, paramIds::keys, "Keys Shift", false);
    addBool (layout, paramIds::song, "Song", false);
    addChoice (layout, paramIds::songEnd, "Song End", { "Loop", "Hold last" }, 0);
}

void addHeadParameters (Layout& layout, int head)
{
    const auto name = [head] (const char* part) { return juce::String ("Head ") + headLetters[(size_t) head] + " " + part; };
    const auto id = [head] (const char* suffix) { return headParamId (head, suffix); };
    const auto h = (size_t) head;

    addBool (layout, id (paramIds::headOn), name ("On"), true);
    addChoice (layout, id (paramIds::headSpeed), name ("Speed"), { "1/4x", "1/3x", "1/2x", "1x", "2x", "3x", "4x" },
               defaultHeadSpeed[h]);
    addChoice (layout, id (paramIds::headDir), name ("Direction"), { "Forward", "Backward", "Ping-pong", "Random" },
               defaultHeadDir[h]);
    addInt (layout, id (paramIds::headOct), name ("Octave"), -2, 2, defaultHeadOct[h], octaveText);
    addPercent (layout, id (paramIds::headChance), name ("Chance"), 0.0f, 1.0f, 1.0f);
    addInt (layout, id (paramIds::headVel), name ("Velocity"), 1, 127, defaultHeadVel[h], plainNumber);
}
} // namespace

juce::StringArray allParameterIds()
{
    juce::StringArray ids;
    for (auto* id : globalParameterIds)
        ids.add (id);
    for (int head = 0; head < numHeads; ++head)
        for (auto* suffix : headParameterSuffixes)
            ids.add (headParamId (head, suffix));
    return ids;
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    Layout layout;
    addGlobalParameters (layout);
    for (int head = 0; head < numHeads; ++head)
        addHeadParameters (layout, head);
    return layout;
}

juce::String percentText (float value)
{
    // Single precision, halves to even (the default floating-point rounding mode).
    return juce::String ((int) std::nearbyint (value * 100.0f)) + "%";
}

juce::String shiftStepsText (int value)
{
    return signedText (value) + (std::abs (value) == 1 ? " step" : " steps");
}

juce::String octaveText (int value)
{
    return (value > 0 ? "+" : "") + juce::String (value) + " oct";
}

} // namespace ov
