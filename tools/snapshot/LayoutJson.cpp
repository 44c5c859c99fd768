#include "LayoutJson.h"

#include "ui/panel/PanelLayout.h"

namespace ov::snapshot
{
namespace
{
namespace layout = ui::layout;

juce::var box (const layout::Box& b)
{
    return juce::Array<juce::var> { b.x, b.y, b.w, b.h };
}

juce::var readoutBoxes()
{
    juce::Array<juce::var> boxes;

    for (const auto* row : { &layout::programReadout, &layout::tempoReadout, &layout::lengthReadout,
                             &layout::shiftReadout, &layout::songBarReadout })
        boxes.add (box (row->bounds));

    for (int slot = 0; slot < layout::numSongSlots; ++slot)
    {
        boxes.add (box (layout::songShiftReadout (slot).bounds));
        boxes.add (box (layout::songBarsReadout (slot).bounds));
    }

    return boxes;
}

juce::var choiceWindowBoxes()
{
    juce::Array<juce::var> boxes;

    for (const auto& row : layout::choiceWindows)
        boxes.add (box (row.bounds));

    return boxes;
}
} // namespace

juce::String panelLayoutJson()
{
    auto* root = new juce::DynamicObject();
    root->setProperty ("panel", juce::Array<juce::var> { layout::panelWidth, layout::panelHeight });
    root->setProperty ("screen", box (layout::scoreDisplay.bounds));
    root->setProperty ("screenFrame", box (layout::scoreDisplayFrame));
    root->setProperty ("helpWindow", box (layout::helpPanel.bounds));
    root->setProperty ("tape", box (layout::tape.bounds));
    root->setProperty ("readouts", readoutBoxes());
    root->setProperty ("choiceWindows", choiceWindowBoxes());
    return juce::JSON::toString (juce::var (root), true) + "\n";
}
} // namespace ov::snapshot
