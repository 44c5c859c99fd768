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
    g.drawFittedText (body, inset, t + 6, c, rest < 2 ? 0 : rest - 1, juce::Justification::topLeft, bodyLines, bodySqueeze);
}
} // namespace ov::ui
