#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ov::ui
{
/** A lamp whose brightness the panel sets; it cross-fades its lit image over its unlit one and
    ignores the mouse. */
class Lamp : public juce::Component
{
public:
    explicit Lamp (const juce::String& imageBaseName);

    /** Sets the brightness (clamped to 0..1). Changes of 0.02 or less are ignored, except that
        going fully dark always takes effect, so setting every lamp on every tick stays cheap. */
    void setLevel (float x);
    float getLevel() const noexcept { return level; }

    /** The pixel width of the lit image (0 when it is missing). */
    int getImageWidth() const noexcept { return onImage.getWidth(); }

    void paint (juce::Graphics&) override;

private:
    juce::Image onImage, offImage;
    float level = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lamp)
};
} // namespace ov::ui
