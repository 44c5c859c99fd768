/*
 * Turns drags, double-clicks and wheel movements into parameter edits through the ParamWidget
 * base, then redraws the digits from the resulting value; a press opens the gesture that the
 * release closes.
 */
#include "ui/displays/ParamReadout.h"

#include "ui/displays/ReadoutEditing.h"

namespace ov::ui
{
ParamReadout::ParamReadout (int digitCount) : digits (digitCount, false)
{
    addAndMakeVisible (digits);
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
}

void ParamReadout::resized()
{
    digits.setBounds (getLocalBounds());
}

void ParamReadout::refresh()
{
    if (parameter == nullptr)
        digits.setBlank();
    else
        digits.setValue (juce::roundToInt (parameter->convertFrom0to1 (value)));
}

void ParamReadout::mouseDown (const juce::MouseEvent&)
{
    beginGesture();
    dragStartIndex = getIndex();
    showValue();
}

void ParamReadout::mouseDrag (const juce::MouseEvent& e)
{
    // Counted from the index at the press, so rounding never accumulates: from 5, 25 pixels up
    // gives 5 - (-25 / 10) = 7.
    const auto target = readout::dragTarget (dragStartIndex, e);

    // Clamped for the comparison, so dragging on past either end sets nothing once the index is
    // there.
    if (juce::jlimit (0, getNumChoices() - 1, target) != getIndex())
    {
        setIndex (target);
        refresh();
    }
}

void ParamReadout::mouseUp (const juce::MouseEvent&)
{
    endGesture();
}

void ParamReadout::mouseDoubleClick (const juce::MouseEvent& e)
{
    ParamWidget::mouseDoubleClick (e);
    refresh();
}

void ParamReadout::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    stepByWheel (wheelAccumulator, wheel.deltaY);
    refresh();
}
} // namespace ov::ui
