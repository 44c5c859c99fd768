#include "ui/help/HelpPanel.h"

#include "ui/look/Fonts.h"
#include "ui/look/Palette.h"

namespace ov::ui
{
namespace
{
constexpr int inset = 9;
constexpr int titleLineHeight = 15;
constexpr int valueWidth = 84;
constexpr float titleSqueeze = 0.7f;
constexpr float bodySqueeze = 0.85f;
constexpr int bodyLines = 3;
} // namespace

HelpPanel::HelpPanel()
{
    setInterceptsMouseClicks (false, false);
}

void HelpPanel::setTexts (const juce::String& newTitle, const juce::String& newValue, const juce::String& newBody)
{
    if (newTitle == title && newValue == value && newBody == body)
        return;

    title = newTitle;
    value = newValue;
    body = newBody;
    repaint();
}

void HelpPanel::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();
    const auto inner = h >= 11 ? h - 10 : 0;
    const auto t = juce::jmin (inner, titleLineHeight);
    const auto rest = inner - t;
    const auto c = w >= 19 ? w - 18 : 0;

    g.setColour (crtGreen);
    g.setFont (monoFont (11.5f));
    g.drawText (value, inset, 5, c, t, juce::Justification::centredRight, false);

    const auto beside = value.isNotEmpty() ? valueWidth : 0;
    g.drawFittedText (title, inset, 5, juce::jmax (0, c - beside), t, juce::Justification::centredLeft, 1, titleSqueeze);

    g.setColour (crtGreen.withAlpha ((juce::uint8) 209));
    g.setFont (labelFont (false, 11.0f));
    drawBody (g, { inset, t + 6, c, rest < 2 ? 0 : rest - 1 });
}

std::optional<juce::GlyphArrangement> HelpPanel::fillBodyLines (const juce::Font& font, const juce::String& text,
                                                                 juce::Rectangle<int> area)
{
    for (const auto squeeze : { 1.0f, 0.95f, 0.9f, bodySqueeze })
    {
        const auto squeezed = font.withHorizontalScale (squeeze);
        juce::GlyphArrangement lines;
        lines.addJustifiedText (squeezed, text, (float) area.getX(), (float) area.getY() + squeezed.getAscent(),
                                (float) area.getWidth(), juce::Justification::left);

        const auto height = lines.getBoundingBox (0, -1, false).getHeight();

        if (juce::roundToInt (height / squeezed.getHeight()) <= bodyLines && height <= (float) area.getHeight() + 0.5f)
            return lines;
    }

    return std::nullopt;
}

void HelpPanel::drawBody (juce::Graphics& g, juce::Rectangle<int> area) const
{
    // Lines filled from the left at the full width read better than the framework's fitted text,
    // which balances the lines and so stops every one of them short of the right edge. Only a body
    // that does not fit even so is fitted the framework's way (squeezed, smaller, cut).
    if (const auto lines = fillBodyLines (g.getCurrentFont(), body, area))
        lines->draw (g);
    else
        g.drawFittedText (body, area, juce::Justification::topLeft, bodyLines, bodySqueeze);
}
} // namespace ov::ui
