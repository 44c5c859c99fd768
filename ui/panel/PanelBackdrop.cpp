/*
 * Builds the panel's background images on first request and keeps them. The full-size image lays
 * the art over the face, and the design-size image is a half-size copy of that, so asking for a
 * later stage also makes the earlier ones. Callers get references to the kept images, not copies.
 */
#include "ui/panel/PanelBackdrop.h"

#include "ui/look/Images.h"
#include "ui/look/HalfSizeImage.h"
#include "ui/panel/PanelArt.h"

namespace ov::ui
{
JUCE_IMPLEMENT_SINGLETON (PanelBackdrop)

PanelBackdrop::~PanelBackdrop()
{
    // Clears the singleton's pointer so that it cannot outlive the object.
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
    {
        const auto& overlay = getArt();
        fullSize = juce::Image (juce::Image::ARGB, overlay.getWidth(), overlay.getHeight(), true);
        juce::Graphics g (fullSize);

        // The face is drawn into the overlay's size; a missing face leaves the art on transparency.
        if (const auto face = loadImage ("face"); face.isValid())
            g.drawImage (face, fullSize.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);

        g.drawImageAt (overlay, 0, 0);
    }

    return fullSize;
}

const juce::Image& PanelBackdrop::getDesignSize()
{
    if (! designSize.isValid())
        designSize = halfSizeImage (getFullSize());

    return designSize;
}
} // namespace ov::ui
