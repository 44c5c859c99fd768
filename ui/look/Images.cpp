#include "ui/look/Images.h"

#include "BinaryData.h"

namespace ov::ui
{
juce::Image loadImage (const juce::String& baseName)
{
    const auto resourceName = baseName + "_png";
    int size = 0;
    const auto* data = BinaryData::getNamedResource (resourceName.toRawUTF8(), size);

    if (data == nullptr || size <= 0)
        return {};

    return juce::ImageCache::getFromMemory (data, size);
}

void drawImageCentred (juce::Graphics& g, const juce::Image& image, juce::Point<float> centre, float opacity)
{
    if (! image.isValid() || opacity <= 0.0f)
        return;

    const auto source = image.getBounds().toFloat();
    const auto target = juce::Rectangle<float> (source.getWidth() * 0.5f, source.getHeight() * 0.5f)
                            .withCentre (centre);

    g.setOpacity (opacity);
    g.drawImageTransformed (image, juce::RectanglePlacement (juce::RectanglePlacement::stretchToFit)
                                       .getTransformToFit (source, target));
    g.setOpacity (1.0f);
}
} // namespace ov::ui
