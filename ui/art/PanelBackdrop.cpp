#include "ui/art/PanelBackdrop.h"

#include "ui/look/Images.h"
#include "ui/look/HalfSizeImage.h"
#include "ui/art/PanelArt.h"

namespace ov::ui
{
JUCE_IMPLEMENT_SINGLETON (PanelBackdrop)

PanelBackdrop::~PanelBackdrop()
{
    clearSingletonInstance();
}

const juce::Image& PanelBackdrop::getArt()
{
    if (! art.isValid())
        art = renderPanelArtImage();

    return art;
}

const juce::Image& PanelBackdrop::getFullSize()
{
    if (! fullSize.isValid())
        fullSize = faceUnder (decodeEmbeddedImage ("face"), getArt());

    return fullSize;
}

const juce::Image& PanelBackdrop::getDesignSize()
{
    // Averaged from the double-resolution face and art separately, so the double-resolution
    // composite is only made (and kept) once the panel is shown above its design size.
    if (! designSize.isValid())
        designSize = faceUnder (halfSizeImage (decodeEmbeddedImage ("face")), halfSizeImage (getArt()));

    return designSize;
}

juce::Image PanelBackdrop::faceUnder (const juce::Image& face, const juce::Image& overlay)
{
    // Over a face that covers it all, every pixel is opaque, and an opaque pixel replaces what is
    // under it whether it carries an alpha of 255 or none: without the channel the image is a
    // quarter smaller and its copies skip the blending. A missing face leaves the art on
    // transparency.
    const auto format = isOpaque (face) ? juce::Image::RGB : juce::Image::ARGB;
    juce::Image result (format, overlay.getWidth(), overlay.getHeight(), true);
    juce::Graphics g (result);

    if (face.isValid())
        g.drawImage (face, result.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);

    g.drawImageAt (overlay, 0, 0);
    return result;
}

bool PanelBackdrop::isOpaque (const juce::Image& image)
{
    if (image.getFormat() == juce::Image::RGB)
        return true;

    if (image.getFormat() != juce::Image::ARGB)
        return false;

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < image.getHeight(); ++y)
    {
        const auto* line = reinterpret_cast<const juce::PixelARGB*> (pixels.getLinePointer (y));

        for (int x = 0; x < image.getWidth(); ++x)
            if (line[x].getAlpha() != 255)
                return false;
    }

    return true;
}
} // namespace ov::ui
