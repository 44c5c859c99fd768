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
    juce::Image result (juce::Image::ARGB, overlay.getWidth(), overlay.getHeight(), true);
    juce::Graphics g (result);

    // A missing face leaves the art on transparency.
    if (face.isValid())
        g.drawImage (face, result.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);

    g.drawImageAt (overlay, 0, 0);
    return result;
}
} // namespace ov::ui
