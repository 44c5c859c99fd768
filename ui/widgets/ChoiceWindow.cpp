/*
 * Shows a parameter's current choice as text and lets the user change it from a pop-up list or
 * with the wheel. A press opens the menu and returns at once; the result arrives later in a
 * callback and ends in the base class's setIndex, where wheel steps end too.
 */
#include "ui/widgets/ChoiceWindow.h"

#include "ui/look/Fonts.h"
#include "ui/look/Palette.h"

namespace ov::ui
{
ChoiceWindow::ChoiceWindow()
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

juce::String ChoiceWindow::getText() const
{
    return parameter != nullptr ? parameter->getCurrentValueAsText().toUpperCase() : juce::String();
}

void ChoiceWindow::applyMenuResult (int result)
{
    if (result > 0)
        setIndex (result - 1);
}

juce::PopupMenu ChoiceWindow::createMenu() const
{
    juce::PopupMenu menu;

    if (parameter == nullptr)
        return menu;

    const auto choices = parameter->getAllValueStrings();
    const auto current = getIndex();

    // Ids start at 1 because JUCE reports a dismissed menu as 0; applyMenuResult takes the 1 off
    // again.
    for (int i = 0; i < choices.size(); ++i)
        menu.addItem (i + 1, choices[i], true, i == current);

    return menu;
}

void ChoiceWindow::mouseDown (const juce::MouseEvent&)
{
    if (parameter == nullptr)
        return;

    // The window may be deleted while the menu is open; the safe pointer then reads as null and
    // the result is dropped.
    juce::Component::SafePointer<ChoiceWindow> safeThis (this);
    createMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                                [safeThis] (int result)
                                {
                                    if (safeThis != nullptr)
                                        safeThis->applyMenuResult (result);
                                });
}

void ChoiceWindow::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    stepByWheel (wheelAccumulator, wheel.deltaY);
}

void ChoiceWindow::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds();
    const auto w = bounds.getWidth();
    const auto h = bounds.getHeight();

    // At a width of 80 the arrow spans x 66.5 to 73.5 and the text box 6 to 63, so they stay
    // apart.
    const auto cx = (float) (bounds.getX() + juce::jmax (w - 12, 0) + 2);
    const auto cy = (float) (bounds.getY() + h / 2);
    juce::Path arrow;
    arrow.addTriangle (cx - 3.5f, cy - 1.8f, cx + 3.5f, cy - 1.8f, cx, cy + 2.6f);
    g.setColour (ledRed.withAlpha ((juce::uint8) 191));
    g.fillPath (arrow);

    g.setFont (displayFont (12.5f).withExtraKerningFactor (0.06f));
    const juce::Rectangle<int> textBox (bounds.getX() + 6, bounds.getY(), juce::jmax (w - 23, 0), juce::jmax (h, 0));
    const auto text = getText();

    // The faint copy, one unit lower, goes first so that the full-strength text lies over it.
    g.setColour (ledRed.withAlpha ((juce::uint8) 64));
    g.drawFittedText (text, textBox.translated (0, 1), juce::Justification::centredLeft, 1, 0.6f);
    g.setColour (ledRed);
    g.drawFittedText (text, textBox, juce::Justification::centredLeft, 1, 0.6f);
}
} // namespace ov::ui
