#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

/** The arithmetic the editable readouts share. */
namespace ov::ui::readout
{
/** Pixels of vertical drag per unit. */
inline constexpr int pixelsPerUnit = 10;

/** The value a drag asks for: the start value plus one unit per 10 pixels up (the rounded distance
    divided with truncation toward zero), before any clamping. */
inline int dragTarget (int startValue, const juce::MouseEvent& e)
{
    return startValue - e.getDistanceFromDragStartY() / pixelsPerUnit;
}

/** Adds a wheel movement to the accumulator; returns +1 or -1 (and empties it) once its magnitude
    reaches 1, else 0. The accumulator is not reset when the direction changes. */
inline int wheelSteps (float& accumulator, const juce::MouseWheelDetails& wheel)
{
    accumulator += wheel.deltaY * 6.0f;

    if (std::abs (accumulator) < 1.0f)
        return 0;

    const auto step = accumulator > 0.0f ? 1 : -1;
    accumulator = 0.0f;
    return step;
}
} // namespace ov::ui::readout
