#include "ui/look/Images.h"

#include "BinaryData.h"
#include "ui/look/HalfSizeImage.h"
#include "ui/look/PixelScale.h"

#include <map>

namespace ov::ui
{
namespace
{
/** The embedded images that have been loaded, each with a copy averaged down to half its size,
    made the first time it is drawn at or below the design scale. Drawing that copy instead of
    shrinking the double-resolution original on every paint gives the same picture, better
    filtered, for a fraction of the cost (a plain copy at scale 1). Only small images from loadImage
    are kept (keys, lamps, LEDs, caps, levers, the glass): the set is bounded by the embedded
    resources and holds about 3 MB; the face and the film strips are drawn otherwise. Message thread
    only. */
class DesignSizeCopies : private juce::DeletedAtShutdown
{
public:
    ~DesignSizeCopies() override { clearSingletonInstance(); }

    void remember (const juce::Image& image)
    {
        if (image.isValid() && image.getWidth() * image.getHeight() <= maxPixels)
            copies.try_emplace (image.getPixelData(), Entry { image, {} });
    }

    /** The half-size copy of a loaded image, or a null image for any other image. */
    const juce::Image* find (const juce::Image& image)
    {
        const auto entry = copies.find (image.getPixelData());

        if (entry == copies.end())
            return nullptr;

        if (! entry->second.half.isValid())
            entry->second.half = halfSizeImage (entry->second.original);

        return &entry->second.half;
    }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (DesignSizeCopies)

private:
    static constexpr int maxPixels = 1 << 19;

    struct Entry
    {
        juce::Image original; // keeps the pixel data, and so the key, alive
        juce::Image half;
    };

    std::map<const juce::ImagePixelData*, Entry> copies;
};

JUCE_IMPLEMENT_SINGLETON (DesignSizeCopies)

/** The image to draw for artwork shown at half its size: the averaged copy when the drawing is at
    or below the design scale and one exists, else the image itself. */
const juce::Image& imageToDraw (juce::Graphics& g, const juce::Image& image)
{
    if (isAtOrBelowDesignScale (g.getInternalContext().getPhysicalPixelScaleFactor()))
        if (const auto* half = DesignSizeCopies::getInstance()->find (image))
            return *half;

    return image;
}
} // namespace

juce::Image decodeEmbeddedImage (const juce::String& baseName)
{
    const auto resourceName = baseName + "_png";
    int size = 0;
    const auto* data = BinaryData::getNamedResource (resourceName.toRawUTF8(), size);

    if (data == nullptr || size <= 0)
        return {};

    return juce::ImageCache::getFromMemory (data, size);
}

juce::Image loadImage (const juce::String& baseName)
{
    auto image = decodeEmbeddedImage (baseName);
    DesignSizeCopies::getInstance()->remember (image);
    return image;
}

void drawImageInto (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area)
{
    // The renderer sets up a transformed image's outline and clips it to the region before it
    // finds there is nothing to draw; an image wholly outside the region is left out at once.
    if (! image.isValid() || ! g.clipRegionIntersects (area.expanded (1.0f).getSmallestIntegerContainer()))
        return;

    const auto& drawn = imageToDraw (g, image);
    g.drawImageTransformed (drawn, juce::RectanglePlacement (juce::RectanglePlacement::stretchToFit)
                                       .getTransformToFit (drawn.getBounds().toFloat(), area));
}

void drawImageCentred (juce::Graphics& g, const juce::Image& image, juce::Point<float> centre, float opacity)
{
    if (! image.isValid() || opacity <= 0.0f)
        return;

    const auto target = juce::Rectangle<float> ((float) image.getWidth() * 0.5f, (float) image.getHeight() * 0.5f)
                            .withCentre (centre);

    g.setOpacity (opacity);
    drawImageInto (g, image, target);
    g.setOpacity (1.0f);
}

void blitImageAt (juce::Graphics& g, const juce::Image& image, juce::Point<int> topLeft, float opacity)
{
    if (! image.isValid() || opacity <= 0.0f)
        return;

    // An image fill over the image's own rectangle never repeats the image, and a filled rectangle
    // is clipped as a list of rectangles, where a drawn image would be clipped as an edge table.
    juce::Graphics::ScopedSaveState state (g);
    g.setFillType (juce::FillType (image, juce::AffineTransform::translation ((float) topLeft.x, (float) topLeft.y)));
    g.setOpacity (opacity);
    g.fillRect (image.getBounds() + topLeft);
}
} // namespace ov::ui
