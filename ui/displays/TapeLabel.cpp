/*
 * Draws a text in white capitals on a strip of black tape and runs onClick as soon as the mouse is
 * pressed. setText keeps the text as given and asks for a repaint; paint lays down the tape first
 * and the text over it.
 */
#include "ui/displays/TapeLabel.h"

#include "ui/look/Fonts.h"
#include "ui/look/Palette.h"

namespace ov::ui
{
namespace
{
constexpr float fontHeight = 14.5f;
// A share of the font height: 0.14 of 14.5 adds about 2 pixels after each letter.
constexpr float tracking = 0.14f;
constexpr int textInset = 10;
constexpr float minimumHorizontalScale = 0.6f;

// Black embossing tape with a faint sheen along its top edge.
const juce::Colour tapeTop { 0xff2b2a2d };
const juce::Colour tapeBottom { 0xff161518 };
} // namespace

TapeLabel::TapeLabel()
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void TapeLabel::setText (const juce::String& newText)
{
    if (newText == text)
        return;

    text = newText;
    repaint();
}

void TapeLabel::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

void TapeLabel::paint (juce::Graphics& g)
{
    paintTape (g);

    const auto shown = text.toUpperCase();
    // The inset comes off both sides, so a label 200 wide leaves 180 for text; jmax stops a very
    // narrow label from giving a negative width.
    const auto box = juce::Rectangle<int> (juce::jmax (getWidth() - 2 * textInset, 0), juce::jmax (getHeight(), 0));
    g.setFont (displayFont (fontHeight).withExtraKerningFactor (tracking));

    // The shadow is the same text one pixel right and down, so it has to be drawn before the white
    // copy.
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 191));
    g.drawFittedText (shown, box.withPosition (textInset + 1, 1), juce::Justification::centredLeft, 1, minimumHorizontalScale);
    g.setColour (tapeWhite);
    g.drawFittedText (shown, box.withPosition (textInset, 0), juce::Justification::centredLeft, 1, minimumHorizontalScale);
}

void TapeLabel::paintTape (juce::Graphics& g) const
{
    const auto area = getLocalBounds().toFloat();
    g.setGradientFill (juce::ColourGradient (tapeTop, 0.0f, 0.0f, tapeBottom, 0.0f, area.getBottom(), false));
    g.fillRoundedRectangle (area, 2.0f);
    g.setColour (juce::Colours::white.withAlpha (0.06f));
    g.fillRect (area.reduced (2.0f, 0.0f).withTop (1.0f).withHeight (0.8f));
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    // Moved in by half a pixel, the one pixel outline falls wholly inside the bounds.
    g.drawRoundedRectangle (area.reduced (0.5f), 2.0f, 1.0f);
}
} // namespace ov::ui
