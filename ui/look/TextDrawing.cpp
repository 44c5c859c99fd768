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
} // namespace ov::ui
