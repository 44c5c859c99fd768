#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ov::ui
{
/** Draws one line of text in the graphics' current font with extra letter spacing (kerning factor),
    without an ellipsis, and leaves the current font as it was. */
void drawTextTracked (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                      juce::Justification justification, float kerning);

/** One line of text laid out as Graphics::drawText lays it out (without an ellipsis) and kept: drawn
    again with the same text, font, box and justification, it draws the same glyphs without laying
    them out or looking them up anew. Like drawText it draws nothing where the box misses the region
    being repainted. */
class LaidOutLine
{
public:
    void draw (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Rectangle<float> box,
               juce::Justification justification);

private:
    bool isLaidOutFor (const juce::String& text, const juce::Font& font, juce::Rectangle<float> box,
                       juce::Justification justification) const;

    juce::String shownText;
    juce::Font shownFont;
    juce::Rectangle<float> shownBox;
    juce::Justification shownJustification { 0 };
    juce::GlyphArrangement glyphs;
    bool laidOut = false;
};
} // namespace ov::ui
