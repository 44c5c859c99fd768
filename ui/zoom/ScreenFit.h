#pragma once

#include <juce_graphics/juce_graphics.h>

// Whether the editor's window fits a display at a scale of the panel. A host puts its own frame, title
// bar and toolbar around the editor, so room is left for those.
namespace ov::ui::zoom
{
constexpr int frameAllowanceX = 40;
constexpr int frameAllowanceY = 110;

/** The largest scale at which the editor's window, with room for the host's frame, fits `workArea`
    (not held to any limit). */
double largestFittingScale (juce::Rectangle<int> workArea) noexcept;

/** Whether the editor's window at `scale` fits `workArea`; the smallest size always does. */
bool fitsAt (double scale, juce::Rectangle<int> workArea) noexcept;
} // namespace ov::ui::zoom
