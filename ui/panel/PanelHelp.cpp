// What the help panel says: polled on every tick from the component under the pointer. While the
// pointer, the readings the texts show and the value of the parameter they name stay as they were,
// the lookup is skipped.
#include "ui/panel/Panel.h"

#include "plugin/OrvikProcessor.h"

namespace ov::ui
{
void Panel::updateHelp()
{
    const auto pointer = pointerSource != nullptr ? pointerSource() : pointerTracker.pointer();
    const auto onPanel = pointer.onPanel;
    auto readingsNow = helpReadings();
    const auto* parameter = helpShown.texts.parameter;
    const auto value = parameter != nullptr ? parameter->getValue() : 0.0f;

    if (helpShown.valid && pointer.component == helpShown.under && onPanel == helpShown.onPanel
        && readingsNow == helpShown.readings && value == helpShown.value)
        return;

    auto texts = help::describe (helpLandmarks(), pointer.component, onPanel, readingsNow);

    // The help panel repaints only when one of the three texts changed.
    helpPanel.setTexts (texts.title, texts.value, texts.body);

    const auto shownValue = texts.parameter != nullptr ? texts.parameter->getValue() : 0.0f;
    helpShown = { true, pointer.component, onPanel, std::move (readingsNow), std::move (texts), shownValue };
}

help::Landmarks Panel::helpLandmarks() const noexcept
{
    return { this, &stepBank, &scoreScope, &shiftReadout };
}

help::Readings Panel::helpReadings() const
{
    return { readings.presetName(), readings.editLayer(), readings.totalShift(), readings.tempo() };
}
} // namespace ov::ui
