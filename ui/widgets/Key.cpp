/*
 * Draws a push key from an up and a down image and runs its callback on the press, not on the
 * release. The mouse handlers flip one pressed flag and ask for a repaint; paint reads that flag
 * to pick the image and to shift the legend. A glyph takes the place of the label when one is set.
 */
#include "ui/widgets/Key.h"

#include "ui/look/Fonts.h"
#include "ui/look/Images.h"
#include "ui/look/TextDrawing.h"

namespace ov::ui
{
Key::Key (const juce::String& imageBaseName, const juce::String& labelText, juce::Colour inkColour)
    : label (labelText),
      upImage (loadImage (imageBaseName + "_up")),
      downImage (loadImage (imageBaseName + "_down")),
      colour (inkColour)
{
}

void Key::mouseDown (const juce::MouseEvent&)
{
    // The flag is set before the callback runs, so a handler that asks isPressed() gets true.
    pressed = true;
    repaint();

    if (onClick)
        onClick();
}

void Key::mouseUp (const juce::MouseEvent&)
{
    pressed = false;
    repaint();
}

void Key::paint (juce::Graphics& g)
{
    const auto& image = pressed ? downImage : upImage;

    if (image.isValid() && ! g.getClipBounds().isEmpty())
        g.drawImage (image, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);

    // The legend sinks with the key.
    const auto sink = pressed ? 0.5f : -0.5f;

    // A key with a glyph returns here, so its label text is not drawn even when it has one.
    if (glyph != KeyGlyph::none)
    {
        paintGlyph (g, sink);
        return;
    }

    if (label.isEmpty())
        return;

    g.setColour (colour.withAlpha ((juce::uint8) 224));
    labelLine.draw (g, label, labelFont (true, glyphSize).withExtraKerningFactor (0.08f),
                    { 0.0f, sink, (float) getWidth(), (float) getHeight() }, juce::Justification::centred);
}

void Key::paintGlyph (juce::Graphics& g, float sink) const
{
    // Half the length of the triangle's base. A glyphSize of 9 gives f = 4.95: a base of 9.9 and,
    // from 0.6f on one side of the centre to 0.8f on the other, a height of 6.93. Since y grows
    // downwards, the up glyph has its tip at the smaller y.
    const auto f = glyphSize * 0.55f;
    const auto cx = (float) getWidth() * 0.5f;
    const auto cy = (float) getHeight() * 0.5f + sink;
    juce::Path triangle;

    switch (glyph)
    {
        case KeyGlyph::up:    triangle.addTriangle (cx - f, cy + 0.6f * f, cx + f, cy + 0.6f * f, cx, cy - 0.8f * f); break;
        case KeyGlyph::down:  triangle.addTriangle (cx - f, cy - 0.6f * f, cx + f, cy - 0.6f * f, cx, cy + 0.8f * f); break;
        case KeyGlyph::left:  triangle.addTriangle (cx + 0.6f * f, cy - f, cx + 0.6f * f, cy + f, cx - 0.8f * f, cy); break;
        case KeyGlyph::right: triangle.addTriangle (cx - 0.6f * f, cy - f, cx - 0.6f * f, cy + f, cx + 0.8f * f, cy); break;
        case KeyGlyph::none: return;
    }

    g.setColour (colour.withAlpha ((juce::uint8) 219));
    g.fillPath (triangle);
}
} // namespace ov::ui
