/*
 * Shrinks an image to half its size by averaging blocks of 2 x 2 pixels; drawing in Images.cpp
 * keeps the result and uses it at or below the design scale.
 */
#include "ui/look/HalfSizeImage.h"

namespace ov::ui
{
juce::Image halfSizeImage (const juce::Image& image)
{
    if (! image.isValid())
        return {};

    // The casts to PixelARGB below hold only for this format, so other formats are converted
    // first.
    const auto source = image.convertedToFormat (juce::Image::ARGB);
    // Odd sizes round down: a width of 5 gives 2, and the fifth column is not read. The minimum of
    // 1 keeps a one-pixel side from becoming 0.
    const auto width = juce::jmax (1, source.getWidth() / 2), height = juce::jmax (1, source.getHeight() / 2);
    juce::Image half (juce::Image::ARGB, width, height, false);

    const juce::Image::BitmapData in (source, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData out (half, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < height; ++y)
    {
        const auto* row0 = in.getLinePointer (juce::jmin (2 * y, source.getHeight() - 1));
        const auto* row1 = in.getLinePointer (juce::jmin (2 * y + 1, source.getHeight() - 1));
        auto* target = out.getLinePointer (y);

        for (int x = 0; x < width; ++x)
        {
            // The clamp acts only on a one-pixel side, where x1 becomes 0 and that column counts
            // twice.
            const auto x0 = juce::jmin (2 * x, source.getWidth() - 1), x1 = juce::jmin (2 * x + 1, source.getWidth() - 1);
            const juce::PixelARGB* quad[] = { reinterpret_cast<const juce::PixelARGB*> (row0 + x0 * in.pixelStride),
                                              reinterpret_cast<const juce::PixelARGB*> (row0 + x1 * in.pixelStride),
                                              reinterpret_cast<const juce::PixelARGB*> (row1 + x0 * in.pixelStride),
                                              reinterpret_cast<const juce::PixelARGB*> (row1 + x1 * in.pixelStride) };
            // The pixels are premultiplied, so plain averages of all four channels are exact.
            int a = 2, r = 2, g = 2, b = 2;

            // Starting each sum at 2 rounds to nearest: 255, 255, 255 and 254 give 1021 / 4 = 255,
            // not 254. The largest sum, 1022, still gives 255.
            for (const auto* p : quad)
            {
                a += p->getAlpha();
                r += p->getRed();
                g += p->getGreen();
                b += p->getBlue();
            }

            reinterpret_cast<juce::PixelARGB*> (target + x * out.pixelStride)
                ->setARGB ((juce::uint8) (a / 4), (juce::uint8) (r / 4), (juce::uint8) (g / 4), (juce::uint8) (b / 4));
        }
    }

    return half;
}
} // namespace ov::ui
