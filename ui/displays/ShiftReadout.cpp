#include "ui/displays/ShiftReadout.h"

#include "ui/displays/ReadoutEditing.h"

#include "plugin/OrvikProcessor.h"
#include "plugin/ParameterLayout.h"

namespace ov::ui
{
namespace
{
constexpr int maxShift = 14;
constexpr int shiftDigits = 3;
} // namespace

ShiftReadout::ShiftReadout (OrvikProcessor& p) : SevenSeg (shiftDigits, true), processor (p)
{
    setInterceptsMouseClicks (true, false);
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
}

int ShiftReadout::currentShift() const
{
    const auto* value = processor.parameters.getRawParameterValue (paramIds::shift);
    return value != nullptr ? juce::roundToInt (value->load()) : 0;
}

void ShiftReadout::nudge (int delta)
{
    processor.nudgeShift (delta);

    if (onChange)
        onChange();
}

void ShiftReadout::mouseDown (const juce::MouseEvent&)
{
    dragStartValue = currentShift();
}

void ShiftReadout::mouseDrag (const juce::MouseEvent& e)
{
    const auto current = currentShift();
    const auto target = juce::jlimit (-maxShift, maxShift, readout::dragTarget (dragStartValue, e));

    if (target != current)
        nudge (target - current);
}

void ShiftReadout::mouseDoubleClick (const juce::MouseEvent&)
{
    nudge (-currentShift());
}

void ShiftReadout::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (const auto step = readout::wheelSteps (wheelAccumulator, wheel); step != 0)
        nudge (step);
}
} // namespace ov::ui
