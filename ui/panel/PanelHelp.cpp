// What the help panel says: polled on every tick from the component under the pointer.
#include "ui/panel/Panel.h"

#include "plugin/OrvikProcessor.h"

namespace ov::ui
{
void Panel::updateHelp()
{
    const auto pointer = pointerSource != nullptr ? pointerSource() : help::Pointer();
    const auto onPanel = getLocalPoint (nullptr, pointer.screenPosition);
    const auto texts = help::describe (helpLandmarks(), pointer.component, onPanel, helpReadings());

    // The help panel repaints only when one of the three texts changed.
    helpPanel.setTexts (texts.title, texts.value, texts.body);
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
