#pragma once

#include <juce_core/juce_core.h>

namespace ov::ui
{
/** How the step sliders read for one edit layer (0 NOTE .. 5 OCTAVE): the printed scale, how a
    slider position is quantised and what a right-click or double-click sets.

    A slider value v is 0..1 from the bottom of the travel to the top: a float layer's own value, or
    (degree + 1) / 15 on the NOTE layer, so REST sits at the bottom and degree 14 at the top. */
struct LayerScale
{
    int ticks;           // printed ticks, from the bottom of the travel to the top
    float labelHeight;   // label font height
    int quantumSteps;    // values snap to multiples of 1 / quantumSteps; 0 = continuous
    float restValue;     // what a right-click, a double-click or a right-drag sets
};

/** The scale of an edit layer; layers outside 0..5 are clamped. */
const LayerScale& layerScale (int layer) noexcept;

/** The label of tick j (0 = bottom), empty where the scale prints none. */
juce::String tickLabel (int layer, int tick);

/** Major ticks print brighter and longer. */
bool isMajorTick (int layer, int tick) noexcept;

/** A slider value snapped to the layer's steps (unchanged on continuous layers). */
float quantise (int layer, float value) noexcept;

/** The NOTE layer's degree for a slider value: -1 (REST) .. 14. */
int degreeFromValue (float value) noexcept;

/** The NOTE layer's slider value of a degree (-1 = REST). */
float valueOfDegree (int degree) noexcept;

/** What a float layer's value means, as the step bank reports it: "64%", "x1.00", "x3", "+1 OCT". */
juce::String layerValueText (int layer, float value);
} // namespace ov::ui
