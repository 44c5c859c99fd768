#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ov::ui
{
/** The image at half its size, each pixel the average of the 2 x 2 pixels it replaces. Drawn much
    smaller than its own size, double-resolution artwork would otherwise alias: the renderer samples
    it without averaging, so thin legends break up. A null image gives a null image. */
juce::Image halfSizeImage (const juce::Image& image);
} // namespace ov::ui
