#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ov::ui
{
/** Draws one line of text in the graphics' current font with extra letter spacing (kerning factor),
    without an ellipsis, and leaves the current font as it was. */
void drawTextTracked (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                      juce::Justification justification, float kerning);
} // namespace ov::ui
