#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ov::ui
{
/** The embedded PNG named baseName + "_png", decoded through the image cache; a null image when
    no such resource is embedded. */
juce::Image loadImage (const juce::String& baseName);

/** The same decoding through the image cache alone; safe on any thread. */
juce::Image decodeEmbeddedImage (const juce::String& baseName);

/** Draws double-resolution artwork at half its pixel size, centred on centre, at the given opacity.
    Draws nothing for a null image or an opacity of 0 or less. */
void drawImageCentred (juce::Graphics& g, const juce::Image& image, juce::Point<float> centre, float opacity);

/** Draws double-resolution artwork stretched over area (normally half its pixel size). */
void drawImageInto (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area);

/** Copies image unscaled with its top left corner at topLeft, at the given opacity, as a drawn
    image would come out where one image pixel lands on one target pixel. The renderer walks the
    region being repainted rectangle by rectangle instead of cutting the image's area down to it:
    cheaper when that region is a few rectangles spread far apart, dearer per pixel. */
void blitImageAt (juce::Graphics& g, const juce::Image& image, juce::Point<int> topLeft, float opacity);
} // namespace ov::ui
