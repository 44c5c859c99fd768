#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ov::ui
{
/** Everything static under the panel's controls, made once per process and shared by every panel:
    the printed artwork (rendered at double resolution on first use), and the face with the artwork
    already laid over it, at double resolution and, averaged down, at the design size. A panel then
    paints its background with one image blit: the design-size copy at or below scale 1 (at exactly
    1 a plain copy), the double-resolution one above. Both are kept without an alpha channel when
    the face covers everything, as it does. Freed when JUCE shuts down. */
class PanelBackdrop : private juce::DeletedAtShutdown
{
public:
    PanelBackdrop() = default;
    ~PanelBackdrop() override;

    /** The printed artwork alone, 2720 x 1840, transparent where nothing is printed. */
    const juce::Image& getArt();

    /** Face and artwork at 2720 x 1840. */
    const juce::Image& getFullSize();

    /** Face and artwork at 1360 x 920, each pixel the average of the 2 x 2 it stands for. */
    const juce::Image& getDesignSize();

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (PanelBackdrop)

private:
    /** The face stretched to the overlay's size with the overlay drawn over it. */
    static juce::Image faceUnder (const juce::Image& face, const juce::Image& overlay);
    /** Whether every pixel of the image is opaque; false for a null image. */
    static bool isOpaque (const juce::Image&);

    juce::Image art, fullSize, designSize;

    JUCE_DECLARE_NON_COPYABLE (PanelBackdrop)
};
} // namespace ov::ui
