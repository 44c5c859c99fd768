#include "LayoutJson.h"

#include "ui/panel/PanelLayout.h"

namespace ov::snapshot
{
namespace
{
namespace layout = ui::layout;

juce::String box (const layout::Box& b)
{
    return "[" + juce::String (b.x) + ", " + juce::String (b.y) + ", " + juce::String (b.w) + ", " + juce::String (b.h) + "]";
}

juce::String choiceWindowBoxes()
{
    juce::StringArray boxes;

    for (const auto& row : layout::choiceWindows)
        boxes.add (box (row.bounds));

    return "[" + boxes.joinIntoString (", ") + "]";
}
} // namespace

juce::String panelLayoutJson()
{
    // One property per line, so a change in the layout reads as a one-line change in the file.
    const juce::StringArray properties {
        "\"panel\": [" + juce::String (layout::panelWidth) + ", " + juce::String (layout::panelHeight) + "]",
        "\"screen\": " + box (layout::scoreDisplay.bounds),
        "\"screenFrame\": " + box (layout::scoreDisplayFrame),
        "\"helpWindow\": " + box (layout::helpPanel.bounds),
        "\"choiceWindows\": " + choiceWindowBoxes(),
    };

    return "{\n  " + properties.joinIntoString (",\n  ") + "\n}\n";
}
} // namespace ov::snapshot
