/*
 * Draws single lines of text in two ways: with letter spacing set for one call, or from a glyph
 * layout kept between paints and rebuilt only when the text, font, box or justification changes.
 */
#include "ui/look/TextDrawing.h"

namespace ov::ui
{
void drawTextTracked (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                      juce::Justification justification, float kerning)
{
    const auto previous = g.getCurrentFont();
    g.setFont (previous.withExtraKerningFactor (kerning));
    g.drawText (text, area, justification, false);
    g.setFont (previous);
}

void LaidOutLine::draw (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Rectangle<float> box,
                        juce::Justification justification)
{
    if (text.isEmpty() || ! g.clipRegionIntersects (box.getSmallestIntegerContainer()))
        return;

    // Colour is not compared, since the glyphs take the graphics' current colour when drawn.
    if (! isLaidOutFor (text, font, box, justification))
    {
        // Adding a line appends to the arrangement, so the old glyphs must go first. The line is
        // laid out at the origin, then justifyGlyphs moves it into the box.
        glyphs.clear();
        glyphs.addCurtailedLineOfText (font, text, 0.0f, 0.0f, box.getWidth(), false);
        glyphs.justifyGlyphs (0, glyphs.getNumGlyphs(), box.getX(), box.getY(), box.getWidth(), box.getHeight(),
                              justification);
        shownText = text;
        shownFont = font;
        shownBox = box;
        shownJustification = justification;
        laidOut = true;
    }

    glyphs.draw (g);
}

bool LaidOutLine::isLaidOutFor (const juce::String& text, const juce::Font& font, juce::Rectangle<float> box,
                                juce::Justification justification) const
{
    // Until the first layout the shown values are mere defaults, so laidOut must be set for a
    // match.
    return laidOut && text == shownText && box == shownBox && justification == shownJustification && font == shownFont;
}
} // namespace ov::ui
