/*
 * Draws the unlit image at full opacity with the lit one over it at the lamp's level, repainting
 * when a new level differs enough.
 */
#include "ui/widgets/Lamp.h"

#include "ui/look/Images.h"

#include <cmath>

namespace ov::ui
{
namespace
{
constexpr float repaintThreshold = 0.02f;
} // namespace

Lamp::Lamp (const juce::String& imageBaseName)
    : onImage (loadImage (imageBaseName + "_on")),
      offImage (loadImage (imageBaseName + "_off"))
{
    setInterceptsMouseClicks (false, false);
}

void Lamp::setLevel (float x)
{
    x = juce::jlimit (0.0f, 1.0f, x);
    const auto goesDark = x == 0.0f && level != 0.0f;

    // The comparison is with the last accepted level, so slow fades still show: from 0.50, 0.51 is
    // skipped but 0.53 is taken.
    if (std::abs (x - level) > repaintThreshold || goesDark)
    {
        level = x;
        repaint();
    }
}

void Lamp::paint (juce::Graphics& g)
{
    const auto centre = getLocalBounds().toFloat().getCentre();
    drawImageCentred (g, offImage, centre, 1.0f);
    drawImageCentred (g, onImage, centre, level);
}
} // namespace ov::ui
