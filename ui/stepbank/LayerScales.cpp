/*
 * Converts between slider values, scale degrees and printed text, with one table row for each edit
 * layer. The layer number is clamped before it is used, so a wrong one behaves like the nearest
 * valid layer. The step bank snaps a pointer position with quantise() before storing it, and the
 * NOTE layer then goes through degreeFromValue(), whose inverse is valueOfDegree().
 */
#include "ui/stepbank/LayerScales.h"

#include "engine/Names.h"
#include "engine/Pitch.h"
#include "engine/Score.h"

namespace ov::ui
{
namespace
{
constexpr int noteSteps = maxDegree + 1;   // REST plus degrees 0..13 below the top degree 14

// Indexed by layer number: NOTE, VELOCITY, CHANCE, GATE, RATCHET, OCTAVE.
constexpr LayerScale scales[numLayers] {
    { 16, 8.4f, noteSteps, 0.0f },
    { 11, 9.0f, 0, 1.0f },
    { 11, 9.0f, 0, 1.0f },
    { 11, 9.0f, 0, 0.5f },
    { 4, 9.0f, 3, 0.0f },
    { 5, 9.0f, 4, 0.5f },
};

int clampLayer (int layer) noexcept { return juce::jlimit (0, numLayers - 1, layer); }

juce::String percentScaleLabel (int tick)
{
    return tick % 5 == 0 ? juce::String (tick * 10) : juce::String();
}

juce::String gateScaleLabel (int tick)
{
    switch (tick)
    {
        // A gate value of 0.5 means x1, so the middle tick carries x1 and the top one x2, in step
        // with layerValueText().
        case 0:  return "0";
        case 5:  return "x1";
        case 10: return "x2";
        default: return {};
    }
}
} // namespace

const LayerScale& layerScale (int layer) noexcept
{
    return scales[clampLayer (layer)];
}

juce::String tickLabel (int layer, int tick)
{
    switch (clampLayer (layer))
    {
        // Tick 0 is REST and tick n is degree n - 1, so printed degrees count from 1.
        case layerNote:     return tick == 0 ? juce::String ("R") : juce::String (tick);
        case layerVelocity:
        case layerChance:   return percentScaleLabel (tick);
        case layerGate:     return gateScaleLabel (tick);
        case layerRatchet:  return juce::String (tick + 1);
        default:            return signedText (tick - 2);
    }
}

bool isMajorTick (int layer, int tick) noexcept
{
    switch (clampLayer (layer))
    {
        // Ticks 1, 8 and 15 stand for degrees 0, 7 and 14, which are octaves of the root in a
        // seven-note scale.
        case layerNote:     return tick == 0 || tick % 7 == 1;
        case layerVelocity:
        case layerChance:
        case layerGate:     return tick % 5 == 0;
        default:            return true;
    }
}

float quantise (int layer, float value) noexcept
{
    const auto steps = layerScale (layer).quantumSteps;

    // Besides leaving continuous layers alone, this return keeps the division below from dividing
    // by zero.
    if (steps == 0)
        return value;

    // On the RATCHET layer 0.4 becomes 1.2 steps, rounds to 1 and returns 1/3, which reads as x2.
    return (float) roundHalfAway (value * (float) steps) / (float) steps;
}

int degreeFromValue (float value) noexcept
{
    // The value 0.5 gives 7.5, rounds to 8 and becomes degree 7; valueOfDegree (7) then returns
    // 8/15, the snapped position.
    return juce::jlimit (restDegree, maxDegree, roundHalfAway (value * (float) noteSteps) - 1);
}

float valueOfDegree (int degree) noexcept
{
    return (float) (juce::jlimit (restDegree, maxDegree, degree) + 1) / (float) noteSteps;
}

juce::String layerValueText (int layer, float value)
{
    switch (clampLayer (layer))
    {
        case layerGate:
            return "x" + juce::String (2.0 * (double) value, 2);
        case layerRatchet:
            return "x" + juce::String (juce::jlimit (1, 4, roundHalfAway (3.0f * value) + 1));
        case layerOctave:
            return signedText (stepOctaveFromLayer (value)) + " OCT";
        default:
            return juce::String (roundHalfAway (100.0f * value)) + "%";
    }
}
} // namespace ov::ui
