#pragma once

#include "ui/look/TextDrawing.h"
#include "ui/widgets/KeyGlyph.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ov::ui
{
/** A push key that runs onClick when pressed; it shows a triangle glyph or its label. */
class Key : public juce::Component
{
public:
    Key (const juce::String& imageBaseName, const juce::String& label, juce::Colour colour);

    std::function<void()> onClick;
    juce::String label;
    float glyphSize = 9.0f;
    KeyGlyph glyph = KeyGlyph::none;

    bool isPressed() const noexcept { return pressed; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    void paintGlyph (juce::Graphics&, float sink) const;

    juce::Image upImage, downImage;
    juce::Colour colour;
    bool pressed = false;
    LaidOutLine labelLine;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Key)
};
} // namespace ov::ui
