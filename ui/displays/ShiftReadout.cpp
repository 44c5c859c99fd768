/*
 * Turns mouse input on the display into changes of the shift parameter. A press opens a host
 * gesture, drags write the parameter inside it and the release closes it, while wheel steps go
 * through the processor instead. Either way the change callback runs afterwards.
 */
#include "ui/displays/ShiftReadout.h"

#include "ui/displays/ReadoutEditing.h"

#include "plugin/OrvikProcessor.h"
#include "plugin/ParameterLayout.h"

namespace ov::ui
{
namespace
{
constexpr int shiftDigits = 3;
} // namespace

ShiftReadout::ShiftReadout (OrvikProcessor& p)
    : SevenSeg (shiftDigits, true), processor (p), readings (p), parameter (p.findParameter (paramIds::shift))
{
    // The base class turns mouse clicks off, so they are turned on again here.
    setInterceptsMouseClicks (true, false);
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
}

ShiftReadout::~ShiftReadout()
{
    // The host must not be left with the parameter touched when the editor closes mid-drag.
    endGesture();
}

void ShiftReadout::endGesture()
{
    // The flag pairs each begin with one end, so the destructor does nothing more after a normal
    // release.
    if (inGesture && parameter != nullptr)
        parameter->endChangeGesture();

    inGesture = false;
}

void ShiftReadout::setInGesture (int value)
{
    parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) value));
    changed();
}

void ShiftReadout::changed()
{
    if (onChange)
        onChange();
}

void ShiftReadout::mouseDown (const juce::MouseEvent&)
{
    dragStartValue = readings.shiftParameter();

    if (parameter != nullptr && ! inGesture)
    {
        parameter->beginChangeGesture();
        inGesture = true;
    }
}

void ShiftReadout::mouseDrag (const juce::MouseEvent& e)
{
    const auto target = juce::jlimit (ranges::shift.minimum, ranges::shift.maximum, readout::dragTarget (dragStartValue, e));

    // Skips drag events that stay on the current value, so the host and the callback hear only of
    // real steps.
    if (parameter != nullptr && target != readings.shiftParameter())
        setInGesture (target);
}

void ShiftReadout::mouseUp (const juce::MouseEvent&)
{
    endGesture();
}

void ShiftReadout::mouseDoubleClick (const juce::MouseEvent&)
{
    // The second press of a double-click has opened a gesture already; the reset goes into it.
    if (inGesture && parameter != nullptr)
    {
        setInGesture (0);
        return;
    }

    // With no gesture open, nudges by the negated value: at 5 the nudge is -5.
    processor.nudgeShift (-readings.shiftParameter());
    changed();
}

void ShiftReadout::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (const auto step = readout::wheelSteps (wheelAccumulator, wheel); step != 0)
    {
        processor.nudgeShift (step);
        changed();
    }
}
} // namespace ov::ui
