#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ov::snapshot
{
/** Paints a piece of the panel face that has no windows cut into it (inside the step bank's frame)
    stretched over a review sheet, so widgets and displays sit on the real paint without stray
    bezels from the panel layout. */
inline void paintPlainFace (juce::Graphics& g, const juce::Image& face, juce::Rectangle<float> area)
{
    if (! face.isValid())
        return;

    const juce::Rectangle<int> plain { 740, 820, 1340, 740 }; // face pixels, inside "STEPS"
    g.drawImage (face.getClippedImage (plain.getIntersection (face.getBounds())), area,
                 juce::RectanglePlacement::fillDestination);
}

} // namespace ov::snapshot
