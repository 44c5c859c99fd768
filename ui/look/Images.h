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
} // namespace ov::ui
